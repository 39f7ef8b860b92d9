#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace installer {

// The reader's general configuration, exactly as it lies in the main
// installation area of KW.EXE and at the start of KWMAIN.CFG.
inline constexpr std::size_t kMainRecordSize = 831;
using MainAreaRecord = std::array<std::uint8_t, kMainRecordSize>;

// The lengths of the record's three versions; each older one is a prefix.
inline constexpr std::size_t kMainRecordLength803 = 803;
inline constexpr std::size_t kMainRecordLength829 = 829;

// Field offsets and string capacities.
inline constexpr std::size_t kReserved1 = 0;  // 51 bytes
inline constexpr std::size_t kUndoLines = 51;
inline constexpr std::size_t kDefaultExtension = 53;  // string[3]
inline constexpr std::size_t kFixedTabSize = 57;
inline constexpr std::size_t kExpandTabs = 59;
inline constexpr std::size_t kCompressTabs = 60;
inline constexpr std::size_t kPrinterConfigFile = 61;   // string[64]
inline constexpr std::size_t kPrinterOutputFile = 126;  // string[64]
inline constexpr std::size_t kPrinterPort = 191;
inline constexpr std::size_t kForcePrintToFile = 192;
inline constexpr std::size_t kFormatPrinted = 193;
inline constexpr std::size_t kStripHiBit = 194;
inline constexpr std::size_t kReserved2 = 195;          // 4 bytes
inline constexpr std::size_t kSupportPath = 199;        // string[64]
inline constexpr std::size_t kWorkPath = 264;           // string[64]
inline constexpr std::size_t kFolderPath = 329;         // string[64]
inline constexpr std::size_t kUploadDir = 394;          // string[64]
inline constexpr std::size_t kDownloadDir = 459;        // string[64]
inline constexpr std::size_t kPacketSearchSpec = 524;   // string[12]
inline constexpr std::size_t kReserved3 = 537;          // 21 bytes
inline constexpr std::size_t kDecompressProgram = 558;  // string[64]
inline constexpr std::size_t kCompressProgram = 623;    // string[64]
inline constexpr std::size_t kPacketFlags = 688;        // 7 tri-state pairs
inline constexpr std::size_t kNoSnowCheck = 690;
inline constexpr std::size_t kSolidCursor = 691;
inline constexpr std::size_t kUse4350Lines = 692;
inline constexpr std::size_t kConferenceSort = 693;
inline constexpr std::size_t kThreadSort = 694;
inline constexpr std::size_t kUseTagLines = 695;
inline constexpr std::size_t kKeyHelpInMenus = 696;
inline constexpr std::size_t kForceWindowZoom = 697;
inline constexpr std::size_t kDefaultInsert = 698;
inline constexpr std::size_t kDefaultIndent = 699;
inline constexpr std::size_t kDefaultWordWrap = 700;
inline constexpr std::size_t kDefaultRightJustify = 701;
inline constexpr std::size_t kShowPageBreaks = 702;
inline constexpr std::size_t kShowTextAttributes = 703;
inline constexpr std::size_t kFixedTabs = 704;
inline constexpr std::size_t kShowTabLine = 705;
inline constexpr std::size_t kLeftMargin = 706;
inline constexpr std::size_t kRightMargin = 708;
inline constexpr std::size_t kTopPrintMargin = 710;
inline constexpr std::size_t kBottomPrintMargin = 712;
inline constexpr std::size_t kPageLength = 714;
inline constexpr std::size_t kDefaultCompressWrap = 716;
inline constexpr std::size_t kMakeBackups = 717;
inline constexpr std::size_t kRunAutoMacros = 718;
inline constexpr std::size_t kSmartShellSwap = 719;
inline constexpr std::size_t kMinRamBeforeSmartSwap = 720;  // 32-bit signed
inline constexpr std::size_t kAllowDiskShellSwap = 724;
inline constexpr std::size_t kEmsForSwap = 725;
inline constexpr std::size_t kSwapPath = 726;  // string[64]
inline constexpr std::size_t kMaxRamToFree = 791;
inline constexpr std::size_t kUsePlaceMarkers = 793;
inline constexpr std::size_t kUpdateMarkedOnly = 794;
inline constexpr std::size_t kColumnBlockMode = 795;
inline constexpr std::size_t kEmsForOverlays = 796;
inline constexpr std::size_t kRamBufferNoEms = 797;
inline constexpr std::size_t kRamBufferEms = 799;
inline constexpr std::size_t kEnhancedKeyboard = 801;
inline constexpr std::size_t kCustomFonts = 802;
inline constexpr std::size_t kFromFieldFirst = 803;
inline constexpr std::size_t kHighlightBackground = 804;
inline constexpr std::size_t kCopyMessage = 805;
inline constexpr std::size_t kQuotePrefix = 806;  // string[20]
inline constexpr std::size_t kAutoRouting = 827;
inline constexpr std::size_t kUseExternalEditor = 828;
inline constexpr std::size_t kIncludeFlags = 829;  // 2 tri-state pairs

inline constexpr std::size_t kPathCapacity = 64;

// The record of a reader that was never set up: the built-in defaults.
MainAreaRecord DefaultMainRecord();

// Tri-state pairs: pair k of a 16-bit word is bit 2k (low) and bit 2k+1 (high).
// State 0 "No", 1 "Yes", 2 "Ask" (or "All"); the pattern high-only reads as 0.
int PairState(std::uint16_t word, int k);
// No -> Yes -> Ask -> No, touching no other bit of the word.
std::uint16_t AdvancePair(std::uint16_t word, int k);

// The paths that tell whether the reader has been set up.
bool WorkPathSet(const MainAreaRecord& rec);
bool SupportPathSet(const MainAreaRecord& rec);

}  // namespace installer
