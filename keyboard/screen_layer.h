#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc.h"

namespace keyboard {

// The five text attributes the keyboard installer draws with.
struct AttributeSet {
  std::uint8_t normal;    // plain cells, row-1 messages, the mode indicator
  std::uint8_t frame;     // header, key lines, rules, command names
  std::uint8_t changed;   // cells whose changed mark is set
  std::uint8_t editing;   // the cell being captured
  std::uint8_t conflict;  // cells whose conflict mark is set
  bool operator==(const AttributeSet&) const = default;
};

inline constexpr AttributeSet kMonochromeAttributes{0x07, 0x0F, 0x0F, 0x70, 0x70};
inline constexpr AttributeSet kColourAttributes{0x17, 0x1F, 0x1E, 0x2E, 0x4F};

// The attributes for the BIOS video mode: the colour set in the 80-column
// colour text mode, the monochrome one in every other.
AttributeSet AttributesForMode(int video_mode);

// The keyboard installer's own screen layer: direct writes into the text
// screen in its attribute roles, and the console's text attribute. It is set
// up once when kwqinst starts (after the switch to 80 columns) and lives until
// the program ends.
class ScreenLayer {
 public:
  explicit ScreenLayer(pc::Pc& pc);
  ScreenLayer(const ScreenLayer&) = delete;
  ScreenLayer& operator=(const ScreenLayer&) = delete;

  pc::Pc& pc() { return pc_; }
  const AttributeSet& attributes() const { return attributes_; }
  std::uint8_t start_attribute() const { return start_attribute_; }

  // Writes the text in the attribute from (row, column) on, running into the
  // next rows when it is longer than the rest of the row. The cursor stays.
  void FastWrite(std::string_view text, int row, int column, std::uint8_t attr);
  // Blanks from (row, column) to the end of the row.
  void ClearToEndOfRow(int row, int column, std::uint8_t attr);
  // Clears the row and writes the text (cut to 80) centred on it.
  void WriteCentredRow(int row, std::uint8_t attr, std::string_view text);

  // The console's text attribute (low four bits foreground, next four background).
  void SetConsoleColour(std::uint8_t attr);
  // Clears the console's window with blanks in its text attribute and puts the
  // cursor at its top left.
  void ClearScreen();
  // The console's attribute as it was when the program started, and a clear screen.
  void ResetScreen();

 private:
  pc::Pc& pc_;
  AttributeSet attributes_;
  std::uint8_t start_attribute_;
};

}  // namespace keyboard
