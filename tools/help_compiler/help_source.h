#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/help_compiler/help_topic.h"

namespace help_compiler {

// Collects the topics of any number of help sources. AddSource throws
// SourceError at the first fault of a source; Finish checks what only the
// whole set can tell (cross references) and hands the topics over in
// topic-number order.
class HelpCompiler {
 public:
  explicit HelpCompiler(int width = 60) : width_(width) {}

  void AddSource(std::string_view file_name, std::string_view text);
  std::vector<CompiledTopic> Finish();

 private:
  int width_;
  std::map<int, CompiledTopic> topics_;
};

}  // namespace help_compiler
