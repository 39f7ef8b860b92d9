#include "platform/dos/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dos {
namespace {

// How far back from its end a text file is searched for an old Ctrl+Z when
// appending: one 128-byte block, as DOS programs have always done.
constexpr std::int64_t kAppendSearch = 128;

}  // namespace

TextReader::TextReader(std::size_t buffer_size)
    : size_(std::max<std::size_t>(buffer_size, 1)), buffer_(size_ + kReadSlack) {}

Error TextReader::Open(std::string_view name) {
  start_ = end_ = 0;
  at_end_ = false;
  skip_lf_ = false;
  error_ = Error::kNone;
  return file_.Open(name, File::Mode::kRead);
}

Error TextReader::Close() { return file_.Close(); }

bool TextReader::Fill() {
  start_ = end_ = 0;
  if (at_end_) return false;
  Error e = Error::kNone;
  end_ = file_.Read(buffer_.data(), size_, &e);
  if (e != Error::kNone) {
    error_ = e;
    end_ = 0;
  }
  if (end_ == 0) at_end_ = true;
  return end_ > 0;
}

bool TextReader::ReadLine(std::string_view& line, std::size_t max_length) {
  // Most lines end within the block they begin in: those take one search.
  if (!skip_lf_ && start_ < end_) {
    const char* base = buffer_.data();
    const char* stop = FindLineEnd(base + start_, base + end_);
    if (stop != base + end_ && *stop != kTextEnd) {
      line = std::string_view(
          base + start_, std::min(static_cast<std::size_t>(stop - (base + start_)), max_length));
      start_ = static_cast<std::size_t>(stop - base) + 1;
      if (*stop == '\r') {
        if (start_ == end_) {
          skip_lf_ = true;
        } else if (base[start_] == '\n') {
          ++start_;
        }
      }
      return error_ == Error::kNone;
    }
  }
  return ReadLineAcrossBlocks(line, max_length);
}

std::string_view TextReader::SpillView() {
  // The slack that a view into the buffer has too.
  const std::size_t n = spill_.size();
  spill_.append(kReadSlack, '\0');
  return std::string_view(spill_.data(), n);
}

bool TextReader::ReadLineAcrossBlocks(std::string_view& line, std::size_t max_length) {
  line = {};
  if (skip_lf_) {
    // The last line ended in CR: an LF right after it belongs to that end.
    skip_lf_ = false;
    if (start_ == end_) Fill();
    if (start_ < end_ && buffer_[start_] == '\n') ++start_;
  }
  spill_.clear();
  bool spilled = false;  // the line began in an earlier block
  bool any = false;      // whether this call consumed a byte of a line
  for (;;) {
    if (start_ == end_ && !Fill()) {
      line = SpillView();
      return any && error_ == Error::kNone;
    }
    const char* base = buffer_.data();
    auto stop = static_cast<std::size_t>(FindLineEnd(base + start_, base + end_) - base);
    std::size_t kept = spilled ? spill_.size() : 0;
    std::size_t take = std::min(stop - start_, max_length - kept);
    if (stop != start_) any = true;
    if (stop == end_) {
      // The line goes on in the next block; keep its part of this one.
      spill_.append(buffer_.data() + start_, take);
      spilled = true;
      start_ = stop;
      continue;
    }
    if (spilled) {
      spill_.append(buffer_.data() + start_, take);
      line = SpillView();
    } else {
      line = std::string_view(buffer_.data() + start_, take);
    }
    start_ = stop;

    char c = buffer_[start_];
    if (c == kTextEnd) {
      // Nothing after the mark belongs to the text.
      at_end_ = true;
      start_ = end_;
      return any;
    }
    ++start_;
    // The LF of a CR LF pair in the same block goes with its line at once.
    if (c == '\r' && start_ < end_ && buffer_[start_] == '\n') {
      ++start_;
    } else {
      skip_lf_ = c == '\r';
    }
    return error_ == Error::kNone;
  }
}

TextWriter::TextWriter(std::size_t buffer_size) : buffer_(std::max<std::size_t>(buffer_size, 1)) {}

TextWriter::~TextWriter() {
  if (file_.is_open()) Flush();
}

Error TextWriter::Create(std::string_view name) {
  used_ = 0;
  error_ = Error::kNone;
  cut_pending_ = false;
  return file_.Open(name, File::Mode::kCreate);
}

Error TextWriter::Append(std::string_view name) {
  used_ = 0;
  error_ = Error::kNone;
  cut_pending_ = false;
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
  // The cut waits for the first line: a file that gets none stays as it was.
  cut_pending_ = true;
  return file_.Seek(tail_start + static_cast<std::int64_t>(mark));
}

bool TextWriter::WriteLine(std::string_view text) {
  if (error_ != Error::kNone) return false;
  std::size_t need = text.size() + 2;
  if (used_ + need > buffer_.size()) {
    if (Flush() != Error::kNone) return false;
    if (need > buffer_.size()) buffer_ = PageBuffer(need);
  }
  char* at = buffer_.data() + used_;
  std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\r';
  at[text.size() + 1] = '\n';
  used_ += need;
  return true;
}

Error TextWriter::Flush() {
  if (error_ != Error::kNone || used_ == 0) {
    used_ = 0;
    return error_;
  }
  Error e = Error::kNone;
  if (cut_pending_) {
    cut_pending_ = false;
    if (e = file_.Truncate(); e != Error::kNone) {
      error_ = e;
      used_ = 0;
      return error_;
    }
  }
  std::size_t put = file_.Write(buffer_.data(), used_, &e);
  if (e == Error::kNone && put != used_) e = Error::kDiskWrite;
  error_ = e;
  used_ = 0;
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
