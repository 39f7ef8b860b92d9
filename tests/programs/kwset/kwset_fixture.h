#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "programs/kwinfo/kwinfo_run.h"
#include "programs/kwset/kwset_run.h"
#include "reader/external_editor_record.h"
#include "reader/report.h"
#include "sample/sample_reader.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unique_dir.h"

namespace kwset {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Outcome {
  int status;
  std::string out, err;
};

// A sample installation in a folder of its own, and the programs run on it.
class KwsetTest : public ::testing::Test {
 protected:
  // 2027-01-05 10:00 UTC: a later day than any file of the test has.
  static constexpr std::time_t kNow = 1799143200;

  std::string Folder(const std::string& name) {
    const std::string path = (root_ / name).string();
    std::filesystem::create_directories(path);
    return path;
  }

  // Writes a sample installation, with KWEXTED.CFG when `editor` is given.
  std::string Install(const std::string& name, const sample::ReaderOptions& reader = {},
                      const std::optional<installer::ExternalEditorRecord>& editor = {}) {
    const std::string dir = Folder(name);
    sample::InstallationOptions options;
    options.reader = reader;
    EXPECT_EQ(sample::WriteSampleInstallation(dir, options), "");
    if (editor) WriteFile(dir + "/KWEXTED.CFG", std::string(editor->begin(), editor->end()));
    return dir + "/KW.EXE";
  }

  static const dos::LocaleText& Utf8() {
    static const dos::LocaleText text = dos::LocaleText::ForCharset("UTF-8");
    return text;
  }

  static Outcome Kwinfo(const std::string& exe, const dos::LocaleText& text = Utf8()) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {exe};
    const int status = kwinfo::RunKwinfo(args, out, err, text);
    return {status, out.str(), err.str()};
  }

  // The report without its paths section: that one tells where the paths
  // lie on this machine, which differs between two installations of one
  // configuration in two folders.
  static std::string Configuration(const std::string& report) {
    const std::size_t at = report.find("\n" + std::string(kwinfo::kPathsHeading) + "\n");
    return at == std::string::npos ? report : report.substr(0, at);
  }

  static Outcome Kwset(std::vector<std::string_view> args, const std::string& input = "",
                       const dos::LocaleText& text = Utf8()) {
    std::istringstream in(input);
    std::ostringstream out, err;
    Io io{in, out, err, text, kNow, {}};
    const int status = RunKwset(args, io);
    return {status, out.str(), err.str()};
  }

  // Writes the settings to a file of the test and applies them.
  Outcome Apply(const std::string& settings, const std::string& exe, bool dry_run = false) {
    const std::string path = (root_ / "mine.conf").string();
    WriteFile(path, settings);
    if (dry_run) return Kwset({"--dry-run", path, exe});
    return Kwset({path, exe});
  }

  // Every file of the folder with its bytes.
  static std::map<std::string, std::string> Files(const std::string& exe) {
    std::map<std::string, std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(exe).parent_path())) {
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
    return files;
  }

  static std::int64_t ModifiedAt(const std::string& path) {
    std::error_code ec;
    return static_cast<std::int64_t>(
        std::filesystem::last_write_time(path, ec).time_since_epoch().count());
  }

  std::string SettingsPath() const { return (root_ / "mine.conf").string(); }

 private:
  ScratchDir root_holder_{ScratchDir::kStay};

 protected:
  const std::filesystem::path root_{root_holder_.path()};
};

}  // namespace kwset
