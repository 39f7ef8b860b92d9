#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/replace_file.h"
#include "reader/main_record.h"

namespace installer {

// How the reader starts the user's own editor: the whole content of
// KWEXTED.CFG, which lies beside KW.EXE.
inline constexpr std::size_t kEditorRecordSize = 269;
using ExternalEditorRecord = std::array<std::uint8_t, kEditorRecordSize>;

// Field offsets; the texts are string[64], the numbers 16-bit.
inline constexpr std::size_t kUseTwoFileNames = 0;
inline constexpr std::size_t kEditorOptions = 1;
inline constexpr std::size_t kReferSpec = 66;
inline constexpr std::size_t kMessageSpec = 131;
inline constexpr std::size_t kEditorSpec = 196;
inline constexpr std::size_t kEditorSwapShell = 261;
inline constexpr std::size_t kEditorSmartSwap = 262;
inline constexpr std::size_t kEditorEmsSwap = 263;
inline constexpr std::size_t kEditorMinRamFree = 264;
inline constexpr std::size_t kEditorRamToFree = 266;
inline constexpr std::size_t kAddressFirst = 268;
inline constexpr std::size_t kEditorTextCapacity = 64;

inline constexpr std::string_view kEditorConfigName = "KWEXTED.CFG";

// KWEXTED.CFG in the directory the reader was found in (just the name when
// the reader path has no directory), however long the whole name is.
std::string EditorConfigName(std::string_view reader_path);

// The record a first setup proposes, taken from the reader's main record.
ExternalEditorRecord FreshEditorRecord(const MainAreaRecord& main_record);

// Reads the first 269 bytes of the file; false when it cannot be opened or
// read or is shorter. The record is left as it was on failure.
bool ReadEditorRecord(std::string_view name, ExternalEditorRecord& record);

// Writes exactly the 269 bytes as the whole file, safely (dos::ReplaceFile):
// a failed write leaves the old file as it was.
dos::SaveResult WriteEditorRecord(std::string_view name, const ExternalEditorRecord& record);

}  // namespace installer
