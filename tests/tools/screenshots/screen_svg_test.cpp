/*
 * Turns small screens into SVG text and looks for the exact elements expected in it. A cell is 10
 * by 20 units and screen positions count from 1, so column c starts at x = (c - 1) * 10 and row r
 * at y = (r - 1) * 20. Backgrounds come out as rectangles and characters as text runs, and the
 * tests count both to catch extra elements as well as missing ones.
 */
#include "tools/screenshots/screen_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace screenshots {
namespace {

// The screen with its cursor hidden, so that only what a case puts shows.
pc::Screen Blank(int mode = pc::kModeColour80) {
  pc::Screen screen(25, mode);
  screen.Fill(screen.Whole(), ' ', 0x07);
  screen.SetCursorShape(pc::CursorShape::kHidden);
  return screen;
}

// Counts the places where piece begins. "<text" matches neither the closing tag nor the textLength
// attribute, so it gives the number of text elements.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

TEST(ScreenSvg, TheWholeScreenOnABlackPicture) {
  const std::string svg = ScreenToSvg(Blank());
  EXPECT_TRUE(
      svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "
                      "height=\"500\" viewBox=\"0 0 800 500\""))
      << svg;
  EXPECT_NE(svg.find("monospace"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"500\" fill=\"#000000\"/>"),
            std::string::npos);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // Nothing but blanks: no text and no other rectangle.
  EXPECT_EQ(Count(svg, "<text"), 0);
  // The one rectangle is the black picture itself. A visible cursor would add another, which is
  // why Blank hides it.
  EXPECT_EQ(Count(svg, "<rect"), 1);
}

TEST(ScreenSvg, RunsOfOneColourAtTheirColumns) {
  pc::Screen screen = Blank();
  // Ten cells from column 3 to 12, so the background starts at x = 20. The x in column 13 has the
  // same background and lengthens the block to 11 cells, 110 units. Without the outer blanks the
  // text starts in column 5, at x = 40, and is 6 cells or 60 units long.
  screen.Write(2, 3, "  Hi \xCD&<  ", 0x1E);  // yellow on blue
  screen.Write(2, 13, "x", 0x1F);             // white on the same blue
  // Blanks on blue need a background but no text, so the count of text elements stays at 1. The
  // row is 10 cells wide and the one above 11, so they cannot share a rectangle.
  screen.Write(3, 3, "          ", 0x1E);
  const std::string svg = ScreenToSvg(screen);
  // One background block over both rows and the white x: the runs of blue.
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"20\" width=\"110\" height=\"20\" fill=\"#0000AA\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"40\" width=\"100\" height=\"20\" fill=\"#0000AA\"/>"),
            std::string::npos)
      << svg;
  // The text without its outer blanks, escaped, in UTF-8.
  EXPECT_NE(svg.find("<text y=\"36\"><tspan x=\"40\" textLength=\"60\" fill=\"#FFFF55\">Hi "
                     "\u2550&amp;&lt;</tspan><tspan x=\"120\" textLength=\"10\" "
                     "fill=\"#FFFFFF\">x</tspan></text>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(Count(svg, "<text"), 1);
}

TEST(ScreenSvg, RowsThatRepeatABlockShareOneRectangle) {
  pc::Screen screen = Blank();
  // The order is left, top, right, bottom, both ends included: columns 11 to 30 give x = 100 and
  // width 200, rows 5 to 9 give y = 80 and height 100.
  screen.Fill({11, 5, 30, 9}, ' ', 0x30);
  const std::string svg = ScreenToSvg(screen);
  EXPECT_NE(svg.find("<rect x=\"100\" y=\"80\" width=\"200\" height=\"100\" fill=\"#00AAAA\"/>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(Count(svg, "<rect"), 2);
}

TEST(ScreenSvg, TheBlinkBitSteadyOrAsABrightBackground) {
  const struct {
    bool blink;
    const char* background;
  } cases[] = {{true, "#0000AA"}, {false, "#5555FF"}};
  for (const auto& c : cases) {
    pc::Screen screen = Blank();
    screen.SetBlink(c.blink);
    // 0x9E is bit 7, background 1 and foreground 14. With blinking on, bit 7 leaves the background
    // plain blue; with it off, the bit joins the background, making colour 9, bright blue. The
    // yellow letter is the same in both.
    screen.Put(1, 1, 'B', 0x9E);
    const std::string svg = ScreenToSvg(screen);
    EXPECT_NE(svg.find("width=\"10\" height=\"20\" fill=\"" + std::string(c.background) + "\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("fill=\"#FFFF55\">B</tspan>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<animate"), std::string::npos);
  }
}

TEST(ScreenSvg, TheMonochromeModeAsTheAdapterShowsIt) {
  pc::Screen screen = Blank(pc::kModeMono);
  // Here attributes select a look rather than colours: 0x70 is reverse, 0x0F bright, 0x01
  // underlined and 0x00 invisible.
  screen.Write(1, 1, "rev", 0x70);
  screen.Write(1, 5, "bold", 0x0F);
  screen.Write(1, 10, "under", 0x01);
  screen.Write(1, 16, "hidden", 0x00);
  screen.Write(1, 23, "blue", 0x1E);  // a colour background shows as black
  const std::string svg = ScreenToSvg(screen);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"30\" height=\"20\" fill=\"#AAAAAA\"/>"),
            std::string::npos)
      << svg;
  for (const char* run :
       {"fill=\"#000000\">rev<", "fill=\"#FFFFFF\">bold<",
        "fill=\"#AAAAAA\" text-decoration=\"underline\">under<", "fill=\"#FFFFFF\">blue<"}) {
    EXPECT_NE(svg.find(run), std::string::npos) << run << "\n" << svg;
  }
  EXPECT_EQ(svg.find("hidden"), std::string::npos);
  // The picture and the block behind "rev"; 0x1E must not add a third.
  EXPECT_EQ(Count(svg, "<rect"), 2);
}

TEST(ScreenSvg, TheCursorInItsShape) {
  // Row 2 covers y = 20 to 40. All three shapes end at 40 and differ in height: 3 units, the lower
  // half, or the full cell.
  const struct {
    pc::CursorShape shape;
    const char* rect;
  } cases[] = {
      {pc::CursorShape::kNormal, "<rect x=\"20\" y=\"37\" width=\"10\" height=\"3\""},
      {pc::CursorShape::kInsert, "<rect x=\"20\" y=\"30\" width=\"10\" height=\"10\""},
      {pc::CursorShape::kBlock, "<rect x=\"20\" y=\"20\" width=\"10\" height=\"20\""},
  };
  for (const auto& c : cases) {
    pc::Screen screen = Blank();
    screen.Put(2, 3, 'c', 0x0E);
    screen.SetCursor(2, 3);
    screen.SetCursorShape(c.shape);
    const std::string svg = ScreenToSvg(screen);
    // The cursor takes the foreground of the cell it is on, here yellow from 0x0E.
    EXPECT_NE(svg.find(std::string(c.rect) + " fill=\"#FFFF55\"/>"), std::string::npos) << svg;
  }
}

}  // namespace
}  // namespace screenshots
