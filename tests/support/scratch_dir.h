#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/unique_dir.h"

// The tests' one scratch directory: new and empty, of a name no other test
// picks, removed with everything in it at the end. By default it is the
// current directory while it lives; ScratchDir(ScratchDir::kStay) leaves the
// current directory alone, and the test names its files with File().
class ScratchDir {
 public:
  enum Where { kEnter, kStay };

  explicit ScratchDir(Where where = kEnter) {
    path_ = MakeUniqueDirectory("qp-test.").string();
    if (where == kEnter) {
      old_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDir() {
    if (!old_.empty()) std::filesystem::current_path(old_);
    std::error_code ec;
    // Tests make files read-only; the directory itself must stay removable.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of a file in the directory.
  std::string File(std::string_view name) const {
    return (std::filesystem::path(path_) / name).string();
  }

  // Writes the bytes as the whole file, making its folders.
  static void Write(const std::string& name, std::string_view bytes) {
    std::filesystem::path p(name);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The names in the current directory.
  static std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The whole file ("" when it cannot be read).
  static std::string Read(const std::string& name) {
    std::ifstream in(std::filesystem::path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
  std::filesystem::path old_;
};
