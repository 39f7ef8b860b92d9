#include "platform/helpfile/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/toolkit/help/help_fixture.h"

namespace {

using toolkit::HelpFile;
using toolkit::kHelpDamaged;
using toolkit::kHelpInvalidFormat;
using Lines = std::vector<std::string>;

const char* const kSource =
    "@topic 3 Right margin\n"
    "The {key}right{/key} margin.\n"
    "\n"
    "See {see 301}Load{/see}.\n"
    "@topic 301 Load\n"
    "Reads KWMAIN.CFG.\n"
    "@topic 900 Hidden\n"
    "@noindex\n"
    "Only by number.\n";

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(HelpFile, ReadsTopicsTitlesCrossReferencesAndTheIndex) {
  HelpFile file;
  ASSERT_EQ(file.Load(CompileHelp(kSource)), 0);
  EXPECT_EQ(file.topic_count(), 3u);
  EXPECT_TRUE(file.HasTopic(3));
  EXPECT_FALSE(file.HasTopic(4));
  EXPECT_FALSE(file.HasTopic(0));
  EXPECT_EQ(file.Title(301), "Load");
  EXPECT_EQ(file.Title(4), "");
  EXPECT_EQ(file.Lines(3), (Lines{"The \x02right\x03 margin.", "", "See Load."}));
  EXPECT_EQ(file.Lines(4), Lines{});
  ASSERT_EQ(file.CrossRefs(3).size(), 1u);
  EXPECT_EQ(file.CrossRefs(3)[0].line, 2);
  EXPECT_EQ(file.CrossRefs(3)[0].column, 4);
  EXPECT_EQ(file.CrossRefs(3)[0].width, 4);
  EXPECT_EQ(file.CrossRefs(3)[0].target, 301);

  std::vector<toolkit::HelpIndexEntry> index = file.Index();
  ASSERT_EQ(index.size(), 2u);  // the @noindex topic is left out
  EXPECT_EQ(index[0].topic, 3);
  EXPECT_EQ(index[0].title, "Right margin");
  EXPECT_EQ(index[1].topic, 301);
  EXPECT_TRUE(file.HasTopic(900));
}

TEST(HelpFile, RefusesWhatIsNotAGoodHelpFile) {
  const std::string good = CompileHelp(kSource);
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", "", kHelpInvalidFormat});
  cases.push_back({"shorter than the header", good.substr(0, 12), kHelpInvalidFormat});
  std::string text_file = "This is a text file, not help.\r\n";
  cases.push_back({"another kind of file", text_file, kHelpInvalidFormat});
  std::string version = good;
  version[7] = 2;
  cases.push_back({"another format version", version, kHelpInvalidFormat});
  cases.push_back({"truncated", good.substr(0, good.size() - 5), kHelpDamaged});
  cases.push_back({"cut inside the index", good.substr(0, 20), kHelpDamaged});
  cases.push_back({"trailing bytes", good + "xx", kHelpDamaged});

  std::string past_end = good;
  Put32(past_end, 16 + 12 + 4, static_cast<std::uint32_t>(good.size()));  // second topic's offset
  cases.push_back({"topic record past the end", past_end, kHelpDamaged});
  std::string huge_length = good;
  Put32(huge_length, 16 + 8, 0xFFFFFFF0u);
  cases.push_back({"record length wraps around", huge_length, kHelpDamaged});
  std::string into_index = good;
  Put32(into_index, 16 + 4, 16);
  cases.push_back({"record inside the index", into_index, kHelpDamaged});
  std::string many_topics = good;
  many_topics[8] = static_cast<char>(0xFF);
  cases.push_back({"index runs past the end", many_topics, kHelpDamaged});
  std::string out_of_order = good;
  out_of_order[16 + 12] = 2;  // topic 301 renumbered 2, below topic 3
  out_of_order[16 + 13] = 0;
  cases.push_back({"topics out of order", out_of_order, kHelpDamaged});
  std::string zero_title = good;
  zero_title[16 + 3 * 12] = 0;  // first record's title length
  cases.push_back({"empty title", zero_title, kHelpDamaged});
  std::string refs_past = good;
  const std::size_t first_record = 16 + 3 * 12;
  const std::size_t title_length = static_cast<std::uint8_t>(good[first_record]);
  refs_past[first_record + 1 + title_length] = 50;  // 50 cross references claimed
  cases.push_back({"cross references past the record", refs_past, kHelpDamaged});
  std::string ref_line = good;
  ref_line[first_record + 1 + title_length + 2] = 9;  // reference on line 9 of 3
  cases.push_back({"cross reference below the text", ref_line, kHelpDamaged});

  for (const Case& c : cases) {
    HelpFile file;
    ASSERT_EQ(file.Load(good), 0);
    EXPECT_EQ(file.Load(c.bytes), c.status) << c.what;
    EXPECT_EQ(file.topic_count(), 0u) << c.what << ": a refused file leaves no topics";
  }
}

TEST(HelpFile, ASignedFileWithoutTopicsIsValid) {
  std::string bytes = CompileHelp("@topic 1 T\nx\n").substr(0, 16);
  bytes[8] = 0;
  bytes[9] = 0;
  Put32(bytes, 10, 16);
  HelpFile file;
  EXPECT_EQ(file.Load(bytes), 0);
  EXPECT_TRUE(file.Index().empty());
}

TEST(HelpFile, OpenReportsFileErrorsWithTheOffset) {
  ScratchDir dir;
  HelpFile file;
  EXPECT_EQ(file.Open(dir.path() + "/KWQINST.HLP"), 10002);
  ScratchDir::Write("KWQINST.HLP", CompileHelp(kSource));
  EXPECT_EQ(file.Open(dir.path() + "/KWQINST.HLP"), 0);
  EXPECT_EQ(file.Title(3), "Right margin");
  ScratchDir::Write("SHORT.HLP", CompileHelp(kSource).substr(0, 40));
  EXPECT_EQ(file.Open(dir.path() + "/SHORT.HLP"), kHelpDamaged);
  ScratchDir::Write("BIG.HLP",
                    std::string(static_cast<std::size_t>(toolkit::kMaxHelpFileSize) + 1, 'Q'));
  EXPECT_EQ(file.Open(dir.path() + "/BIG.HLP"), 10008);
}

// Every damaged variant of a real file must be refused or read safely; run
// under the sanitizers this catches any read outside the bytes.
TEST(HelpFile, MutatedFilesNeverReadOutOfBounds) {
  const std::string good = CompileHelp(kSource);
  std::mt19937 random(12345);
  HelpFile file;
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    if (round % 3 == 0) bytes.resize(random() % (bytes.size() + 1));
    const int status = file.Load(bytes);
    ASSERT_TRUE(status == 0 || status == kHelpInvalidFormat || status == kHelpDamaged) << status;
    if (status != 0) continue;
    ++accepted;
    for (const toolkit::HelpIndexEntry& entry : file.Index()) {
      Lines lines = file.Lines(entry.topic);
      for (const toolkit::HelpCrossRef& ref : file.CrossRefs(entry.topic)) {
        ASSERT_LT(ref.line, static_cast<int>(lines.size()));
      }
    }
  }
  // Flips in the text leave a valid file, so some variants do get read back.
  EXPECT_GT(accepted, 0);
}

// The help file this build made from help/*.txt.
TEST(BuiltHelpFile, HoldsTheMainMenuTopics) {
  HelpFile file;
  ASSERT_EQ(file.Open(QP_BUILT_HELP_FILE), 0);
  const std::pair<int, const char*> menu[] = {
      {300, "Using help"}, {301, "Load"},     {302, "Store"},   {303, "Colors"},
      {304, "Editor"},     {305, "Keyboard"}, {306, "Options"}, {308, "Quit"}};
  for (const auto& [topic, title] : menu) {
    EXPECT_EQ(file.Title(topic), title) << topic;
    EXPECT_GT(file.Lines(topic).size(), 3u) << topic;
  }
  for (const toolkit::HelpIndexEntry& entry : file.Index()) {
    for (const std::string& line : file.Lines(entry.topic)) {
      int cells = 0;
      for (char c : line) cells += (c >= 1 && c <= 3) ? 0 : 1;
      EXPECT_LE(cells, 60) << entry.topic << ": " << line;
    }
  }
}

}  // namespace
