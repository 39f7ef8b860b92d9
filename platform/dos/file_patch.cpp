/*
 * Overwrites runs of bytes in an open file and remembers what stood there, so that PutBack can
 * undo them. The two helpers seek first and treat a short transfer as a failure. Seeking and
 * transferring move the File's position, and it is not restored.
 */
#include "platform/dos/file_patch.h"

namespace dos {

std::string ReadBytesAt(File& file, std::int64_t position, std::size_t size) {
  std::string bytes(size, '\0');
  Error error = Error::kNone;
  if (file.Seek(position) != Error::kNone || file.Read(bytes.data(), size, &error) != size ||
      error != Error::kNone) {
    return {};
  }
  return bytes;
}

bool WriteBytesAt(File& file, std::int64_t position, std::string_view bytes) {
  Error error = Error::kNone;
  return file.Seek(position) == Error::kNone &&
         file.Write(bytes.data(), bytes.size(), &error) == bytes.size() && error == Error::kNone;
}

bool FilePatch::Write(std::int64_t position, std::string_view bytes) {
  std::string old_bytes = ReadBytesAt(file_, position, bytes.size());
  // A run that reaches past the end of the file cannot be read whole and is refused before
  // anything is written.
  if (old_bytes.size() != bytes.size()) return false;
  replaced_.emplace_back(position, std::move(old_bytes));
  return WriteBytesAt(file_, position, bytes);
}

bool FilePatch::WriteAll(const std::vector<std::pair<std::int64_t, std::string>>& runs) {
  for (const auto& [position, bytes] : runs) {
    if (!Write(position, bytes)) return false;
  }
  return Sync();
}

void FilePatch::PutBack() {
  // Runs may overlap: after A became B and B became C, going backwards restores B and then A.
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
    (void)WriteBytesAt(file_, it->first, it->second);
  }
  (void)file_.Sync();
}

}  // namespace dos
