/*
 * Turns a command code into its name through a constant table of code ranges, most of them a
 * single code wide. CommandName takes the first row whose range holds the code and works out a
 * rising digit from the code's distance to the start of the run. Codes in the gaps of the table
 * yield an empty string, and HasCommandName relies on exactly that. Each call builds its own
 * string, so callers share nothing but the constant table.
 */
#include "reader/command_vocabulary.h"

namespace keyboard {

namespace {

// One row per code, or per run of codes whose names differ only in a digit
// that rises with the code: '#' in the name stands for that digit, which is
// `first_digit` at the run's first code.
struct VocabularyRow {
  // Lowest code of the row, itself included. Ranges must not overlap, because the search stops at
  // the first match: a second row for code 62 would have no effect.
  std::uint8_t first;
  // Highest code, also included, and equal to `first` for a single command. A run has to end
  // before its digit passes 9: starting from 0 it can hold ten codes, as 62 to 71 do, and starting
  // from 2 only eight, as 96 to 103 do.
  std::uint8_t last;
  // Views a string literal, which lives as long as the program. Only the first '#' is replaced, so
  // a name can carry one rising digit and cannot show a '#' of its own in that place.
  std::string_view name;
  // Without effect in a row whose name has no '#'.
  int first_digit = 0;
};

// Leaves `first_digit` at 0, so a '#' in a name given here would come out as "0".
constexpr VocabularyRow One(std::uint8_t code, std::string_view name) { return {code, code, name}; }
// The starting digit is passed explicitly because the runs differ: markers count from 0, macros
// from 1, and the scrap repeats from 2, since playing the scrap once has its own row at 95.
constexpr VocabularyRow Run(std::uint8_t first, std::uint8_t last, std::string_view name,
                            int first_digit) {
  return {first, last, name, first_digit};
}

// clang-format off
constexpr VocabularyRow kVocabulary[] = {
    One(0, "Character left"), One(1, "Character right"), One(2, "Word left"),
    One(3, "Word right"), One(4, "Line up"), One(5, "Line down"), One(6, "Scroll up"),
    One(7, "Scroll down"), One(8, "Page down"), One(9, "Page up"), One(10, "Top of window"),
    One(11, "Bottom of window"), One(12, "Cursor to left side"), One(13, "Cursor to right side"),
    One(14, "Top of screen"), One(15, "Bottom of screen"), One(16, "Up to equal indent"),
    One(17, "Down to equal indent"), One(18, "Go to line"), One(19, "Go to column"),
    One(20, "Go to window"), One(21, "Previous cursor position"), One(22, "Undo last deletion"),
    One(23, "Restore line"), One(24, "Tab"), One(25, "Insert control char"), One(26, "New line"),
    One(27, "Insert line"), One(28, "Delete current character"), One(29, "Delete left character"),
    One(30, "Delete right word"), One(31, "Delete line right"), One(32, "Delete line"),
    One(33, "Delete Line (no undo)"), One(34, "Find pattern"), One(35, "Find and replace"),
    One(36, "Search and apply macro"), One(37, "Find next"), One(38, "Invoke DOS shell"),
    One(39, "Backward tab"), One(40, "Edit another file"), One(41, "Abandon file"),
    One(42, "Read file into window"), One(43, "Save and continue edit"),
    One(44, "Write block to file"), One(45, "Save and exit to DOS"), One(46, "Add window"),
    One(47, "Resize current window"), One(48, "Save/switch files"), One(49, "Next window"),
    One(50, "Show help summary"), One(51, "Zoom current window"), One(52, "Begin block"),
    One(53, "End block"), One(54, "Top of block"), One(55, "Bottom of block"),
    One(56, "Copy block"), One(57, "Move block"), One(58, "Delete block"),
    One(59, "Toggle block display"), One(60, "Mark current word"),
    One(61, "Toggle marker display"),
    Run(62, 71, "Set marker #", 0),
    Run(72, 81, "Jump marker #", 0),
    One(82, "Load macros from disk"), One(83, "Write macros to disk"),
    One(84, "Toggle macro record"),
    Run(85, 93, "Playback macro #", 1),
    One(94, "Playback scrap"), One(95, "Playback scrap 1 time"),
    Run(96, 103, "Playback scrap # times", 2),
    One(104, "Show system info"), One(105, "Show available memory"),
    One(106, "Toggle insert mode"), One(107, "Toggle autoindent mode"), One(108, "Toggle case"),
    One(109, "Lower case"), One(110, "Upper case"), One(111, "Set right margin"),
    One(112, "Reformat paragraph"), One(113, "Toggle word wrap"), One(114, "Set left margin"),
    One(115, "Toggle tab line"), One(116, "Insert undo buffer"), One(117, "Toggle right justify"),
    One(118, "Toggle pagination"), One(119, "Import replies"), One(120, "Center line"),
    One(121, "Set colors"), One(122, "Save defaults"), One(123, "Print file"),
    One(124, "Flush undo buffer"), One(125, "Bulk write to default folder"),
    One(126, "Bulk write to named folder"), One(127, "Log drive/path"),
    One(128, "File directory"), One(129, "Go to page"), One(130, "Set top margin"),
    One(131, "Set bottom margin"), One(132, "Set page length"), One(133, "Set undo limit"),
    One(134, "Toggle tab expansion"), One(135, "Set default extension"),
    One(136, "Set tab line"), One(137, "Set tab size"), One(138, "Save tab line"),
    One(139, "Edit tab line"), One(140, "Set temp margin"), One(141, "Reformat block"),
    One(142, "Close window"), One(143, "Set a marker via menu"),
    One(144, "Jump to marker by menu"), One(145, "Playback macro by menu"),
    One(146, "Toggle fixed tabs"), One(147, "Temp margin to cursor"),
    One(148, "Set support path"), One(149, "Toggle hi-bit strip"), One(150, "Edit macro"),
    One(151, "Write to named file"), One(152, "Toggle key help"), One(153, "Previous window"),
    One(154, "Next sentence"), One(155, "Previous sentence"), One(156, "Default tabs"),
    One(157, "Set work directory"), One(158, "Set upload directory"),
    One(159, "Set download directory"), One(160, "Set search spec"), One(161, "Set UnZip spec"),
    One(162, "Set Zip spec"), One(165, "Toggle snow check"), One(166, "Toggle block cursor"),
    One(167, "Toggle 43 line mode"), One(168, "Margin release"), One(171, "Toggle tab writing"),
    One(172, "Toggle compress at wrap"), One(173, "Toggle initial zoom"), One(174, "Help menu"),
    One(175, "Status help"), One(176, "Cursor help"), One(177, "Quick movement help"),
    One(178, "Delete help"), One(179, "Find/Replace help"), One(180, "File help"),
    One(181, "Window help"), One(182, "Block help"), One(183, "Text help"), One(184, "Tab help"),
    One(185, "Utility help"), One(186, "Setting help"), One(188, "Macro help"),
    One(189, "Print Format help"), One(190, "Function keys"), One(191, "Display ASCII table"),
    One(192, "Set quote prefix"), One(193, "Toggle shell swap"), One(194, "Toggle smart swap"),
    One(195, "Set swap RAM"), One(198, "Insert Escape Character"), One(200, "Select BBS"),
    One(201, "Select conference"), One(202, "Toggle auto msg copy"),
    One(203, "Prepare upload packet"), One(205, "Toggle tag lines"),
    One(206, "Edit message header"), One(207, "Save current packet"),
    One(215, "Go to File Menu"), One(216, "Go to Edit ops Menu"), One(217, "Go to Board Menu"),
    One(218, "Go to Packet Menu"), One(219, "Go to System Menu"), One(220, "Go to Options Menu"),
    One(221, "Go to Config Menu"), One(223, "View bulletins"), One(224, "Alternate menu"),
    One(225, "View new files"), One(226, "View news"), One(227, "Insert message header"),
    One(228, "Set default folder name"), One(229, "Bulk mark"), One(234, "Toggle auto route"),
    One(249, "Toggle column / line mode"), One(251, "Activate menus"),
    One(252, "Abort command (1 char)"), One(253, "No action"), One(254, "No action (main)"),
};
// clang-format on

}  // namespace

// The name is returned at full length, and shortening is left to the caller. "Bulk write to
// default folder" has 28 characters, so InitialiseTable has to cut it to fit the 26 it holds.
std::string CommandName(std::uint8_t code) {
  for (const VocabularyRow& row : kVocabulary) {
    // Both ends are tested for every row, so the search does not depend on the rows being sorted
    // by code.
    if (code < row.first || code > row.last) continue;
    // A copy is needed because the digit is written in place and the table's text is constant.
    std::string text(row.name);
    if (std::size_t digit = text.find('#'); digit != std::string::npos) {
      // Code 65 is 3 past the run's start at 62, so '0' + 0 + 3 gives "Set marker 3". Code 103
      // gives 2 + 7 = 9, the last digit that one character can show.
      text[digit] = static_cast<char>('0' + row.first_digit + (code - row.first));
    }
    return text;
  }
  // Reached for codes in a gap, such as 163 or 204, and for 255, which is no command.
  return {};
}

// Asks the table through CommandName, so a row added there counts here with no second list to
// maintain.
bool HasCommandName(std::uint8_t code) { return !CommandName(code).empty(); }

}  // namespace keyboard
