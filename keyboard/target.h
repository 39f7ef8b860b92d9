#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keyboard/screen_layer.h"
#include "platform/dos/file.h"
#include "reader/area_search.h"

namespace keyboard {

// Opens the file under its whole name for reading and writing; true when it
// is then open.
bool CanOpen(std::string_view name, dos::File& file);

// The executable the keyboard installer works on, through its own handle:
// OpenTarget, any number of FindArea and WriteAt, CloseTarget. Every failure
// that is not reported by a result ends the program through FatalExit.
class Target {
 public:
  explicit Target(ScreenLayer& layer) : layer_(layer) {}
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Clears the screen in the frame attribute, shows the banner on row 2 (the
  // name cut to 64 characters there) and opens the file under its whole name;
  // a file that cannot be opened for writing is fatal.
  void OpenTarget(std::string_view name, std::string_view version);

  // The file offset just after the first occurrence of the id's characters,
  // with the destination's size of bytes from there copied into it; 0 when
  // the text is absent (the destination is then untouched).
  std::int64_t FindArea(std::string_view id, std::span<std::uint8_t> destination);

  // Writes the bytes at the position; true when all of them were written.
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> source);

  // False when the name now leads to another file than the one opened (the
  // executable was moved away and a new one put in its place).
  bool StillAtItsName() const { return file_.StillAtItsName(); }

  // Closes the file and resets the screen.
  void CloseTarget();

  const std::string& name() const { return name_; }
  // The open executable, for a save that writes it with other files.
  dos::File& file() { return file_; }
  ScreenLayer& layer() { return layer_; }
  const AreaSearch& search() const { return search_; }

 private:
  ScreenLayer& layer_;
  std::string name_;
  dos::File file_;
  AreaSearch search_;
};

}  // namespace keyboard
