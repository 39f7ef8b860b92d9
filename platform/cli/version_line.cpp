#include "platform/cli/version_line.h"

namespace cli {
namespace {

constexpr std::string_view kSuite = "Quillpost support programs";
constexpr std::string_view kVersion = QP_VERSION;

constexpr std::string_view kNotice =
    "Copyright (c) the Quillpost support programs authors.\n"
    "This is free software under the MIT licence: you may use, copy, change and\n"
    "share it. It comes with no warranty.\n";

}  // namespace

std::string VersionLine(std::string_view program) {
  std::string line(program);
  line += " (";
  line += kSuite;
  line += ") ";
  line += kVersion;
  return line;
}

std::string VersionText(std::string_view program) {
  return VersionLine(program) + "\n" + std::string(kNotice);
}

}  // namespace cli
