#include "tools/screenshots/screen_tour.h"

#include <unistd.h>

#include <ctime>
#include <exception>

#include "installer/spine/kwqinst.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "sample/sample_reader.h"

namespace screenshots {
namespace {

namespace k = pc::keys;

// The scripted backend, which also keeps the screen at chosen waits.
class TourBackend : public headless::HeadlessBackend {
 public:
  // The screen of the next wait for a key, once every key scripted so far
  // has been used, becomes the shot `name`.
  TourBackend& Shoot(const std::string& name) {
    Then([this, name] { pending_ = name; });
    return *this;
  }

  pc::Key WaitKey(const pc::Screen& screen) override {
    pc::Key key = HeadlessBackend::WaitKey(screen);
    if (!pending_.empty()) {
      shots_.push_back({pending_, screen});
      pending_.clear();
    }
    return key;
  }

  std::vector<Shot>& shots() { return shots_; }

 private:
  std::string pending_;
  std::vector<Shot> shots_;
};

// Thursday 31 December 2026, noon UTC: whatever shows a date shows this one.
constexpr std::time_t kTourClock = 1798718400;

constexpr const char* kNames[] = {"main-menu", "help", "options", "colors", "keyboard"};

// Restores the current directory when the tour ends, however it ends.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) old_ = buffer;
    ok_ = ::chdir(dir.c_str()) == 0;
  }
  ~InDirectory() {
    if (!old_.empty() && ::chdir(old_.c_str()) != 0) {
      // Nothing better to do: the tour's results are already made.
    }
  }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

}  // namespace

std::vector<Shot> TakeTour(const std::string& work_dir, const std::string& help_dir,
                           std::string& problem) {
  InDirectory here(work_dir);
  if (!here.ok()) {
    problem = "cannot enter " + work_dir;
    return {};
  }
  if (std::string error = sample::WriteSampleInstallation(".", {}); !error.empty()) {
    problem = error;
    return {};
  }

  TourBackend backend;
  backend.Shoot("main-menu").Key(k::F(1));
  backend.Shoot("help").Key(k::kEsc).Type("o");
  backend.Shoot("options").Key(k::kEsc).Type("c");
  backend.Shoot("colors").Key(k::kEsc).Type("k").Key(k::kEnter);
  // Enter passed over the fast entry to the full list; Q leaves it unwritten.
  backend.Shoot("keyboard").Key(k::kEsc).Type("q").Type("q");

  installer::KwqinstEnvironment env;
  env.places = {};
  env.drive_sources = {};
  env.now = [] { return kTourClock; };
  env.help_places = {help_dir, ""};
  int status = -1;
  try {
    status = installer::RunKwqinst(backend, env);
  } catch (const std::exception& e) {
    problem = std::string("kwqinst did not follow the tour: ") + e.what();
    return {};
  }
  std::vector<Shot> shots = std::move(backend.shots());
  bool all_shot = shots.size() == std::size(kNames);
  for (std::size_t i = 0; all_shot && i < shots.size(); ++i) all_shot = shots[i].name == kNames[i];
  if (status != 0 || backend.pending() != 0 || !all_shot) {
    problem = "kwqinst did not follow the tour (exit status " + std::to_string(status) + ", " +
              std::to_string(shots.size()) + " screens, " + std::to_string(backend.pending()) +
              " steps left)";
    return {};
  }
  return shots;
}

}  // namespace screenshots
