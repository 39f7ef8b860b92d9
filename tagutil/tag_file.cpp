#include "tagutil/tag_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/dos/little_endian.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"

namespace tagutil {
namespace {

std::uint8_t* Bytes(dos::PageBuffer& buffer) {
  return reinterpret_cast<std::uint8_t*>(buffer.data());
}

std::int16_t GetI16(const TagRecord& record, std::size_t offset) {
  auto value = dos::LoadU16(record[offset], record[offset + 1]);
  return static_cast<std::int16_t>(value);
}

void SetI16(TagRecord& record, std::size_t offset, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

bool HasMagic(const TagRecord& header) {
  return std::equal(kMagic.begin(), kMagic.end(), header.begin() + kMagicOffset,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

TagRecord NewTagHeader() {
  TagRecord header{};
  std::copy(kMagic.begin(), kMagic.end(), header.begin() + kMagicOffset);
  header[kVersionOffset] = static_cast<std::uint8_t>(kVersion & 0xFF);
  header[kVersionOffset + 1] = static_cast<std::uint8_t>(kVersion >> 8);
  SetI16(header, kPointerOffset, kNewFilePointer);
  return header;
}

TagStatus TagFile::Open(std::string_view name, std::int64_t& pointer,
                        std::chrono::milliseconds lock_wait) {
  lines_ = 0;
  EmptyBlock();
  block_count_ = 0;
  failed_ = false;

  // Another round only when another run made the file between our look and
  // our own creation.
  for (int round = 0; round < 3; ++round) {
    dos::Error opened = file_.Open(name, dos::File::Mode::kReadWrite);
    if (opened == dos::Error::kNone) return OpenExisting(pointer, lock_wait);
    // A file that exists but cannot be opened for writing is never created
    // anew: that would empty it.
    if (opened != dos::Error::kFileNotFound && opened != dos::Error::kPathNotFound) {
      return TagStatus::kCannotCreate;
    }
    std::string path = dos::ResolveName(name);
    if (dos::PathExists(path)) continue;
    TagRecord header = NewTagHeader();
    std::string_view bytes(reinterpret_cast<const char*>(header.data()), header.size());
    switch (dos::CreateNewFile(path, bytes)) {
      case dos::NewFile::kCreated:
        if (file_.Open(path, dos::File::Mode::kReadWrite) != dos::Error::kNone) {
          return TagStatus::kGeneralError;
        }
        // Another run may have had its turn already; the header says.
        return OpenExisting(pointer, lock_wait);
      case dos::NewFile::kExists: continue;
      case dos::NewFile::kWriteFailed: return TagStatus::kGeneralError;
      case dos::NewFile::kCannotCreate: return TagStatus::kCannotCreate;
    }
  }
  return TagStatus::kCannotCreate;
}

TagStatus TagFile::OpenExisting(std::int64_t& pointer, std::chrono::milliseconds lock_wait) {
  // Without locks on this file system the run goes ahead alone, as on DOS.
  if (lock_.Acquire(file_.file().host_path(), lock_wait) == dos::FileLock::Result::kBusy) {
    file_.Close();
    return TagStatus::kInUse;
  }
  lines_ = file_.RecordCount() - 1;
  // Anything but a tag file is refused before a byte of it is changed.
  if (!file_.ReadRecord(0, header_.data()) || !HasMagic(header_)) {
    return TagStatus::kIncompatible;
  }
  std::int64_t p = GetI16(header_, kPointerOffset) + 1;
  if (p > lines_ || p > std::numeric_limits<std::int16_t>::max()) p = 0;
  // A pointer below -1 lands on a record that cannot be read.
  TagRecord probe{};
  if (!file_.ReadRecord(p, probe.data())) return TagStatus::kIncompatible;
  pointer = p;
  return TagStatus::kOk;
}

bool TagFile::LoadBlock(std::int64_t k) {
  auto count = static_cast<std::size_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(kBlockRecords), lines_ - k + 1));
  if (block_.size() == 0) block_ = dos::PageBuffer(kBlockRecords * kTagRecordSize);
  std::size_t got = file_.ReadRecords(k, block_.data(), count);
  block_first_ = k;
  block_count_ = static_cast<std::int64_t>(got);
  return got > 0;
}

TagStatus TagFile::ReadLine(std::int64_t k, std::string_view& text) {
  text = {};
  // (Nearly always a line in the file, which needs no count of the pending.)
  if (k < 1 || k > lines_) {
    const std::int64_t lines = line_count();
    if (lines < 1) return TagStatus::kOk;
    if (k > lines) k = 1;
    if (k < 1) k = lines;
  }

  const std::uint8_t* record = nullptr;
  if (k > lines_) {  // appended, not yet written
    record = Bytes(pending_) + static_cast<std::size_t>(k - lines_ - 1) * kTagRecordSize;
  } else {
    bool cached = k >= block_first_ && k < block_first_ + block_count_;
    if (!cached && !LoadBlock(k)) return TagStatus::kIncompatible;
    record = Bytes(block_) + static_cast<std::size_t>(k - block_first_) * kTagRecordSize;
  }
  // A damaged length byte never reaches past the line's 55 characters.
  std::size_t length = std::min<std::size_t>(record[0], kTagLineMax);
  text = std::string_view(reinterpret_cast<const char*>(record + 1), length);
  return TagStatus::kOk;
}

TagStatus TagFile::Append(std::string_view text) {
  // A copy with the room after it that AppendReadable may read.
  std::array<char, 2 * kTagRecordSize> padded{};
  std::memcpy(padded.data(), text.data(), std::min(text.size(), kTagLineMax));
  return AppendReadable(std::string_view(padded.data(), std::min(text.size(), kTagLineMax)));
}

void TagFile::EmptyBlock() {
  next_ = pending_.data();
  limit_ = pending_.size() == 0 ? next_ : next_ + kBlockRecords * kTagRecordSize;
}

TagStatus TagFile::AppendToFullBlock(std::string_view text) {
  if (failed_) return TagStatus::kGeneralError;
  if (pending_.size() == 0) {
    pending_ = dos::PageBuffer(kBlockRecords * kTagRecordSize);
    EmptyBlock();
  } else if (TagStatus s = Flush(); s != TagStatus::kOk) {
    return s;
  }
  return AppendReadable(text);
}

TagStatus TagFile::Flush() {
  if (failed_) return TagStatus::kGeneralError;
  const std::size_t count = pending_count();
  if (count == 0) return TagStatus::kOk;
  bool written = file_.WriteRecords(lines_ + 1, pending_.data(), count);
  if (!written) {
    // Every later append comes to a full block, and is refused there.
    next_ = limit_ = pending_.data();
    failed_ = true;
    return TagStatus::kGeneralError;
  }
  lines_ += static_cast<std::int64_t>(count);
  EmptyBlock();
  return TagStatus::kOk;
}

TagStatus TagFile::Close(std::int64_t pointer) {
  if (TagStatus s = Flush(); s != TagStatus::kOk) return s;
  SetI16(header_, kPointerOffset, static_cast<std::int16_t>(pointer));
  if (!file_.WriteRecord(0, header_.data())) return TagStatus::kGeneralError;
  dos::Error closed = file_.Close();
  lock_.Release();
  return closed == dos::Error::kNone ? TagStatus::kOk : TagStatus::kGeneralError;
}

}  // namespace tagutil
