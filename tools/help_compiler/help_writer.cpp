#include "tools/help_compiler/help_writer.h"

#include <stdexcept>

#include "platform/helpfile/help_format.h"

namespace help_compiler {
namespace {

namespace hf = toolkit::help_format;

void PutU16(std::string& out, std::size_t at, std::size_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, std::size_t at, std::size_t value) {
  PutU16(out, at, value & 0xFFFF);
  PutU16(out, at + 2, (value >> 16) & 0xFFFF);
}

void AppendU16(std::string& out, std::size_t value) {
  out.append(2, '\0');
  PutU16(out, out.size() - 2, value);
}

std::string TopicRecord(const CompiledTopic& topic) {
  const std::string where =
      topic.file + ":" + std::to_string(topic.line) + ": topic " + std::to_string(topic.number);
  if (topic.title.empty() || topic.title.size() > hf::kMaxTitleLength) {
    throw std::runtime_error(where + ": title does not fit the topic index");
  }
  if (topic.refs.size() > 0xFFFF || topic.lines.size() > 0xFFFF) {
    throw std::runtime_error(where + ": too long for one topic");
  }
  std::string record(1, static_cast<char>(topic.title.size()));
  record += topic.title;
  AppendU16(record, topic.refs.size());
  for (const toolkit::HelpCrossRef& ref : topic.refs) {
    if (ref.column > 0xFF || ref.width > 0xFF || ref.width == 0) {
      throw std::runtime_error(where + ": cross reference outside the text area");
    }
    AppendU16(record, static_cast<std::size_t>(ref.line));
    record += static_cast<char>(ref.column);
    record += static_cast<char>(ref.width);
    AppendU16(record, static_cast<std::size_t>(ref.target));
  }
  for (std::size_t i = 0; i < topic.lines.size(); ++i) {
    if (i > 0) record += static_cast<char>(hf::kLineBreak);
    record += topic.lines[i];
  }
  return record;
}

}  // namespace

std::string WriteHelpFile(const std::vector<CompiledTopic>& topics) {
  if (topics.size() > 0xFFFF) throw std::runtime_error("more than 65535 help topics");
  std::string out(hf::kHeaderSize + topics.size() * hf::kIndexEntrySize, '\0');
  for (std::size_t i = 0; i < hf::kSignature.size(); ++i) {
    out[i] = static_cast<char>(hf::kSignature[i]);
  }
  PutU16(out, hf::kTopicCountAt, topics.size());
  int previous = 0;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const CompiledTopic& topic = topics[i];
    if (topic.number <= previous || topic.number > 0xFFFF) {
      throw std::runtime_error("help topics out of order at topic " + std::to_string(topic.number));
    }
    previous = topic.number;
    std::string record = TopicRecord(topic);
    const std::size_t entry = hf::kHeaderSize + i * hf::kIndexEntrySize;
    PutU16(out, entry + hf::kEntryTopicAt, static_cast<std::size_t>(topic.number));
    PutU16(out, entry + hf::kEntryFlagsAt, topic.listed ? hf::kFlagListed : 0);
    PutU32(out, entry + hf::kEntryOffsetAt, out.size());
    PutU32(out, entry + hf::kEntryLengthAt, record.size());
    out += record;
  }
  if (out.size() > static_cast<std::size_t>(toolkit::kMaxHelpFileSize)) {
    throw std::runtime_error("the help file would be larger than kwqinst reads");
  }
  PutU32(out, hf::kFileLengthAt, out.size());
  return out;
}

}  // namespace help_compiler
