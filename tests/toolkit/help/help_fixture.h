#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/help_compiler/help_source.h"
#include "tools/help_compiler/help_writer.h"

// Help files for the tests are compiled from source text, as the build makes
// the real one.
inline std::string CompileHelp(std::string_view source) {
  help_compiler::HelpCompiler compiler;
  compiler.AddSource("test.txt", source);
  return help_compiler::WriteHelpFile(compiler.Finish());
}

inline std::vector<help_compiler::CompiledTopic> CompileTopics(std::string_view source) {
  help_compiler::HelpCompiler compiler;
  compiler.AddSource("test.txt", source);
  return compiler.Finish();
}
