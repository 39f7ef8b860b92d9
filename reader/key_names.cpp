#include "reader/key_names.h"

#include <array>

namespace keyboard {

namespace {

// Runs of consecutive scan codes from `first` on, their names in order,
// separated by single blanks. Codes in no run are named "?".
struct NameRun {
  std::uint8_t first;
  std::string_view names;
};

// clang-format off
constexpr NameRun kNameRuns[] = {
    {0x01, "AltEsc"},
    {0x03, "Ctrl@"},
    {0x0E, "AltBks ShiftTab AltQ AltW AltE AltR AltT AltY AltU AltI"},
    {0x18, "AltO AltP Alt[ Alt] AltEnter"},
    {0x1E, "AltA AltS AltD AltF AltG AltH AltJ AltK AltL Alt;"},
    {0x28, "Alt' Alt`"},
    {0x2B, "Alt\\ AltZ AltX AltC AltV AltB AltN AltM Alt, Alt."},
    {0x35, "Alt/"},
    {0x37, "Alt*"},
    {0x3B, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10"},
    {0x47, "Home Up PgUp AltMin Lft Ctr Rgt AltPls End Dn"},
    {0x51, "PgDn Ins Del ShiftF1 ShiftF2 ShiftF3 ShiftF4 ShiftF5 ShiftF6 ShiftF7"},
    {0x5B, "ShiftF8 ShiftF9 ShiftF10 CtrlF1 CtrlF2 CtrlF3 CtrlF4 CtrlF5 CtrlF6 CtrlF7"},
    {0x65, "CtrlF8 CtrlF9 CtrlF10 AltF1 AltF2 AltF3 AltF4 AltF5 AltF6 AltF7"},
    {0x6F, "AltF8 AltF9 AltF10 CtrlPrt CtrlLft CtrlRgt CtrlEnd CtrlPgDn CtrlHome Alt1"},
    {0x79, "Alt2 Alt3 Alt4 Alt5 Alt6 Alt7 Alt8 Alt9 Alt0 Alt-"},
    {0x83, "Alt= CtrlPgUp F11 F12 ShiftF11 ShiftF12 CtrlF11 CtrlF12 AltF11 AltF12"},
    {0x8D, "CtrlUp CtrlMin CtrlCtr CtrlPls CtrlDn CtrlIns CtrlDel CtrlTab"},
    {0x97, "AltHome AltUp AltPgUp"},
    {0x9B, "AltLft AltCtr AltRgt"},
    {0x9F, "AltEnd AltDn AltPgDn AltIns AltDel"},
    {0xA5, "AltTab"},
    {0xB1, "Ctrl= Ctrl' Ctrl` Ctrl, Ctrl/"},
    {0xB8, "Ctrl0 Ctrl1 Ctrl; Ctrl3 Ctrl4 Ctrl5 Ctrl. Ctrl7 Ctrl8 Ctrl9"},
};
// clang-format on

constexpr std::string_view kUnnamed = "?";

}  // namespace

std::string_view ScanCodeName(std::uint8_t scan) {
  // Looked up often (every two-byte key of every key text): the runs are
  // walked once, each name taken in its turn.
  static const std::array<std::string_view, 256> names = [] {
    std::array<std::string_view, 256> all{};
    all.fill(kUnnamed);
    for (const NameRun& run : kNameRuns) {
      std::size_t code = run.first;
      for (std::string_view rest = run.names; !rest.empty() && code < all.size(); ++code) {
        const std::size_t blank = rest.find(' ');
        all[code] = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      }
    }
    return all;
  }();
  return names[scan];
}

std::string KeyName(std::uint8_t scan) { return "<" + std::string(ScanCodeName(scan)) + ">"; }

}  // namespace keyboard
