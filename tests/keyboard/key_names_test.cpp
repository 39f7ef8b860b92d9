/*
 * Compares the scan code names with a list written out in full. The 256 codes are split into a map
 * of named codes and a set of unnamed ones, and the first test proves that the split has no gap
 * and no overlap while it looks up each code. The second test checks the bracketed form on a few
 * codes.
 */
#include "reader/key_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace keyboard {
namespace {

// Every named scan code with its name, written out code by code.
const std::map<int, std::string> kNamed = {
    {1, "AltEsc"},     {3, "Ctrl@"},      {14, "AltBks"},    {15, "ShiftTab"},  {16, "AltQ"},
    {17, "AltW"},      {18, "AltE"},      {19, "AltR"},      {20, "AltT"},      {21, "AltY"},
    {22, "AltU"},      {23, "AltI"},      {24, "AltO"},      {25, "AltP"},      {26, "Alt["},
    {27, "Alt]"},      {28, "AltEnter"},  {30, "AltA"},      {31, "AltS"},      {32, "AltD"},
    {33, "AltF"},      {34, "AltG"},      {35, "AltH"},      {36, "AltJ"},      {37, "AltK"},
    {38, "AltL"},      {39, "Alt;"},      {40, "Alt'"},      {41, "Alt`"},      {43, "Alt\\"},
    {44, "AltZ"},      {45, "AltX"},      {46, "AltC"},      {47, "AltV"},      {48, "AltB"},
    {49, "AltN"},      {50, "AltM"},      {51, "Alt,"},      {52, "Alt."},      {53, "Alt/"},
    {55, "Alt*"},      {59, "F1"},        {60, "F2"},        {61, "F3"},        {62, "F4"},
    {63, "F5"},        {64, "F6"},        {65, "F7"},        {66, "F8"},        {67, "F9"},
    {68, "F10"},       {71, "Home"},      {72, "Up"},        {73, "PgUp"},      {74, "AltMin"},
    {75, "Lft"},       {76, "Ctr"},       {77, "Rgt"},       {78, "AltPls"},    {79, "End"},
    {80, "Dn"},        {81, "PgDn"},      {82, "Ins"},       {83, "Del"},       {84, "ShiftF1"},
    {85, "ShiftF2"},   {86, "ShiftF3"},   {87, "ShiftF4"},   {88, "ShiftF5"},   {89, "ShiftF6"},
    {90, "ShiftF7"},   {91, "ShiftF8"},   {92, "ShiftF9"},   {93, "ShiftF10"},  {94, "CtrlF1"},
    {95, "CtrlF2"},    {96, "CtrlF3"},    {97, "CtrlF4"},    {98, "CtrlF5"},    {99, "CtrlF6"},
    {100, "CtrlF7"},   {101, "CtrlF8"},   {102, "CtrlF9"},   {103, "CtrlF10"},  {104, "AltF1"},
    {105, "AltF2"},    {106, "AltF3"},    {107, "AltF4"},    {108, "AltF5"},    {109, "AltF6"},
    {110, "AltF7"},    {111, "AltF8"},    {112, "AltF9"},    {113, "AltF10"},   {114, "CtrlPrt"},
    {115, "CtrlLft"},  {116, "CtrlRgt"},  {117, "CtrlEnd"},  {118, "CtrlPgDn"}, {119, "CtrlHome"},
    {120, "Alt1"},     {121, "Alt2"},     {122, "Alt3"},     {123, "Alt4"},     {124, "Alt5"},
    {125, "Alt6"},     {126, "Alt7"},     {127, "Alt8"},     {128, "Alt9"},     {129, "Alt0"},
    {130, "Alt-"},     {131, "Alt="},     {132, "CtrlPgUp"}, {133, "F11"},      {134, "F12"},
    {135, "ShiftF11"}, {136, "ShiftF12"}, {137, "CtrlF11"},  {138, "CtrlF12"},  {139, "AltF11"},
    {140, "AltF12"},   {141, "CtrlUp"},   {142, "CtrlMin"},  {143, "CtrlCtr"},  {144, "CtrlPls"},
    {145, "CtrlDn"},   {146, "CtrlIns"},  {147, "CtrlDel"},  {148, "CtrlTab"},  {151, "AltHome"},
    {152, "AltUp"},    {153, "AltPgUp"},  {155, "AltLft"},   {156, "AltCtr"},   {157, "AltRgt"},
    {159, "AltEnd"},   {160, "AltDn"},    {161, "AltPgDn"},  {162, "AltIns"},   {163, "AltDel"},
    {165, "AltTab"},   {177, "Ctrl="},    {178, "Ctrl'"},    {179, "Ctrl`"},    {180, "Ctrl,"},
    {181, "Ctrl/"},    {184, "Ctrl0"},    {185, "Ctrl1"},    {186, "Ctrl;"},    {187, "Ctrl3"},
    {188, "Ctrl4"},    {189, "Ctrl5"},    {190, "Ctrl."},    {191, "Ctrl7"},    {192, "Ctrl8"},
    {193, "Ctrl9"},
};

// The codes the table names "?", as ranges.
std::set<int> UnnamedCodes() {
  // Fourteen single codes here and 86 in the ranges below make 100. A code that gains a name has
  // to leave this set and enter kNamed, and the count of 156 in the test has to follow.
  std::set<int> codes = {0, 2, 29, 42, 54, 69, 70, 149, 150, 154, 158, 164, 182, 183};
  // Both ends belong to the range, so 4 to 13 adds ten codes.
  auto range = [&](int from, int to) {
    for (int c = from; c <= to; ++c) codes.insert(c);
  };
  range(4, 13);
  range(56, 58);
  range(166, 176);
  range(194, 255);
  return codes;
}

TEST(KeyNamesTest, EveryScanCodeHasItsNameFromTheTable) {
  // A map drops a repeated key silently, so a code listed twice would show here as a smaller
  // count.
  ASSERT_EQ(kNamed.size(), 156u);
  const std::set<int> unnamed = UnnamedCodes();
  // 156 named and 100 unnamed codes make 256. Together with the lookup below, which must find each
  // code in one of the two lists, this total rules out a code that is in both.
  ASSERT_EQ(kNamed.size() + unnamed.size(), 256u);
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int scan = 0; scan < 256; ++scan) {
    auto it = kNamed.find(scan);
    if (it == kNamed.end()) {
      // Tells a hole in the lists apart from a wrong name, which the next check reports.
      EXPECT_TRUE(unnamed.count(scan)) << scan << " is in neither list";
      EXPECT_EQ(ScanCodeName(static_cast<std::uint8_t>(scan)), "?") << scan;
    } else {
      EXPECT_EQ(ScanCodeName(static_cast<std::uint8_t>(scan)), it->second) << scan;
    }
  }
}

TEST(KeyNamesTest, KeyNameIsTheNameInAngleBrackets) {
  EXPECT_EQ(KeyName(0x3B), "<F1>");
  EXPECT_EQ(KeyName(0x76), "<CtrlPgDn>");
  // 0x45 is 69, one of the unnamed codes, so the question mark gets brackets like a name.
  EXPECT_EQ(KeyName(0x45), "<?>");
  // 0x29 is 41, whose name ends in a backquote; punctuation goes between the brackets unaltered.
  EXPECT_EQ(KeyName(0x29), "<Alt`>");
}

}  // namespace
}  // namespace keyboard
