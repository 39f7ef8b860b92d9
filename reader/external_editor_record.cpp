/*
 * Builds, loads and saves the external editor record, a fixed-size byte image kept in a file of
 * its own. A first record is derived from the main record's work path and swap settings. Reading
 * and writing move the whole image at once, without checking the values in it.
 */
#include "reader/external_editor_record.h"

#include <algorithm>

#include "platform/dos/file.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/replace_file.h"
#include "reader/record_bytes.h"

namespace installer {
namespace {

constexpr std::string_view kReferName = "REFER.TXT";
constexpr std::string_view kMessageName = "MESSAGE.TXT";

}  // namespace

std::string EditorConfigName(std::string_view reader_path) {
  return dos::JoinPath(dos::DirectoryOf(reader_path), kEditorConfigName);
}

ExternalEditorRecord FreshEditorRecord(const MainAreaRecord& main_record) {
  // Zeroed first: the editor spec and the options are not set below and stay zero.
  ExternalEditorRecord rec{};
  // The work path runs straight into the file name, as the reader joins them.
  const std::string work = GetString(main_record, kWorkPath, kPathCapacity);
  SetBool(rec, kUseTwoFileNames, true);
  SetString(rec, kReferSpec, kEditorTextCapacity, work + std::string(kReferName));
  SetString(rec, kMessageSpec, kEditorTextCapacity, work + std::string(kMessageName));
  rec[kEditorSwapShell] = main_record[kAllowDiskShellSwap];
  rec[kEditorSmartSwap] = main_record[kSmartShellSwap];
  rec[kEditorEmsSwap] = main_record[kEmsForSwap];
  // Only the low 16 bits of the 32-bit setting fit the field: 640 stays 640, but 70000 becomes
  // 4464.
  const auto min_free = static_cast<std::uint32_t>(GetI32(main_record, kMinRamBeforeSmartSwap));
  SetU16(rec, kEditorMinRamFree, static_cast<std::uint16_t>(min_free & 0xFFFFu));
  SetU16(rec, kEditorRamToFree, GetU16(main_record, kMaxRamToFree));
  SetBool(rec, kAddressFirst, false);
  return rec;
}

bool ReadEditorRecord(std::string_view name, ExternalEditorRecord& record) {
  dos::File file;
  if (file.Open(name, dos::File::Mode::kRead) != dos::Error::kNone) return false;
  // Read into a local copy, so that a short or failed read leaves the caller's record untouched.
  ExternalEditorRecord got{};
  dos::Error error = dos::Error::kNone;
  const std::size_t n = file.Read(got.data(), got.size(), &error);
  // Closed before the checks, so a failed read closes the file too.
  const bool closed = file.Close() == dos::Error::kNone;
  if (n != got.size() || error != dos::Error::kNone || !closed) return false;
  record = got;
  return true;
}

dos::SaveResult WriteEditorRecord(std::string_view name, const ExternalEditorRecord& record) {
  // Built from the whole range, so zero bytes do not end it early.
  const std::string bytes(record.begin(), record.end());
  return dos::ReplaceFile(name, bytes);
}

}  // namespace installer
