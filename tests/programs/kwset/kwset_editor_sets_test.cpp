// The settings as editors save them: with a byte-order mark (UTF-8, UTF-16)
// whatever the set kwinfo writes, and in the user's own set without one.
#include <string>
#include <vector>

#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/programs/kwset/kwset_fixture.h"

namespace kwset {
namespace {

// UTF-8 text as UTF-16 of either byte order (the test's texts are all in
// the first plane).
std::string Utf16(const std::string& utf8, bool little_endian) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code = lead;
    std::size_t length = 1;
    if (lead >= 0xE0) {
      code = lead & 0x0F, length = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1F, length = 2;
    }
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    const char high = static_cast<char>(code >> 8), low = static_cast<char>(code & 0xFF);
    out += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

class KwsetEditorSetsTest : public KwsetTest {
 protected:
  // A reader whose work path holds CP437 letters from 0x80 to 0x9F.
  std::string Source() {
    sample::ReaderOptions reader;
    installer::MainAreaRecord main = sample::SampleMainRecord(true);
    installer::SetString(main, installer::kWorkPath, installer::kPathCapacity,
                         "C:\\M\x9aLL\\\x82\\");
    reader.main_record = main;
    return Install("source", reader);
  }
};

TEST_F(KwsetEditorSetsTest, EverySavedFormOfTheReportGivesTheSameReader) {
  const std::string source = Source();
  const std::string report = Kwinfo(source).out;
  ASSERT_NE(report.find("C:\\M\xc3\x9cLL\\\xc3\xa9\\"), std::string::npos);
  const dos::LocaleText latin1 = dos::LocaleText::ForCharset("ISO-8859-1");
  const std::string latin1_report = Kwinfo(source, latin1).out;
  const struct {
    const char* form;
    std::string bytes;
    const dos::LocaleText& text;  // the set kwset writes in, and reads without a mark
  } forms[] = {
      {"UTF-8", report, Utf8()},
      {"UTF-8 with its mark", "\xef\xbb\xbf" + report, latin1},
      {"UTF-16 LE with its mark", "\xff\xfe" + Utf16(report, true), latin1},
      {"UTF-16 BE with its mark", "\xfe\xff" + Utf16(report, false), Utf8()},
      {"Latin-1", latin1_report, latin1},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    const std::string exe = Install(std::string("to/") + f.form);
    WriteFile(SettingsPath(), f.bytes);
    const Outcome applied = Kwset({SettingsPath(), exe}, "", f.text);
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(Configuration(Kwinfo(exe).out), Configuration(report));
  }
}

TEST_F(KwsetEditorSetsTest, ACharacterCp437LacksIsRefusedWithItsLine) {
  const std::string exe = Install("reader");
  const std::string before = ReadFile(exe);
  // A macron A (U+0100) has no CP437 byte: it is refused, never replaced.
  const std::string line = " Work path                       C:\\\xc4\x80\\";
  for (const std::string& bytes : {line + "\n", "\xef\xbb\xbf" + line + "\r\n"}) {
    WriteFile(SettingsPath(), bytes);
    const Outcome run = Kwset({SettingsPath(), exe});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(SettingsPath() + ":1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(exe), before);
  }
  // A marked file that is not whole text of its mark's set is refused whole.
  WriteFile(SettingsPath(), "\xff\xfe" + Utf16(" Work path  C:\\X\\\n", true) + "A");
  const Outcome cut = Kwset({SettingsPath(), exe});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find(SettingsPath() + ":2:"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("nothing written"), std::string::npos) << cut.err;
  EXPECT_EQ(ReadFile(exe), before);
}

// kwinfo's paths section tells the host's folders, whose names may hold any
// character: it is passed over unread, up to the next heading.
TEST_F(KwsetEditorSetsTest, TheMachinesPathsArePassedOverWhateverTheyHold) {
  const std::string exe = Install("reader");
  WriteFile(SettingsPath(),
            "[Paths on this machine]\n"
            " Support path                    C:\\KW\\ -> /home/\xd0\xa0\xd0\xb0/KW: found\n"
            "[Options]\n"
            " Right margin                    72\n");
  const Outcome run = Kwset({SettingsPath(), exe});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Kwinfo(exe).out.find("\n Right margin                    72\n"), std::string::npos);
}

}  // namespace
}  // namespace kwset
