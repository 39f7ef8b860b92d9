#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/screen_layer.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/pc.h"
#include "tests/support/scratch_dir.h"

namespace keyboard::testing {

using Bytes = std::vector<std::uint8_t>;

// The reader executable the installer and save tests make: kBefore filler
// bytes, then the area (its id and length word, then the list at kListAt),
// with a help file of kHelpSize bytes beside it.
inline constexpr std::size_t kBefore = 3000;
inline constexpr std::ptrdiff_t kListAt = kBefore + 26 + 2;
inline constexpr std::size_t kHelpSize = 96400;

// A scripted PC with the keyboard installer's screen layer on it, the display
// taken over as it is while kwqinst runs.
struct Rig {
  explicit Rig(int video_mode = pc::kModeColour80, bool taken_over = true)
      : backend(25, video_mode), pc(backend), layer(pc) {
    if (taken_over) backend.TakeOver(pc.screen);
  }
  headless::HeadlessBackend backend;
  pc::Pc pc;
  ScreenLayer layer;
};

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Append(Bytes& bytes, std::string_view text) {
  for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
}

// `count` filler bytes that never form a letter of an id text.
inline Bytes Filler(std::size_t count, std::uint8_t value = 0xE5) { return Bytes(count, value); }

// A list entry: length byte, keys, code.
inline Bytes Entry(const Bytes& keys, std::uint8_t code) {
  Bytes e{static_cast<std::uint8_t>(keys.size())};
  e.insert(e.end(), keys.begin(), keys.end());
  e.push_back(code);
  return e;
}

// The bytes of a keyboard installation area: the id, the length word, the
// list entries, then zeros up to 2048 list bytes (or `list_bytes`).
inline Bytes KeyboardArea(std::uint16_t len, const std::vector<Bytes>& entries,
                          std::size_t list_bytes = 2048, std::uint8_t fill = 0) {
  Bytes area;
  Append(area, "KEYBOARD INSTALLATION AREA");
  area.push_back(static_cast<std::uint8_t>(len & 0xFF));
  area.push_back(static_cast<std::uint8_t>(len >> 8));
  std::size_t start = area.size();
  for (const Bytes& e : entries) area.insert(area.end(), e.begin(), e.end());
  if (area.size() - start < list_bytes) area.resize(start + list_bytes, fill);
  return area;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Runs the action, which must end the program, and returns its exit code
// (-1 when it did not end).
template <typename F>
int ExitCodeOf(F&& action) {
  try {
    action();
  } catch (const dos::ProgramExit& end) {
    return end.code;
  }
  return -1;
}

}  // namespace keyboard::testing
