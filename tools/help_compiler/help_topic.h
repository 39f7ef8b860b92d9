#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/helpfile/help_file.h"

namespace help_compiler {

// Where a piece of help source came from, for error messages.
struct SourcePlace {
  std::string_view file;
  int line = 0;
};

// A fault in a help source. what() reads "file:line: message", the form
// editors and build logs understand.
class SourceError : public std::runtime_error {
 public:
  SourceError(const SourcePlace& where, const std::string& message)
      : std::runtime_error(std::string(where.file) + ":" + std::to_string(where.line) + ": " +
                           message),
        file_(where.file),
        line_(where.line),
        message_(message) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

enum class Style : std::uint8_t { kNormal, kEmphasis, kKey };

// One screen cell of help text before it is laid out into lines.
struct Glyph {
  std::uint8_t ch = ' ';
  Style style = Style::kNormal;
  int ref = -1;       // index into the topic's cross references, -1 for none
  bool hard = false;  // a blank that must not end a line
  bool BreaksHere() const { return ch == ' ' && !hard; }
};

// A cross reference as written: its target and where, for the check that the
// target exists.
struct RefTarget {
  int target = 0;
  int source_line = 0;
};

struct CompiledTopic {
  int number = 0;
  std::string title;  // CP437
  bool listed = true;
  std::vector<std::string> lines;  // CP437 with the attribute bytes
  std::vector<toolkit::HelpCrossRef> refs;
  std::vector<RefTarget> ref_targets;  // parallel to refs
  std::string file;
  int line = 0;  // of the @topic line
};

}  // namespace help_compiler
