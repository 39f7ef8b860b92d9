// Any bytes as a help source. The compiler either reports a fault or makes a
// help file that the help reader accepts and that holds every topic's title
// and lines as compiled, the way the build checks its own output.
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/helpfile/help_file.h"
#include "tools/help_compiler/help_source.h"
#include "tools/help_compiler/help_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  std::vector<help_compiler::CompiledTopic> topics;
  std::string bytes;
  try {
    help_compiler::HelpCompiler compiler;
    compiler.AddSource("fuzz.txt", source);
    topics = compiler.Finish();
    bytes = help_compiler::WriteHelpFile(topics);
  } catch (const help_compiler::SourceError&) {
    return 0;
  } catch (const std::runtime_error&) {
    return 0;  // the topics do not fit the file's fields
  }
  toolkit::HelpFile file;
  if (file.Load(bytes) != 0) std::abort();
  for (const help_compiler::CompiledTopic& topic : topics) {
    if (!file.HasTopic(topic.number) || file.Title(topic.number) != topic.title ||
        file.Lines(topic.number) != topic.lines) {
      std::abort();
    }
  }
  return 0;
}
