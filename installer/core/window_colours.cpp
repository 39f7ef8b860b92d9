/*
 * Chooses between two fixed attribute sets by asking the screen whether it has colour; the high
 * digit is the background, the low one the text.
 */
#include "installer/core/window_colours.h"

namespace installer {

toolkit::Palette InstallerPalette(const pc::Screen& screen) {
  if (screen.IsColour()) {
    return {.frame = 0x1F,
            .body = 0x1F,
            .title = 0x1E,
            .select = 0x70,
            .disabled = 0x17,
            .hot = 0x1E,
            .field = 0x1E};
  }
  return {.frame = 0x0F,
          .body = 0x07,
          .title = 0x0F,
          .select = 0x70,
          .disabled = 0x07,
          .hot = 0x0F,
          .field = 0x0F};
}

}  // namespace installer
