/*
 * Installs sample readers in folders, runs kwinfo and kwset on them, and checks exit codes,
 * messages and file contents. The builders at the top make changed keys, options, colours and
 * editor records, and Install turns them into files and returns the path of KW.EXE. A report from
 * Kwinfo is then fed through Apply or Kwset to the same or a second installation, and a new report
 * or a file comparison shows what arrived. Snapshots taken with Files and ModifiedAt must come
 * before the run they judge, because both look at the folder as it stands.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/dos/journal.h"
#include "reader/help_update.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"
#include "tests/programs/kwset/kwset_fixture.h"
#include "tests/support/file_size_limit.h"

namespace kwset {
namespace {

// The mask keeps the low five bits, so 'S' (0x53) gives 0x13 and 'Q' (0x51) gives 0x11.
std::string Ctrl(char c) { return std::string(1, static_cast<char>(c & 0x1F)); }
// An extended key takes two bytes, a zero and then the scan code. The zero comes from the
// count-and-character constructor because a plain "\0" literal would convert to an empty string.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The sample's key list with keys changed, added and taken away, kept in
// code order as every written list is.
std::vector<sample::KeyEntry> ChangedKeys() {
  std::vector<sample::KeyEntry> keys;
  for (const sample::KeyEntry& key : sample::DefaultKeyList()) {
    // Both the code and the keys must match, so other definitions of command 0 are copied
    // unchanged by the last branch.
    if (key.code == 0 && key.keys == Ctrl('S')) {
      keys.push_back({0, Ext(0x8B)});  // <AltF11>
    } else if (key.code == 1 && key.keys == Ext(0x4D)) {
      continue;  // no secondary any more
    } else if (key.code == 220) {
      keys.push_back({220, Ext(0x17)});  // not offered by the editor, still set
    } else {
      keys.push_back(key);
    }
  }
  keys.push_back({6, " " + Ctrl('Q')});                     // a blank of its own
  keys.push_back({17, Ext(0x89) + Ext(0x8A) + Ext(0x8C)});  // wider than its column
  keys.push_back({17, Ext(0x86)});
  keys.push_back({163, "\x9B"});  // code page 437 text in a key
  // The sort must be stable: entries with equal codes keep the order they were pushed in, so the
  // three-key sequence of command 17 stays ahead of the single 0x86 key. An unstable sort could
  // swap definitions of one command.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.code < b.code; });
  return keys;
}

installer::MainAreaRecord ChangedOptions() {
  using namespace installer;
  MainAreaRecord main = sample::SampleMainRecord(true);
  SetString(main, kWorkPath, 64, "D:\\QWK\\");
  // Byte 0x84 is the a umlaut of code page 437. It makes the prefix depend on the character set of
  // the report, which the tests on other locales rely on.
  SetString(main, kQuotePrefix, 20, "\x84>");
  SetU16(main, kRightMargin, 72);
  SetU16(main, kIncludeFlags, AdvancePair(GetU16(main, kIncludeFlags), 1));
  // The inner result feeds the outer call, so the packet flags advance twice for the same
  // argument, 6, while the include flags above advance once.
  SetU16(main, kPacketFlags, AdvancePair(AdvancePair(GetU16(main, kPacketFlags), 6), 6));
  main[kConferenceSort] = 7;
  main[kThreadSort] = 2;
  main[kPrinterPort] = 2;
  SetI32(main, kMinRamBeforeSmartSwap, 450);
  // A consistent set of the options that follow one another.
  SetBool(main, kDefaultWordWrap, false);
  // Right justify needs compress wrap and word wrap, so these three are switched off together. The
  // tab line needs fixed tabs, so those two are switched on together.
  SetBool(main, kDefaultCompressWrap, false);
  SetBool(main, kDefaultRightJustify, false);
  SetBool(main, kFixedTabs, true);
  SetBool(main, kShowTabLine, true);
  return main;
}

// The set holds two tables one after the other, the second starting at kColourTableSize. Entries
// of both are changed, so mixing up the tables or dropping the second one would show.
installer::ColourSet ChangedColours() {
  installer::ColourSet colours = installer::DefaultColourSet();
  colours[0] = 0x07;
  colours[15] = 0xF0;
  colours[installer::kColourTableSize + 0] = 0x5A;
  // A zero attribute is a colour like the others and has to survive the trip, not be taken for a
  // missing value.
  colours[installer::kColourTableSize + 9] = 0x00;
  return colours;
}

installer::ExternalEditorRecord ChangedEditor() {
  installer::ExternalEditorRecord editor =
      installer::FreshEditorRecord(sample::SampleMainRecord(true));
  installer::SetString(editor, installer::kEditorSpec, 64, "C:\\ED\\Q.EXE");
  installer::SetString(editor, installer::kEditorOptions, 64, "/B /N");
  installer::SetU16(editor, installer::kEditorRamToFree, 320);
  installer::SetBool(editor, installer::kEditorSwapShell, true);
  // Smart swapping brings the swapping shell with it, so both are set to keep the record
  // consistent.
  installer::SetBool(editor, installer::kEditorSmartSwap, true);
  installer::SetBool(editor, installer::kEditorEmsSwap, false);
  return editor;
}

// One starting installation for the round trip test. An empty editor means that no KWEXTED.CFG is
// set up, and a default reader stands for the plain sample; the name serves as trace text and as
// folder name, so it must differ from trip to trip.
struct RoundTrip {
  const char* name;
  sample::ReaderOptions reader;
  std::optional<installer::ExternalEditorRecord> editor;
};

// The middle trips change one area at a time, so a failure points at that area; the last trip
// combines them to catch areas that disturb one another.
std::vector<RoundTrip> RoundTrips() {
  std::vector<RoundTrip> trips;
  trips.push_back({"the sample installation", {}, {}});
  RoundTrip options{"changed options", {}, {}};
  options.reader.main_record = ChangedOptions();
  trips.push_back(options);
  RoundTrip colours{"changed colours and no blinking", {}, {}};
  installer::MainAreaRecord bright = sample::SampleMainRecord(true);
  // This switch belongs to the main record, not to the colours, so this trip has to change two
  // records.
  installer::SetBool(bright, installer::kHighlightBackground, true);
  colours.reader.main_record = bright;
  colours.reader.screen_record = ChangedColours();
  trips.push_back(colours);
  RoundTrip keys{"changed keys", {}, {}};
  keys.reader.keys = ChangedKeys();
  trips.push_back(keys);
  trips.push_back({"an external editor setup", {}, ChangedEditor()});
  RoundTrip all{"everything changed", {}, ChangedEditor()};
  all.reader.main_record = ChangedOptions();
  all.reader.screen_record = ChangedColours();
  all.reader.keys = ChangedKeys();
  trips.push_back(all);
  return trips;
}

// kwinfo a > t; kwset t b; kwinfo b prints t again, and b holds a's bytes.
TEST_F(KwsetTest, KwinfosTextCarriesAnInstallationsWholeConfiguration) {
  for (const RoundTrip& trip : RoundTrips()) {
    SCOPED_TRACE(trip.name);
    const std::string a = Install(std::string(trip.name) + "/a", trip.reader, trip.editor);
    // The second installation is the untouched sample, so whatever differs in a must reach b
    // through the text alone.
    const std::string b = Install(std::string(trip.name) + "/b");
    const Outcome t = Kwinfo(a);
    ASSERT_EQ(t.status, 0) << t.err;

    const Outcome applied = Apply(t.out, b);
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.err, "");
    EXPECT_EQ(Configuration(Kwinfo(b).out), Configuration(t.out));
    // Same builder, same areas: the two folders now hold the same files, the
    // configuration file kwqinst stores aside.
    std::map<std::string, std::string> in_a = Files(a), in_b = Files(b);
    in_a.erase("KWMAIN.CFG");
    in_b.erase("KWMAIN.CFG");
    // The sizes must be compared before the loop, because in_b[name] adds an empty entry for a
    // name that b lacks and so changes the size.
    EXPECT_EQ(in_a.size(), in_b.size());
    for (const auto& [name, bytes] : in_a) EXPECT_TRUE(in_b[name] == bytes) << name;

    // Applied again, and to a itself, the text changes nothing at all.
    for (const std::string& exe : {a, b}) {
      const std::map<std::string, std::string> before = Files(exe);
      // The time stamp is checked as well as the bytes: rewriting identical bytes would pass the
      // comparison of files but still move the stamp.
      const std::int64_t stamp = ModifiedAt(exe);
      const Outcome again = Apply(t.out, exe);
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(again.out, "nothing to change\n");
      EXPECT_TRUE(Files(exe) == before);
      EXPECT_EQ(ModifiedAt(exe), stamp);
    }
  }
}

// A reader as no screen would leave it: its own report must still leave
// every byte alone, the values that only show as they are included.
TEST_F(KwsetTest, AnUntidyReadersOwnReportChangesNothing) {
  using namespace installer;
  MainAreaRecord main = sample::SampleMainRecord(true);
  SetBool(main, kDefaultWordWrap, false);  // the rules would turn right justify off
  SetBool(main, kDefaultRightJustify, true);
  // Together with the next line this leaves the two lowest bits as binary 10, whatever the sample
  // had there.
  SetU16(main, kPacketFlags, static_cast<std::uint16_t>(GetU16(main, kPacketFlags) | 0x0002));
  SetU16(main, kPacketFlags, static_cast<std::uint16_t>(GetU16(main, kPacketFlags) & ~0x0001));
  main[kConferenceSort] = 9;                     // a code without a name
  SetString(main, kWorkPath, 64, "C:\\WORK  ");  // blanks at the end
  sample::ReaderOptions reader;
  reader.main_record = main;
  std::vector<sample::KeyEntry> keys = sample::DefaultKeyList();  // not in code order
  keys.push_back({0, Ctrl('Q') + "s"});                           // a third definition
  keys.push_back({40, Ext(0x45)});                                // shows as <?>
  reader.keys = keys;
  const std::string exe = Install("untidy", reader);
  const std::string report = Kwinfo(exe).out;
  // These two checks make sure the report really shows the oddities set up above. Without them the
  // test could pass on a report that never had anything unusual to read back.
  ASSERT_NE(report.find(" more than 2 definitions for command 0"), std::string::npos);
  ASSERT_NE(report.find("<?>"), std::string::npos);
  const std::map<std::string, std::string> before = Files(exe);
  // The report carries values that would break the rules if typed as changes, such as right
  // justify on with word wrap off. They equal what the reader already holds, so nothing may be
  // adjusted.
  const Outcome run = Apply(report, exe);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "nothing to change\n");
  std::map<std::string, std::string> now = Files(exe);
  now.erase("mine.conf");
  EXPECT_TRUE(now == before);
}

// Under another character set kwinfo writes look-alikes for the glyphs it
// lacks; its text still carries everything else, and applied to the same
// installation it changes nothing, not even what it could not show.
TEST_F(KwsetTest, TheTextOfOtherCharacterSetsReadsBackToo) {
  sample::ReaderOptions reader;
  installer::MainAreaRecord main = ChangedOptions();
  // Byte 0xB3 exists in neither Latin-1 nor ASCII, so both reports have to show something else in
  // its place. It goes on top of ChangedOptions, which supplies the quote prefix.
  installer::SetString(main, installer::kSwapPath, 64, "C:\\\xB3SWAP\xB3");  // box lines
  reader.main_record = main;
  reader.keys = ChangedKeys();
  const std::string a = Install("a", reader);
  // The label with its full padding, so that the value starts exactly where a match of this string
  // ends.
  const std::string quote = " Quote prefix                    ";
  // Latin-1 has the quote prefix's a umlaut; ASCII shows it as "a", which
  // arrives as typed, in capitals.
  for (const auto& [charset, arrives] :
       {std::pair{"ISO-8859-1", "\xE4>"}, std::pair{"ANSI_X3.4-1968", "A>"}}) {
    SCOPED_TRACE(charset);
    const dos::LocaleText text = dos::LocaleText::ForCharset(charset);
    const std::string t = Kwinfo(a, text).out;
    WriteFile(SettingsPath(), t);
    const std::map<std::string, std::string> a_files = Files(a);
    // On the installation the text came from, a look-alike must be recognised as the display of
    // the value already there. Taking it as typed would overwrite the box lines in the swap path.
    const Outcome same = Kwset({SettingsPath(), a}, "", text);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "nothing to change\n");
    EXPECT_TRUE(Files(a) == a_files);

    const std::string b = Install(std::string(charset) + "/b");
    const Outcome applied = Kwset({SettingsPath(), b}, "", text);
    ASSERT_EQ(applied.status, 0) << applied.err;
    // Only the quote prefix is expected to differ from t. With ASCII the report of a says "a>",
    // which is upper-cased on entry and comes back as "A>"; with Latin-1 the umlaut passes through
    // unchanged. The look-alikes in the swap path must come back as t shows them.
    std::string expected = t;
    const std::size_t at = expected.find(quote) + quote.size();
    // The replaced stretch runs from the start of the value to the end of its line, so old and new
    // values may differ in length.
    expected.replace(at, expected.find('\n', at) - at, arrives);
    EXPECT_EQ(Configuration(Kwinfo(b, text).out), Configuration(expected));
  }
}

// The line of `label` in the report's section that `heading` starts.
std::string LineOf(const std::string& report, const std::string& heading,
                   const std::string& label) {
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // Each heading switches the flag again, so a label that stands in two sections, such as Menu
    // Text in both colour tables, is found in the wanted one.
    if (line.starts_with("[")) inside = line == heading;
    // The label must fill the line or be followed by a blank, so it does not match a longer word
    // that merely starts with it; the first form covers a line without a value.
    if (inside && (line == " " + label || line.starts_with(" " + label + " "))) return line;
  }
  // An empty result means the section or label is missing. The callers compare it with text that
  // is not empty, so the check fails and does not pass unnoticed.
  return {};
}

// Settings typed by hand: only some lines, any spacing, comments.
TEST_F(KwsetTest, ValuesAreTakenAsTheScreensTakeThem) {
  const std::string exe = Install("r");
  const Outcome applied = Apply(
      "# only what differs\n"
      "[Options]\n"
      "Work path\tc:\\mail\\work\\\n"
      "  Quote prefix   abc\xC3\xA4>\n"
      "Thread sort order    subject\n"
      "Beep on personal all\n"
      "Default right justify Y\n"
      "Fixed tabs n\n"
      "\n"
      "[Colours: colour table]\n"
      "Menu Text  f\n"
      "[External editor: KWEXTED.CFG]\n"
      "    # the rest as a first setup proposes it\n"
      "Ed. spec  c:\\tools\\ed.exe\n"
      "Smart swap shell Y\n"
      "[Keys: command, primary, secondary]\n"
      "Scroll up   <F11>   <CtrlQ>w\n",
      exe);
  ASSERT_EQ(applied.status, 0) << applied.err;
  // The list of changes comes first in the output, so the comparison starts at the last
  // "written:". It fixes the order of the names too: KW.EXE, the help file, then the editor file.
  EXPECT_EQ(applied.out.substr(applied.out.rfind("written:")),
            "written: " + exe + " " + keyboard::HelpFileName(exe) + " " +
                installer::EditorConfigName(exe) + "\n");
  const std::string report = Kwinfo(exe).out;
  const std::string options = "[Options]", colours = "[Colours: colour table]",
                    editor = "[External editor: KWEXTED.CFG]";
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {options, "Work path", "C:\\MAIL\\WORK\\"},  // upper-cased as typed
      {options, "Quote prefix", "ABC\xC3\xA4>"},   // only ASCII letters rise
      {options, "Thread sort order", "Subject"},
      {options, "Beep on personal", "All"},
      {options, "Default right justify", "Y"},
      {options, "Default compress wrap on", "Y"},  // follow right justify
      {options, "Default word wrap on", "Y"},
      {options, "Fixed tabs", "N"},
      {options, "Display tab line", "N"},  // follows fixed tabs
      {colours, "Menu Text", "0F"},        // the colour table's, in hex
      {editor, "Ed. spec", "C:\\TOOLS\\ED.EXE"},
      {editor, "Refer", "C:\\MAIL\\WORK\\REFER.TXT"},  // from the new work path
      {editor, "Smart swap shell", "Y"},
      {editor, "Swapping shell", "Y"},  // follows smart swapping
  };
  for (const auto& [section, label, value] : expected) {
    // The blank in front of the value makes it match as a separate word, so that "Y" is not
    // satisfied by a longer value that happens to end in Y.
    const std::string line = LineOf(report, section, label);
    EXPECT_TRUE(line.ends_with(" " + value)) << label << ": " << line;
  }
  // Menu Text was set under the colour table's heading, and the same label in the other table must
  // not follow.
  EXPECT_EQ(LineOf(report, "[Colours: monochrome table]", "Menu Text"),
            " Menu Text                       71")
      << "the monochrome table's stays";
  EXPECT_EQ(LineOf(report, "[Keys: command, primary, secondary]", "Scroll up"),
            " Scroll up                  <F11>                    <CtrlQ>w");
  // The help file quotes the new keys, as the keyboard editor leaves it.
  const std::string help = ReadFile(keyboard::HelpFileName(exe));
  // The two bytes 0x00 0x85 are the code of F11. Searching for the field that KeyField builds
  // checks the exact form the help file uses, wherever in the file it stands.
  const keyboard::HelpField f11 = keyboard::KeyField(keyboard::KeySequence{0x00, 0x85});
  EXPECT_NE(help.find(std::string(f11.begin(), f11.end())), std::string::npos);
}

// The changes come out in the program's order, not the order typed: Right margin is given first
// but listed after Default word wrap. A value equal to the old one is not listed, so the line for
// Character left, whose primary is already <CtrlS>, reports its secondary alone.
TEST_F(KwsetTest, ADryRunListsTheChangesAndWritesNothing) {
  const std::string exe = Install("r");
  const std::map<std::string, std::string> before = Files(exe);
  const std::int64_t stamp = ModifiedAt(exe);
  const Outcome run = Apply(
      "[Options]\n Right margin  80\n Default word wrap on  N\n"
      "[Colours: monochrome table]\n Normal Text  70\n"
      "[Keys: command, primary, secondary]\n Character left  <CtrlS>  (None)\n"
      "[External editor: KWEXTED.CFG]\n Address first  Y\n",
      exe, true);
  ASSERT_EQ(run.status, 0) << run.err;
  // With no KWEXTED.CFG to compare against, the single editor line leads to a whole new record.
  // Its fields are listed one by one, the empty Ed. spec and Options included.
  EXPECT_EQ(run.out,
            "Default word wrap on: Y -> N\n"
            "Right margin: 70 -> 80\n"
            "Monochrome table, Normal Text: 0F -> 70\n"
            "Character left, secondary: <Lft> -> (None)\n"
            "KWEXTED.CFG: (no file) -> a new file\n"
            "External editor, Use 2 file names: (no file) -> Y\n"
            "External editor, Ed. spec: (no file) -> \n"
            "External editor, Refer: (no file) -> C:\\KW\\WORK\\REFER.TXT\n"
            "External editor, Message: (no file) -> C:\\KW\\WORK\\MESSAGE.TXT\n"
            "External editor, Options: (no file) -> \n"
            "External editor, Address first: (no file) -> Y\n"
            "External editor, RAM to make free in shell swap: (no file) -> 0\n"
            "External editor, Min. RAM free before smart swap: (no file) -> 300\n"
            "External editor, Swapping shell: (no file) -> N\n"
            "External editor, Smart swap shell: (no file) -> N\n"
            "External editor, Use EMS for swap: (no file) -> Y\n");
  EXPECT_TRUE(Files(exe) == before);
  EXPECT_EQ(ModifiedAt(exe), stamp);
}

TEST_F(KwsetTest, KwExeIsDatedTodayAtItsOldTimeOfDay) {
  const std::string exe = Install("r");
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0);
  // The old time is copied out now because the second stat overwrites st.
  const std::time_t old = st.st_mtim.tv_sec;
  ASSERT_EQ(Apply("[Options]\n Right margin  80\n", exe).status, 0);
  ASSERT_EQ(stat(exe.c_str(), &st), 0);
  std::tm was{}, now{}, is{};
  // The _r form fills the caller's own structure. Plain localtime may hand back one shared buffer,
  // and the three times here have to exist side by side.
  localtime_r(&old, &was);
  localtime_r(&kNow, &now);
  localtime_r(&st.st_mtim.tv_sec, &is);
  EXPECT_EQ(std::make_tuple(is.tm_year, is.tm_mon, is.tm_mday),
            std::make_tuple(now.tm_year, now.tm_mon, now.tm_mday));
  // DOS file times count in steps of two seconds, so the seconds are halved before comparing:
  // 14:30:07 and 14:30:06 both give 3 and count as equal.
  EXPECT_EQ(is.tm_hour * 3600 + is.tm_min * 60 + is.tm_sec / 2,
            was.tm_hour * 3600 + was.tm_min * 60 + was.tm_sec / 2);
}

// A write that cannot be finished leaves every file as it was.
TEST_F(KwsetTest, AFailedWriteChangesNoFile) {
  // The margin touches KW.EXE and the key line also touches the help file, so a failure in one
  // file has to be kept from leaving a change in the other.
  const std::string key_change =
      "[Options]\n Right margin  80\n"
      "[Keys: command, primary, secondary]\n Character left  <CtrlS>  (None)\n";
  {
    SCOPED_TRACE("no help file beside KW.EXE");
    const std::string exe = Install("nohelp");
    // The help file goes before the snapshot is taken, so the snapshot shows the folder without
    // it.
    std::filesystem::remove(keyboard::HelpFileName(exe));
    const std::map<std::string, std::string> before = Files(exe);
    const Outcome run = Apply(key_change, exe);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kwset: " + keyboard::HelpFileName(exe) + " help file not found; nothing written\n");
    EXPECT_TRUE(Files(exe) == before);
  }
  {
    SCOPED_TRACE("KW.EXE cannot be written past the help file's size");
    const std::string exe = Install("full");
    const std::map<std::string, std::string> before = Files(exe);
    // The result is declared outside the inner block so that it outlives the limit, which should
    // cover the run and not the comparisons after it.
    Outcome run;
    {
      // The help file's fields still go in; KW.EXE's areas, further into
      // their file, do not, and the help file is put back.
      FileSizeLimit limit(200 * 1024);
      run = Apply(key_change, exe);
    }
    EXPECT_EQ(run.status, 1);
    // This message differs from the "nothing written" of the other two cases, because here writing
    // had begun and had to be reversed.
    EXPECT_EQ(run.err,
              "kwset: Error writing to EXE file " + exe + "; the old bytes are put back\n");
    EXPECT_TRUE(Files(exe) == before);
  }
  {
    SCOPED_TRACE("a read-only KWEXTED.CFG");
    const std::string exe = Install("readonly", {}, ChangedEditor());
    const std::string editor = installer::EditorConfigName(exe);
    chmod(editor.c_str(), 0444);
    const std::map<std::string, std::string> before = Files(exe);
    const Outcome run =
        Apply(key_change + "[External editor: KWEXTED.CFG]\n Address first  Y\n", exe);
    EXPECT_EQ(run.status, 1);
    // The system's own reason for the failure stands between the two parts checked, so the start
    // and the end are compared separately and the reason is left open.
    EXPECT_TRUE(run.err.starts_with("kwset: Error writing " + editor + ": ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("; nothing written\n")) << run.err;
    EXPECT_TRUE(Files(exe) == before);
  }
}

TEST_F(KwsetTest, UsageHelpAndVersion) {
  const Outcome version = Kwset({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("kwset (Quillpost support programs) 1.04\n"));
  const Outcome help = Kwset({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kwset [--dry-run] [--] SETTINGS KW.EXE\n"));

  // In the last row "--" ends the options, so "--dry-run" counts as an operand and makes three
  // where two are allowed. Usage errors give status 2, while files that cannot be read give status
  // 1 further down.
  const std::vector<std::vector<std::string_view>> wrong = {
      {}, {"mine.conf"}, {"a", "b", "c"}, {"--force", "a", "b"}, {"--", "--dry-run", "a", "b"}};
  for (const auto& args : wrong) {
    const Outcome run = Kwset(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.ends_with(
        "usage: kwset [--dry-run] [--] SETTINGS KW.EXE  (kwset --help explains)\n"))
        << run.err;
  }

  const std::string exe = Install("r");
  // This run must come before the settings file is written below, since it checks the message for
  // a missing one.
  const Outcome no_settings = Kwset({SettingsPath(), exe});
  EXPECT_EQ(no_settings.status, 1);
  EXPECT_TRUE(no_settings.err.starts_with("kwset: " + SettingsPath() + ": ")) << no_settings.err;
  WriteFile(SettingsPath(), "[Options]\n");
  // The six characters of "KW.EXE" are cut off and another name is put in the same folder, so the
  // folder exists but the file does not.
  const std::string missing = exe.substr(0, exe.size() - 6) + "KX.EXE";
  const Outcome no_reader = Kwset({SettingsPath(), missing});
  EXPECT_EQ(no_reader.status, 1);
  EXPECT_TRUE(no_reader.err.starts_with("kwset: " + missing + ": ")) << no_reader.err;
}

// A key line changes the cells its columns give and no other: "(None)"
// empties a cell, a column left out keeps it.
TEST_F(KwsetTest, KeyCellsChangeWhereTheLineGivesThem) {
  const std::string keys = "[Keys: command, primary, secondary]";
  // Builds the line as kwinfo lays it out. " Page up" has 8 characters and 20 blanks follow, so
  // the primary starts in column 29; it is padded to 25 characters, so "<F3>" gets 21 blanks
  // before the secondary. The formula holds for primaries of up to 25 characters, as the
  // subtraction is unsigned; the longest here has 13.
  const auto row = [](const std::string& primary, const std::string& secondary) {
    return " Page up" + std::string(20, ' ') + primary +
           std::string(std::max<std::size_t>(25 - primary.size(), 1), ' ') + secondary;
  };
  // Pairs a typed line with the line kwinfo must then show. With literal: the text F9 means the
  // two characters F and 9, while <F9> means the function key, so one case puts both forms side by
  // side.
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {"Page up  <F3>", row("<F3>", "<PgUp>")},
      {row("<F3>", ""), row("<F3>", "<PgUp>")},  // kwinfo's columns, the second left out
      {"Page up  <F3>  (None)", row("<F3>", "(None)")},
      {"Page up  (none)  (NONE)", row("(None)", "(None)")},
      {"Page up  literal:ab", row("literal:ab", "<PgUp>")},
      {"Page up  literal:F9  <F9>", row("literal:F9", "<F9>")},
      {"Page up  Literal:q<F1>", row("literal:q<F1>", "<PgUp>")},
      // Not needed before a control key, and not kept there.
      {"Page up  literal:<F4>", row("<F4>", "<PgUp>")},
      {"Page up  <CtrlK>b  <F3>", row("<CtrlK>b", "<F3>")},
      {"Page up  1<F4>", row("1<F4>", "<PgUp>")},
      // Punctuation first needs no literal:, but kwinfo writes it.
      {"Page up  /<F4>", row("literal:/<F4>", "<PgUp>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts from a fresh installation, so <PgUp> in the expected secondary column is
    // the sample's own key and not a leftover from the case before.
    const std::string exe = Install("r");
    const Outcome run = Apply(keys + "\n" + c.line + "\n", exe);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string report = Kwinfo(exe).out;
    EXPECT_EQ(LineOf(report, keys, "Page up"), c.shown);
    // The report reads back as the same cells.
    const Outcome again = Apply(report, exe);
    EXPECT_EQ(again.out, "nothing to change\n") << again.err;
  }
  const std::string exe = Install("r");
  // A command name without columns gives no cells, so both definitions stay.
  const Outcome name_only = Apply(keys + "\n Page up\n", exe);
  EXPECT_EQ(name_only.out, "nothing to change\n") << name_only.err;
}

// A text given twice alike says nothing new: kwinfo's report twice over is
// the report once.
TEST_F(KwsetTest, IdenticalLinesAreTakenOnce) {
  sample::ReaderOptions reader;
  reader.main_record = ChangedOptions();
  reader.keys = ChangedKeys();
  const std::string a = Install("a", reader, ChangedEditor());
  const std::string b = Install("b");
  const std::string t = Kwinfo(a).out;
  // Doubling the report repeats its section headings as well as its lines, so a section may be
  // opened a second time.
  const Outcome run = Apply(t + t, b);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Configuration(Kwinfo(b).out), Configuration(t));
}

// UTF-8 as UTF-16 code units.
std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the sequence: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four. The input must be well-formed UTF-8, because the bytes that
    // follow are read without a check.
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The shifted mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. For the bytes C3 A4 the lead gives 3, and the next byte makes it 3 *
    // 64 + 0x24 = 0xE4.
    char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    // Code points past 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose upper
    // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// The byte-order mark is put in front as an ordinary unit, so it goes through the same byte swap
// as the text and comes out as FF FE in little-endian and FE FF in big-endian order.
std::string Utf16Bytes(std::string_view utf8, bool little_endian) {
  std::string bytes;
  for (char16_t unit : u"\uFEFF" + Utf16(utf8)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

std::string WithCrLf(std::string text) {
  // Each insertion pushes the line feed one place on, so the search resumes two places later. A
  // step of one would find the same line feed again and never end.
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, 1, '\r');
  }
  return text;
}

// The report saved by any editor, in any of the encodings editors write,
// carries the whole configuration, even where the locale's set is another.
TEST_F(KwsetTest, AnyTextFileAnEditorSavesIsRead) {
  sample::ReaderOptions reader;
  reader.main_record = ChangedOptions();
  reader.keys = ChangedKeys();
  const std::string a = Install("a", reader, ChangedEditor());
  const std::string t = Kwinfo(a).out;
  // The last case below cuts off one character to lose the final line end, which is right only if
  // the report ends with one.
  ASSERT_TRUE(t.ends_with("\n"));
  const dos::LocaleText latin1 = dos::LocaleText::ForCharset("ISO-8859-1");
  // The text member is a reference, so latin1 is a named object that lives as long as the array.
  const struct {
    const char* name;
    std::string bytes;
    const dos::LocaleText& text;
  } files[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + t, Utf8()},
      {"UTF-8 with a byte-order mark, a Latin-1 locale", "\xEF\xBB\xBF" + t, latin1},
      {"UTF-16LE", Utf16Bytes(t, true), Utf8()},
      {"UTF-16BE with CR LF, a Latin-1 locale", Utf16Bytes(WithCrLf(t), false), latin1},
      {"CR LF", WithCrLf(t), Utf8()},
      {"no line end after the last line", t.substr(0, t.size() - 1), Utf8()},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string b = Install(std::string(file.name) + "/b");
    WriteFile(SettingsPath(), file.bytes);
    const Outcome run = Kwset({SettingsPath(), b}, "", file.text);
    ASSERT_EQ(run.status, 0) << run.err;
    // Both reports are made with the default character set, so the comparison does not depend on
    // the locale the settings were read under.
    EXPECT_EQ(Configuration(Kwinfo(b).out), Configuration(t));
  }
}

// A file whose bytes are no text of its set is refused before any line,
// at its first bad byte; nothing is written.
TEST_F(KwsetTest, AFileThatIsNotTextIsRefusedAtItsFirstBadByte) {
  const std::string exe = Install("r");
  const std::map<std::string, std::string> before = Files(exe);
  const dos::LocaleText ascii = dos::LocaleText::ForCharset("ANSI_X3.4-1968");
  const std::string locale =
      ", the locale's character set (a file that starts with a byte-order mark is read as UTF-8 "
      "or UTF-16)";
  // The expected position is line and column, both counted from 1: in the first case " Work path
  // C:\" fills columns 1 to 15, so the bad byte is at 3:16. In the third case the byte-order mark
  // makes the file UTF-8 despite the ASCII locale, so the hint about the locale is absent. In the
  // last one the odd "x" is half a unit after the six characters of " Right", hence column 7.
  const struct {
    std::string bytes;
    const dos::LocaleText& text;
    std::string told;
  } files[] = {
      {"[Options]\n Right margin  72\n Work path  C:\\\xFF\n", Utf8(),
       ":3:16: byte 0xFF is not text in UTF-8" + locale},
      {"[Options]\r\n Quote prefix  \xC3\xA4>\r\n", ascii,
       ":2:16: byte 0xC3 is not text in ANSI_X3.4-1968" + locale},
      {"\xEF\xBB\xBF[Options]\r\n\xC3(", ascii, ":2:1: byte 0xC3 is not text in UTF-8"},
      {Utf16Bytes("[Options]\n Right", true) + "x", Utf8(),
       ":2:7: the file ends in the middle of a UTF-16 character"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.told);
    WriteFile(SettingsPath(), file.bytes);
    // A dry run must refuse the file with the same status and message as a real one.
    for (bool dry_run : {false, true}) {
      const Outcome run = dry_run ? Kwset({"-n", SettingsPath(), exe}, "", file.text)
                                  : Kwset({SettingsPath(), exe}, "", file.text);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "kwset: " + SettingsPath() + file.told + "; nothing written\n");
    }
    std::map<std::string, std::string> now = Files(exe);
    now.erase("mine.conf");
    EXPECT_TRUE(now == before);
  }
}

// The built programs, joined by a pipe as a user joins them.
TEST_F(KwsetTest, TheProgramsRunAsAUserRunsThem) {
  sample::ReaderOptions reader;
  reader.keys = ChangedKeys();
  const std::string a = Install("a", reader, ChangedEditor());
  const std::string b = Install("b");
  const std::string out = (root_ / "out.txt").string();
  // The "-" makes kwset take its settings from the pipe. Single quotes keep the paths whole in the
  // shell, and the status the shell returns is that of kwset, the last program in the pipe.
  const std::string command = std::string("LC_ALL=C.UTF-8 ") + KWINFO_BINARY + " '" + a + "' | " +
                              KWSET_BINARY + " - '" + b + "' > '" + out + "'";
  const int status = std::system(command.c_str());
  // The exit code has a meaning only if the shell ended normally, so this is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(ReadFile(out).ends_with("written: " + b + " " + keyboard::HelpFileName(b) + " " +
                                      installer::EditorConfigName(b) + "\n"))
      << ReadFile(out);
  EXPECT_EQ(Configuration(Kwinfo(b).out), Configuration(Kwinfo(a).out));

  const std::string version = std::string(KWSET_BINARY) + " --version > '" + out + "'";
  EXPECT_EQ(std::system(version.c_str()), 0);
  EXPECT_TRUE(ReadFile(out).starts_with("kwset (Quillpost support programs) 1.04\n"));
}

// kwinfo and kwset first undo a save of KW.EXE that a crash cut off, and say
// so; a journal they cannot undo stops them, and stays for the next start.
TEST_F(KwsetTest, ASaveCutOffByACrashIsUndoneBeforeKwExeIsRead) {
  struct Case {
    const char* what;
    bool journal_whole;
    bool read_only;
    int status;
    std::string note;  // after "kwinfo: KW.EXE-journal"
  } cases[] = {
      {"a whole journal", true, false, 0,
       ": a save cut off by a crash is undone; KW.EXE is as before it"},
      {"a journal cut off", false, false, 0,
       ": a save cut off before it changed anything; its journal is removed"},
      {"KW.EXE read-only", true, true, 1,
       ": a save cut off by a crash could not be undone in KW.EXE; the journal is kept for the "
       "next start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string exe = Install(c.what);
    const std::string before = ReadFile(exe);
    // The journal entry keeps the 64 original bytes from offset 1000 on. The damage done below
    // covers 30 bytes from the same offset, so it lies within what the journal can restore.
    const std::string journal = dos::FormatJournal(
        {{dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, static_cast<std::int64_t>(before.size()),
          1000, true, before.substr(1000, 64)}});
    WriteFile(exe + "-journal", c.journal_whole ? journal : journal.substr(0, 40));
    std::string half = before;
    // When the journal itself is cut off, here after 40 bytes, the save had not yet touched
    // KW.EXE, so the file is left whole in that case.
    if (c.journal_whole) half.replace(1000, 30, std::string(30, 'N'));
    WriteFile(exe, half);
    // The write protection comes last, as the half-saved bytes have to be written first.
    if (c.read_only) chmod(exe.c_str(), 0444);
    const Outcome run = Kwinfo(exe);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "kwinfo: KW.EXE-journal" + c.note + "\n");
    // Where KW.EXE is read-only the half-saved bytes stay and the journal stays with them; in the
    // other cases the file reads as before and the journal is gone.
    EXPECT_EQ(ReadFile(exe), c.read_only ? half : before);
    EXPECT_EQ(std::filesystem::exists(exe + "-journal"), c.read_only);
  }
}

}  // namespace
}  // namespace kwset
