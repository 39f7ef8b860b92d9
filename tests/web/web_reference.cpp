// qp_web_reference DIR HELP_DIR SCREEN_JSON [KEY...]: the native run that the
// browser tests hold the page against. Makes kwsample's installation in DIR
// (as the page's "try it" does), runs kwqinst there on the headless backend
// with the keys given in the browser tests' names ("o", "ArrowDown",
// "Control+Enter", "F11"; "ScrollLock" switches the lock, "Click:ROW:COL" clicks a cell), and
// writes the screen the program showed when it last waited (or ended) as JSON: each row's text,
// each cell's attribute and the cursor. The files kwqinst wrote stay in DIR.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "installer/spine/kwqinst.h"
#include "platform/dos/code_page_437.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "programs/kwsample/kwsample_run.h"

namespace {

namespace k = pc::keys;

struct NamedKey {
  std::string_view name;
  pc::Key key;
};

constexpr NamedKey kNames[] = {
    {"ArrowUp", k::kUp},          {"ArrowDown", k::kDown}, {"ArrowLeft", k::kLeft},
    {"ArrowRight", k::kRight},    {"Home", k::kHome},      {"End", k::kEnd},
    {"PageUp", k::kPgUp},         {"PageDown", k::kPgDn},  {"Insert", k::kIns},
    {"Delete", k::kDel},          {"Enter", k::kEnter},    {"Control+Enter", k::kCtrlEnter},
    {"Escape", k::kEsc},          {"Tab", k::kTab},        {"Shift+Tab", k::kShiftTab},
    {"Backspace", k::kBackspace}, {"Space", k::kSpace},
};

std::optional<pc::Key> KeyNamed(std::string_view name) {
  for (const NamedKey& row : kNames) {
    if (row.name == name) return row.key;
  }
  for (auto [prefix, make] :
       {std::pair{std::string_view{"F"}, &k::F}, std::pair{std::string_view{"Shift+F"}, &k::ShiftF},
        std::pair{std::string_view{"Control+F"}, &k::CtrlF},
        std::pair{std::string_view{"Alt+F"}, &k::AltF}}) {
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) {
      const int n = std::atoi(std::string(name.substr(prefix.size())).c_str());
      if (n >= 1 && n <= 12) return make(n);
    }
  }
  if (name.size() == 9 && name.substr(0, 8) == "Control+") return k::CtrlKey(name[8]);
  if (name.size() == 5 && name.substr(0, 4) == "Alt+") return k::AltKey(name[4]);
  if (name.size() == 1) return k::CharKey(name[0]);
  return std::nullopt;
}

// The page's names of the cursor shapes (screen.js).
const char* ShapeName(pc::CursorShape shape) {
  switch (shape) {
    case pc::CursorShape::kHidden: return "hidden";
    case pc::CursorShape::kNormal: return "normal";
    case pc::CursorShape::kInsert: return "insert";
    case pc::CursorShape::kBlock: return "block";
  }
  return "normal";
}

std::string ScreenJson(const pc::Screen& screen) {
  std::string rows;
  std::string attrs;
  for (int row = 1; row <= screen.rows(); ++row) {
    rows += row == 1 ? "\"" : ",\n  \"";
    attrs += row == 1 ? "[" : ",\n  [";
    for (int col = 1; col <= screen.columns(); ++col) {
      const pc::Cell cell = screen.At(row, col);
      if (cell.ch == '"' || cell.ch == '\\') rows += '\\';
      rows += dos::Cp437ToUtf8(cell.ch);
      attrs += (col == 1 ? "" : ",") + std::to_string(cell.attr);
    }
    rows += "\"";
    attrs += "]";
  }
  return "{\"blink\": " + std::string(screen.blink() ? "true" : "false") +
         ",\n \"cursor\": {\"row\": " + std::to_string(screen.cursor_row()) +
         ", \"col\": " + std::to_string(screen.cursor_col()) + ", \"shape\": \"" +
         ShapeName(screen.cursor_shape()) + "\"},\n \"rows\": [\n  " + rows +
         "],\n \"attrs\": [\n  " + attrs + "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: qp_web_reference DIR HELP_DIR SCREEN_JSON [KEY...]\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::ostringstream quiet;
  if (sample::RunKwsample({dir}, quiet, std::cerr) != 0) return 1;
  headless::HeadlessBackend backend;
  bool scroll_lock = false;
  for (int i = 4; i < argc; ++i) {
    if (std::string_view(argv[i]) == "ScrollLock") {
      backend.ScrollLock(scroll_lock = !scroll_lock);
      continue;
    }
    int row = 0;
    int col = 0;
    if (std::sscanf(argv[i], "Click:%d:%d", &row, &col) == 2) {
      backend.Click(row, col);
      continue;
    }
    const std::optional<pc::Key> key = KeyNamed(argv[i]);
    if (!key) {
      std::cerr << "qp_web_reference: no key named " << argv[i] << "\n";
      return 2;
    }
    backend.Key(*key);
  }
  const std::string screen_file = std::filesystem::absolute(argv[3]).string();
  std::filesystem::current_path(dir);
  installer::KwqinstEnvironment env;
  env.places = {};
  env.help_places = {argv[2], ""};
  int status = 0;
  try {
    status = installer::RunKwqinst(backend, env);
  } catch (const headless::ScriptExhausted&) {
    // The screen the user would look at now is the one wanted.
  }
  if (backend.screens_at_waits().empty()) {
    std::cerr << "qp_web_reference: kwqinst never waited for a key\n";
    return 1;
  }
  std::ofstream(screen_file) << ScreenJson(backend.last_wait());
  return status;
}
