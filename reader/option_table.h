/*
 * Describes the configuration options screen as a compile-time table, so that showing, stepping
 * and reporting an option all work from one row. Each row is built by one of five constexpr
 * helpers, which fix the members that its kind of option does not vary. A row holds no value, only
 * the place of one in MainAreaRecord, so the value functions take a record together with a row.
 * Page rows and field numbers are different counts, because headings and gaps use up page rows,
 * and the functions at the end translate between them. OptionValueText takes the record as const,
 * while ChoiceText may change it.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reader/main_record.h"

namespace installer {

// The configuration options screen as data: one row of the table per option,
// in screen order, so that the field number of an option is its index.
enum class OptionKind { kText, kYesNo, kNumber, kChoice };

// The helpers below fill this aggregate by position. A member added, removed or moved here has to
// be changed in all five of them, and neighbours of the same type, such as width and max_length,
// would swap without a compile error.
struct OptionSpec {
  int row;                 // row on the virtual page; also the option's help topic
  // A view, as prompt is, so a row owns no text. The table gives both string literals, which live
  // as long as the program.
  std::string_view label;  // shown at column 2
  OptionKind kind;
  int width;                // visible width of the field (column 35 onwards)
  // Independent of width for text. The support path shows 32 columns of up to 64 characters, while
  // the quote prefix has 32 columns but keeps only 20 characters.
  int max_length;           // text: characters kept (the string's capacity); others: = width
  // Both ends belong to the range. A yes/no row carries 0 and 1 here, a tri-state pair 0 and 2,
  // and a text row 0 and 0.
  std::int32_t min, max;    // number: accepted range; choice: code range; else 0, 0
  // Not unique to one option: rows 13 to 19 all carry kPacketFlags and differ only in their pair,
  // so an option cannot be looked up by its offset alone.
  std::size_t offset;       // where the value lives in MainAreaRecord
  // Has to match the record's layout, or a read takes in a neighbour's bytes. The number rows are
  // 16 bits wide except row 83, which is 32.
  int bits;                 // size of the stored value: 8 (byte, boolean), 16 or 32; text 0
  // Also what tells the two sorts of kChoice apart: 0 or more is a tri-state in a shared word, -1
  // a code in a byte of its own.
  int pair;                 // tri-state pair index in a 16-bit word, or -1
  std::string_view prompt;  // status-line text while the option is current
};

inline constexpr int kOptionLabelColumn = 2;
// Leaves a label 33 columns, 2 to 34. The longest one in the table, "Min. RAM free before smart
// swap", takes 31 and so ends at column 32. A field of width 32 covers columns 35 to 66.
inline constexpr int kOptionFieldColumn = 35;
// Equals the row of the last heading, "End of Options", which stands behind the last option on row
// 86. Rows added at the end have to move both.
inline constexpr int kOptionPageRows = 89;
// The size of the kOptions array. With more rows than this the table does not compile, but with
// fewer the array is silently filled up with zeroed rows (row 0, no label, kText), so it must
// change together with the table.
inline constexpr int kOptionCount = 72;

namespace option_detail {
using K = OptionKind;
// For tri-state pairs, which ChoiceText only moves forward whatever the sign of the step, so no
// key for stepping back is offered.
inline constexpr std::string_view kSelect = "Press <Space> to select";
// For coded choices, where ChoiceText can go both ways.
inline constexpr std::string_view kStep = "Press <+>, <->, or <Space> to select";

// The capacity has to be that of the string in the record, since the text is stored as a length
// byte and that many character positions: a capacity of 64 takes up 65 bytes from offset on.
constexpr OptionSpec Text(int row, std::string_view label, int width, int max_length,
                          std::size_t offset, std::string_view prompt) {
  // A text has no range, no stored number size and no pair, hence the zeros and the -1.
  return {row, label, K::kText, width, max_length, 0, 0, offset, 0, -1, prompt};
}
// One column wide, for the "Y" or "N", and stored in one byte.
constexpr OptionSpec YesNo(int row, std::string_view label, std::size_t offset,
                           std::string_view prompt) {
  return {row, label, K::kYesNo, 1, 1, 0, 1, offset, 8, -1, prompt};
}
// The width has to hold every digit of max, as it also becomes max_length: the undo buffer goes up
// to 5000 and so needs 4, the margins up to 998 and 999 need 3.
constexpr OptionSpec Number(int row, std::string_view label, int width, std::int32_t min,
                            std::int32_t max, std::size_t offset, int bits,
                            std::string_view prompt) {
  return {row, label, K::kNumber, width, width, min, max, offset, bits, -1, prompt};
}
// Several options share one 16-bit word, each under its own pair index. A change to one has to
// leave the other pairs of the word as they are. The "Beep on personal" row, for example, is pair
// 6 of kPacketFlags.
constexpr OptionSpec Pair(int row, std::string_view label, std::size_t word, int pair) {
  // Three states, codes 0 to 2, shown in three columns.
  return {row, label, K::kChoice, 3, 3, 0, 2, word, 16, pair, kSelect};
}
// A choice with a byte to itself. Its codes need not start at 0: the conference sort order runs
// from 1 to 7 and the printer port from 0 to 2, so a code is not by itself an index into a list of
// names.
constexpr OptionSpec Code(int row, std::string_view label, int width, std::int32_t min,
                          std::int32_t max, std::size_t offset) {
  return {row, label, K::kChoice, width, width, min, max, offset, 8, -1, kStep};
}
}  // namespace option_detail

// clang-format off
inline constexpr std::array<OptionSpec, kOptionCount> kOptions = {{
  option_detail::Text(3, "Support path", 32, 64, kSupportPath, "Enter Drive:Path to support files - KW.EXE, KW.HLP, KW.MAC, etc."),
  option_detail::Text(4, "Work path", 32, 64, kWorkPath, "Enter Drive:Path to use for mail packets"),
  option_detail::Text(5, "Folder path / name", 32, 64, kFolderPath, "Enter Drive:Path to use for mail folders"),
  option_detail::Text(6, "Upload directory", 32, 64, kUploadDir, "Enter Drive:Path for your UPLOAD directory"),
  option_detail::Text(7, "Download directory", 32, 64, kDownloadDir, "Enter Drive:Path for your DOWNLOAD directory"),
  option_detail::Text(8, "Mail packet search spec", 12, 12, kPacketSearchSpec, "Enter the search spec for mail packets"),
  option_detail::Text(9, "Decompression program filespec", 32, 64, kDecompressProgram, "Enter the Drive:Path and full filename for your decompression program"),
  option_detail::Text(10, "Compression program filespec", 32, 64, kCompressProgram, "Enter the Drive:Path and full filename for your compression program"),
  option_detail::Pair(11, "Include KWKs in saved QWKs", kIncludeFlags, 0),
  option_detail::Pair(12, "Include REPs in saved QWKs", kIncludeFlags, 1),
  option_detail::Pair(13, "Auto save QWK packet", kPacketFlags, 0),
  option_detail::Pair(14, "Auto save replies", kPacketFlags, 1),
  option_detail::Pair(15, "Auto import replies", kPacketFlags, 2),
  option_detail::Pair(16, "Delete QWK packet", kPacketFlags, 3),
  option_detail::Pair(17, "Clean work area", kPacketFlags, 4),
  option_detail::Pair(18, "Re-read messages", kPacketFlags, 5),
  option_detail::Pair(19, "Beep on personal", kPacketFlags, 6),
  option_detail::Code(20, "Conference sort order", 11, 1, 7, kConferenceSort),
  option_detail::Code(21, "Thread sort order", 9, 1, 4, kThreadSort),
  option_detail::YesNo(22, "Use tag lines", kUseTagLines, "Use tag lines in messages you write?"),
  option_detail::Text(23, "Printer config file", 32, 64, kPrinterConfigFile, "Enter printer configuration file name"),
  option_detail::Text(24, "Printer output file", 32, 64, kPrinterOutputFile, "Enter default printer output file name"),
  option_detail::Code(25, "Printer port", 4, 0, 2, kPrinterPort),
  option_detail::YesNo(26, "Force print to file", kForcePrintToFile, "Allow printing only to a disk file?"),
  option_detail::YesNo(27, "Run auto macros", kRunAutoMacros, "Enable KW's Auto-Macros?"),
  option_detail::YesNo(28, "Column block mode", kColumnBlockMode, "Default to column mode blocking?"),
  option_detail::YesNo(29, "Use EMS for overlays", kEmsForOverlays, "Attempt to use EMS for overlay buffer?"),
  option_detail::Number(30, "RAM buff size (no EMS)", 3, 40, 240, kRamBufferNoEms, 16, "Enter size of low RAM buffer when EMS is not used"),
  option_detail::Number(31, "RAM buff size (EMS)", 3, 40, 240, kRamBufferEms, 16, "Enter size of low RAM buffer when EMS is used"),
  option_detail::YesNo(32, "Emulate Enhanced Kbd.", kEnhancedKeyboard, "Allow use / emulation of enhanced keyboard?"),
  option_detail::YesNo(33, "Copy message", kCopyMessage, "Default to copy message when replying?"),
  option_detail::Text(34, "Quote prefix", 32, 20, kQuotePrefix, "Enter default quote prefix"),
  option_detail::YesNo(35, "Use Auto routing", kAutoRouting, "Default for PCRelay auto routing?"),
  option_detail::YesNo(36, "Use external editor", kUseExternalEditor, "Default for use of external editor?"),
  option_detail::YesNo(40, "Use custom fonts (EGA/VGA)", kCustomFonts, "Allow use of KW's custom fonts?"),
  option_detail::YesNo(41, "Disable snow check (CGA)", kNoSnowCheck, "Disable \"snow\" checking?"),
  option_detail::YesNo(42, "43 / 50 line mode (EGA / VGA)", kUse4350Lines, "Use 43 / 50 line mode with EGA /VGA?"),
  option_detail::YesNo(43, "Force window zoom", kForceWindowZoom, "Automatic full screen zoom on all windows?"),
  option_detail::YesNo(44, "Use solid cursor", kSolidCursor, "Use solid cursor?"),
  option_detail::YesNo(45, "Key help in menus", kKeyHelpInMenus, "Display keystroke help in menus?"),
  option_detail::YesNo(46, "From field first", kFromFieldFirst, "From field over To field?"),
  option_detail::YesNo(47, "Use highlighted background", kHighlightBackground, "Disable blinking attributes?"),
  option_detail::YesNo(51, "Default insert on", kDefaultInsert, "Default to insert mode ON?"),
  option_detail::YesNo(52, "Default indent on", kDefaultIndent, "Auto-indent when starting a new line?"),
  option_detail::YesNo(53, "Default word wrap on", kDefaultWordWrap, "Enable word wrap at right margin?"),
  option_detail::YesNo(54, "Default compress wrap on", kDefaultCompressWrap, "Compress lines before wrapping?"),
  option_detail::YesNo(55, "Default right justify", kDefaultRightJustify, "Default to right justification ON?"),
  option_detail::Number(56, "Fixed tab size", 2, 2, 20, kFixedTabSize, 16, "Enter size for fixed tabs"),
  option_detail::YesNo(57, "Fixed tabs", kFixedTabs, "Use fixed tabs rather than smart tabs?"),
  option_detail::YesNo(58, "Display tab line", kShowTabLine, "Display tab line?"),
  option_detail::Number(59, "Lines to keep in undo buffer", 4, 0, 5000, kUndoLines, 16, "Enter number of lines to retain in undo queue"),
  option_detail::Number(60, "Left margin", 3, 0, 998, kLeftMargin, 16, "Enter left margin for word wrap"),
  option_detail::Number(61, "Right margin", 3, 1, 999, kRightMargin, 16, "Enter right margin for word wrap"),
  option_detail::Text(65, "Default extension", 3, 3, kDefaultExtension, "Enter default file extension"),
  option_detail::Number(66, "Top print margin", 2, 0, 99, kTopPrintMargin, 16, "Enter length of top margin for printing"),
  option_detail::Number(67, "Bottom print margin", 2, 0, 99, kBottomPrintMargin, 16, "Enter length of bottom margin for printing"),
  option_detail::Number(68, "Page length", 3, 1, 999, kPageLength, 16, "Enter length of page for printing"),
  option_detail::YesNo(69, "Expand tabs", kExpandTabs, "Expand tabs when displaying files?"),
  option_detail::YesNo(70, "Compress tabs", kCompressTabs, "Compressed spaces to tabs on file writes?"),
  option_detail::YesNo(71, "Format printed documents", kFormatPrinted, "Format printed documents?"),
  option_detail::YesNo(72, "Strip hi bit", kStripHiBit, "Strip high bits when displaying files?"),
  option_detail::YesNo(73, "Display page breaks", kShowPageBreaks, "Display page breaks?"),
  option_detail::YesNo(74, "Display nQ text attributes", kShowTextAttributes, "Display attributes saved to file?"),
  option_detail::YesNo(75, "Make backup files", kMakeBackups, "Make backup files when saving?"),
  option_detail::YesNo(76, "Use nQ place markers", kUsePlaceMarkers, "Save place in edited files?"),
  option_detail::YesNo(77, "Update place markers only", kUpdateMarkedOnly, "Save place in edited files only if a nQ place marker found?"),
  option_detail::YesNo(81, "Allow disk shell swap", kAllowDiskShellSwap, "Allow swapping of RAM when using OS shell?"),
  option_detail::YesNo(82, "Enable smart shell swapping", kSmartShellSwap, "Use smart swapping to determine if disk swap is needed?"),
  option_detail::Number(83, "Min. RAM free before smart swap", 3, 0, 600, kMinRamBeforeSmartSwap, 32, "Enter minimum free ram before smart swap"),
  option_detail::Number(84, "Maximum RAM to free", 3, 0, 600, kMaxRamToFree, 16, "Enter amount of RAM to free in a swap"),
  option_detail::YesNo(85, "Use EMS for swap if possible", kEmsForSwap, "Use EMS for swapping if possible?"),
  option_detail::Text(86, "Disk swap path / file name", 32, 64, kSwapPath, "Enter path and name for swap files"),
}};
// clang-format on

struct SectionHeading {
  // Counts on the same virtual page as OptionSpec::row, so no option may use the same number.
  int row;
  std::string_view text;
};

// Must stay in ascending row order, because AddOptions in the report walks it once, side by side
// with kOptions, and a heading out of order would hold back those behind it.
inline constexpr std::array<SectionHeading, 6> kSectionHeadings = {{
    {1, "General Configuration Options"},
    {38, "Display Configuration Options"},
    {49, "General Editing Options"},
    {63, "External Files Editing Options"},
    {79, "Operating System Shell Options"},
    {89, "End of Options"},
}};

// Field number (0..71) to page row, and back; -1 where there is none.
int OptionRowOf(int field_number);
// Rows 3 to 36 are fields 0 to 33, and row 40 is field 34, because rows 37 to 39 hold no option.
// Row 38 is a heading and gives -1.
int FieldNumberOfRow(int row);

// The option of a page row, or nullptr for a heading or empty row.
const OptionSpec* OptionAtRow(int row);

// The value of an option as the screen shows it: the text, "Y"/"N", the number
// in decimal, or the name of the choice ("" for a code outside the table).
std::string OptionValueText(const MainAreaRecord& rec, const OptionSpec& o);

// Steps the choice option of `row` in the record (step 0 only formats, +1 and
// -1 move to the next and previous name, wrapping; a tri-state pair advances on
// any non-zero step) and returns the name now shown. Other rows give "".
std::string ChoiceText(MainAreaRecord& rec, int row, int step);

}  // namespace installer
