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

inline constexpr std::uint16_t kMonochromeSegment = 0xB000;
inline constexpr std::uint16_t kColourSegment = 0xB800;

// What the start-up decides from the display: where video memory lies, whether
// each cell has to wait for a retrace (a plain CGA only), and the attributes.
struct ScreenSetup {
  std::uint16_t video_segment;
  bool retrace_wait;
  AttributeSet attributes;
  bool operator==(const ScreenSetup&) const = default;
};

// The decision as a function of the BIOS video mode and of whether the adapter
// answers the EGA information request.
ScreenSetup DecideScreenSetup(int video_mode, bool ega_answers);

// Every display this program meets is a VGA-class terminal, which answers the
// EGA request, so the retrace wait is never needed here.
inline constexpr bool kEgaAnswers = true;

// The keyboard installer's own screen layer: direct writes into the text
// screen in its attribute roles, and the console's text attribute. It is set
// up once when kwqinst starts (after the switch to 80 columns) and lives until
// the program ends.
class ScreenLayer {
 public:
  explicit ScreenLayer(pc::Pc& pc, bool ega_answers = kEgaAnswers);
  ScreenLayer(const ScreenLayer&) = delete;
  ScreenLayer& operator=(const ScreenLayer&) = delete;

  pc::Pc& pc() { return pc_; }
  const ScreenSetup& setup() const { return setup_; }
  const AttributeSet& attributes() const { return setup_.attributes; }
  std::uint16_t video_segment() const { return setup_.video_segment; }
  bool retrace_wait() const { return setup_.retrace_wait; }
  std::uint8_t start_attribute() const { return start_attribute_; }

  // Writes the text in the attribute from (row, column) on, running into the
  // next rows when it is longer than the rest of the row. The cursor stays.
  void FastWrite(std::string_view text, int row, int column, std::uint8_t attr);
  // Blanks from the column to the end of the row.
  void ClearToEndOfRow(int column, int row, std::uint8_t attr);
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
  ScreenSetup setup_;
  std::uint8_t start_attribute_;
};

}  // namespace keyboard
