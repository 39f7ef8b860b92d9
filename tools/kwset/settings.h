#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/kwinfo/reader_info.h"

namespace kwset {

// One line of the settings file: its number from 1, the text as the file has
// it (for messages), and the text in code page 437 without the line end and
// without trailing blanks, which is what the settings are read from.
struct Line {
  int number = 0;
  std::string raw;
  std::string text;
};

// A line that cannot be applied and why.
struct Problem {
  int line = 0;
  std::string raw;
  std::string message;
};

// What the lines work on: the configuration as the files hold it and the
// copy they change. Both are kwinfo's reading of the same installation.
struct Settings {
  kwinfo::ReaderInfo before;
  kwinfo::ReaderInfo after;
  std::string reader_name;  // as named on the command line
  // The editor section was given: KWEXTED.CFG is to hold `after.editor`.
  bool editor_given = false;
  std::vector<Problem> problems;

  void Refuse(const Line& line, std::string message) {
    problems.push_back({line.number, line.raw, std::move(message)});
  }
};

}  // namespace kwset
