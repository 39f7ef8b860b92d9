// help_compiler: turns the help sources into KWQINST.HLP.
//   help_compiler -o OUTPUT SOURCE...
// Faults in a source are reported as "file:line: message" and leave any
// existing OUTPUT untouched; the exit code is then 1.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/helpfile/help_file.h"
#include "tools/help_compiler/help_source.h"
#include "tools/help_compiler/help_writer.h"

namespace {

constexpr const char* kUsage = "usage: help_compiler -o OUTPUT SOURCE...";

bool ReadSource(const std::string& name, std::string& text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Writes beside the target and renames over it, so a failed write never
// leaves a half help file for the next build to install.
bool WriteOutput(const std::string& name, const std::string& bytes, std::string& error) {
  const std::string temp = name + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      error = std::strerror(errno);
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, name, ec);
  if (ec) {
    error = ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << kUsage << "\n";
      return 2;
    } else {
      sources.push_back(arg);
    }
  }
  if (output.empty() || sources.empty()) {
    std::cerr << kUsage << "\n";
    return 2;
  }

  help_compiler::HelpCompiler compiler;
  std::string bytes;
  try {
    for (const std::string& source : sources) {
      std::string text;
      if (!ReadSource(source, text)) {
        std::cerr << source << ": cannot read: " << std::strerror(errno) << "\n";
        return 1;
      }
      compiler.AddSource(source, text);
    }
    bytes = help_compiler::WriteHelpFile(compiler.Finish());
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }

  // What kwqinst will read must pass kwqinst's own check.
  toolkit::HelpFile check;
  if (int status = check.Load(bytes); status != 0) {
    std::cerr << output << ": internal error: the compiled file fails its check (status " << status
              << ")\n";
    return 1;
  }
  std::string error;
  if (!WriteOutput(output, bytes, error)) {
    std::cerr << output << ": cannot write: " << error << "\n";
    return 1;
  }
  return 0;
}
