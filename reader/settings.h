#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reader/locale_codec.h"
#include "reader/reader_info.h"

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
  // How the settings file's text is read; it outlives the settings.
  const LocaleCodec* codec = nullptr;

  // A CP437 value as it would stand in the file: a line that gives it so
  // leaves the value alone, even where the character set lacks a glyph.
  std::string AsWritten(std::string_view cp437) const {
    return codec != nullptr ? codec->ShownAndRead(cp437) : std::string(cp437);
  }

  void Refuse(const Line& line, std::string message) {
    problems.push_back({line.number, line.raw, std::move(message)});
  }
};

}  // namespace kwset
