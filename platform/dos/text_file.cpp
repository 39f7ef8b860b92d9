#include "platform/dos/text_file.h"

#include <algorithm>

namespace dos {
namespace {

// How far back from its end a text file is searched for an old Ctrl+Z when
// appending: one 128-byte block, as DOS programs have always done.
constexpr std::int64_t kAppendSearch = 128;

bool EndsLine(char c) { return c == '\n' || c == '\r' || c == kTextEnd; }

}  // namespace

TextReader::TextReader(std::size_t buffer_size)
    : buffer_(std::max<std::size_t>(buffer_size, 1), '\0') {}

Error TextReader::Open(std::string_view name) {
  start_ = end_ = 0;
  at_end_ = false;
  error_ = Error::kNone;
  return file_.Open(name, File::Mode::kRead);
}

Error TextReader::Close() { return file_.Close(); }

bool TextReader::Fill() {
  start_ = end_ = 0;
  if (at_end_) return false;
  Error e = Error::kNone;
  end_ = file_.Read(buffer_.data(), buffer_.size(), &e);
  if (e != Error::kNone) {
    error_ = e;
    end_ = 0;
  }
  if (end_ == 0) at_end_ = true;
  return end_ > 0;
}

bool TextReader::ReadLine(std::string& line, std::size_t max_length) {
  line.clear();
  bool any = false;  // whether this call consumed a byte of a line
  for (;;) {
    if (start_ == end_ && !Fill()) return any && error_ == Error::kNone;
    const char* data = buffer_.data();
    const char* from = data + start_;
    const char* to = std::find_if(from, data + end_, EndsLine);
    std::size_t room = max_length - line.size();
    line.append(from, std::min(static_cast<std::size_t>(to - from), room));
    start_ = static_cast<std::size_t>(to - data);
    if (to != from) any = true;
    if (start_ == end_) continue;  // the line goes on in the next block

    char c = *to;
    if (c == kTextEnd) {
      // Nothing after the mark belongs to the text.
      at_end_ = true;
      start_ = end_;
      return any;
    }
    ++start_;
    if (c == '\r') {
      if (start_ == end_) Fill();
      if (start_ < end_ && buffer_[start_] == '\n') ++start_;
    }
    return error_ == Error::kNone;
  }
}

TextWriter::TextWriter(std::size_t buffer_size) : capacity_(std::max<std::size_t>(buffer_size, 1)) {
  buffer_.reserve(capacity_ + 256);
}

TextWriter::~TextWriter() {
  if (file_.is_open()) Flush();
}

Error TextWriter::Create(std::string_view name) {
  buffer_.clear();
  error_ = Error::kNone;
  return file_.Open(name, File::Mode::kCreate);
}

Error TextWriter::Append(std::string_view name) {
  buffer_.clear();
  error_ = Error::kNone;
  if (Error e = file_.Open(name, File::Mode::kReadWrite); e != Error::kNone) return e;
  std::int64_t size = file_.Size();
  if (size < 0) return Error::kDiskRead;
  std::int64_t tail_start = std::max<std::int64_t>(size - kAppendSearch, 0);
  std::string tail(static_cast<std::size_t>(size - tail_start), '\0');
  Error e = file_.Seek(tail_start);
  if (e == Error::kNone && file_.Read(tail.data(), tail.size(), &e) != tail.size() &&
      e == Error::kNone) {
    e = Error::kDiskRead;
  }
  if (e != Error::kNone) {
    file_.Close();
    return e;
  }
  std::size_t mark = tail.find(kTextEnd);
  if (mark == std::string::npos) return file_.Seek(size);
  e = file_.Seek(tail_start + static_cast<std::int64_t>(mark));
  if (e == Error::kNone) e = file_.Truncate();
  if (e != Error::kNone) file_.Close();
  return e;
}

bool TextWriter::WriteLine(std::string_view text) {
  if (error_ != Error::kNone) return false;
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= capacity_) Flush();
  return error_ == Error::kNone;
}

Error TextWriter::Flush() {
  if (error_ != Error::kNone || buffer_.empty()) {
    buffer_.clear();
    return error_;
  }
  Error e = Error::kNone;
  std::size_t put = file_.Write(buffer_.data(), buffer_.size(), &e);
  if (e == Error::kNone && put != buffer_.size()) e = Error::kDiskWrite;
  error_ = e;
  buffer_.clear();
  return error_;
}

Error TextWriter::Close() {
  if (!file_.is_open()) return error_;
  Flush();
  Error closed = file_.Close();
  if (error_ == Error::kNone) error_ = closed;
  return error_;
}

}  // namespace dos
