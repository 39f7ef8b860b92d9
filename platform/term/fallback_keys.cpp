#include "platform/term/fallback_keys.h"

#include <string_view>

namespace term {
namespace {

struct FinalRow {
  char final;
  BaseKey base;
  bool csi;  // also sent as Esc [ final (else only as Esc O final)
};

// Keys ended by a letter: Esc [ A, Esc O A, and modified Esc [ 1 ; m A.
constexpr FinalRow kLetterKeys[] = {
    {'A', BaseKey::kUp, true},     {'B', BaseKey::kDown, true}, {'C', BaseKey::kRight, true},
    {'D', BaseKey::kLeft, true},   {'H', BaseKey::kHome, true}, {'F', BaseKey::kEnd, true},
    {'E', BaseKey::kCentre, true}, {'P', BaseKey::kF1, false},  {'Q', BaseKey::kF2, false},
    {'R', BaseKey::kF3, false},    {'S', BaseKey::kF4, false},
};

struct NumberRow {
  int number;
  BaseKey base;
};

// Keys sent as Esc [ n ~ and modified Esc [ n ; m ~.
constexpr NumberRow kTildeKeys[] = {
    {1, BaseKey::kHome}, {2, BaseKey::kIns},  {3, BaseKey::kDel},  {4, BaseKey::kEnd},
    {5, BaseKey::kPgUp}, {6, BaseKey::kPgDn}, {7, BaseKey::kHome}, {8, BaseKey::kEnd},
    {11, BaseKey::kF1},  {12, BaseKey::kF2},  {13, BaseKey::kF3},  {14, BaseKey::kF4},
    {15, BaseKey::kF5},  {17, BaseKey::kF6},  {18, BaseKey::kF7},  {19, BaseKey::kF8},
    {20, BaseKey::kF9},  {21, BaseKey::kF10}, {23, BaseKey::kF11}, {24, BaseKey::kF12},
};

// rxvt's own forms: Shift+arrow as Esc [ a..d, Ctrl+arrow as Esc O a..d.
constexpr FinalRow kRxvtArrows[] = {
    {'a', BaseKey::kUp, true},
    {'b', BaseKey::kDown, true},
    {'c', BaseKey::kRight, true},
    {'d', BaseKey::kLeft, true},
};

// The Linux console's F1 to F5: Esc [ [ A to Esc [ [ E.
constexpr FinalRow kLinuxFKeys[] = {
    {'A', BaseKey::kF1, true}, {'B', BaseKey::kF2, true}, {'C', BaseKey::kF3, true},
    {'D', BaseKey::kF4, true}, {'E', BaseKey::kF5, true},
};

// xterm's modifier parameters 2 to 8 stand for 1 + the modifier bits.
constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 8;

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kSs3 = "\x1bO";

}  // namespace

std::vector<KeySequence> FallbackKeySequences() {
  std::vector<KeySequence> out;
  auto add = [&out](std::string bytes, BaseKey base, unsigned mods) {
    out.push_back({std::move(bytes), {base, mods}});
  };
  for (const FinalRow& row : kLetterKeys) {
    if (row.csi) add(std::string(kCsi) + row.final, row.base, 0);
    add(std::string(kSs3) + row.final, row.base, 0);
    for (int m = kFirstModifier; m <= kLastModifier; ++m) {
      add(std::string(kCsi) + "1;" + std::to_string(m) + row.final, row.base,
          static_cast<unsigned>(m - 1));
    }
  }
  for (const NumberRow& row : kTildeKeys) {
    std::string n = std::to_string(row.number);
    add(std::string(kCsi) + n + "~", row.base, 0);
    for (int m = kFirstModifier; m <= kLastModifier; ++m) {
      add(std::string(kCsi) + n + ";" + std::to_string(m) + "~", row.base,
          static_cast<unsigned>(m - 1));
    }
  }
  for (const FinalRow& row : kRxvtArrows) {
    add(std::string(kCsi) + row.final, row.base, kShift);
    add(std::string(kSs3) + row.final, row.base, kCtrl);
  }
  for (const FinalRow& row : kLinuxFKeys) add(std::string(kCsi) + "[" + row.final, row.base, 0);
  add(std::string(kCsi) + "Z", BaseKey::kTab, kShift);
  return out;
}

}  // namespace term
