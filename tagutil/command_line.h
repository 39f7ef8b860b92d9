#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tagutil {

inline constexpr std::string_view kDefaultTextFile = "KWTAG.TXT";
inline constexpr std::string_view kDefaultTagFile = "KW.TAG";

enum class Action {
  kUsage,    // show the usage text and end with code 0
  kConvert,  // text file to tag file
  kExtract,  // tag file to text file ("/X")
};

struct CommandLine {
  Action action = Action::kUsage;
  std::string input;
  std::string output;
};

// Reads the arguments (program name excluded). `default_text_opens` tells
// whether KWTAG.TXT can be opened in the current directory; it matters only
// when there are no arguments at all. Every argument is upper-cased first.
// An argument that begins with "-" or "/" is an option, except that one
// beginning with "/" and holding a further "/" is a host path.
CommandLine ParseCommandLine(const std::vector<std::string>& args, bool default_text_opens);

// The usage text, every line ended by "\n".
std::string_view UsageText();

}  // namespace tagutil
