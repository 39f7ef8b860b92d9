// kwscreens: draws kwqinst's screens as SVG pictures for the documentation,
// or checks that the pictures there are still what the program draws.
//
//   kwscreens HELP_DIR OUT_DIR          writes OUT_DIR/<screen>.svg
//   kwscreens --check HELP_DIR DIR      status 1 when a picture in DIR is stale

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "tools/screenshots/screen_svg.h"
#include "tools/screenshots/screen_tour.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder for the tour's sample installation, removed at the end.
class WorkDir {
 public:
  WorkDir() {
    std::string pattern = (fs::temp_directory_path() / "kwscreens.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~WorkDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int Usage() {
  std::cerr << "usage: kwscreens HELP_DIR OUT_DIR\n"
               "       kwscreens --check HELP_DIR DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string_view(argv[1]) == "--check";
  if (argc != 3 && !check) return Usage();
  const std::string help_dir = argv[check ? 2 : 1];
  const fs::path out_dir = argv[check ? 3 : 2];

  WorkDir work;
  if (work.path().empty()) {
    std::cerr << "kwscreens: cannot make a scratch folder\n";
    return 1;
  }
  std::string problem;
  const std::vector<screenshots::Shot> shots = screenshots::TakeTour(
      fs::absolute(work.path()).string(), fs::absolute(help_dir).string(), problem);
  if (!problem.empty()) {
    std::cerr << "kwscreens: " << problem << "\n";
    return 1;
  }

  int stale = 0;
  std::error_code ec;
  if (!check) fs::create_directories(out_dir, ec);
  for (const screenshots::Shot& shot : shots) {
    const fs::path file = out_dir / (shot.name + ".svg");
    const std::string svg = screenshots::ScreenToSvg(shot.screen);
    if (check) {
      if (ReadWhole(file) != svg) {
        std::cerr << "kwscreens: " << file.string()
                  << " is not what kwqinst draws now; make it again with ./dev screens\n";
        ++stale;
      }
      continue;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << svg;
    out.close();
    if (!out) {
      std::cerr << "kwscreens: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return stale == 0 ? 0 : 1;
}
