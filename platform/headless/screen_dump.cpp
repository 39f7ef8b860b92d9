/*
 * Turns parts of a screen into strings that can be compared or printed. RowCp437 collects the raw
 * characters; Row converts them to UTF-8 for reading, while RowContains and FindRow search them
 * unconverted, so their search text must be CP437 too. Rows and columns count from 1.
 */
#include "platform/headless/screen_dump.h"

#include <cstdio>

#include "platform/dos/code_page_437.h"

namespace headless {

namespace {
std::string RowCp437(const pc::Screen& screen, int row, int col, int count) {
  std::string out;
  // Stops at the right edge, so a run reaching past it comes out shorter than `count`.
  for (int c = col; c < col + count && c <= screen.columns(); ++c) {
    out += static_cast<char>(screen.At(row, c).ch);
  }
  return out;
}
}  // namespace

std::string Row(const pc::Screen& screen, int row, int col, int count) {
  return dos::Cp437StringToUtf8(RowCp437(screen, row, col, count));
}

std::string Rows(const pc::Screen& screen, int from, int to, int col, int count) {
  std::string out;
  for (int r = from; r <= to; ++r) {
    if (r > from) out += '\n';
    out += Row(screen, r, col, count);
  }
  return out;
}

std::string TrimmedRow(const pc::Screen& screen, int row) {
  // Trimming after the conversion is sound, since a 0x20 byte is never part of a longer UTF-8
  // sequence.
  std::string text = Row(screen, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Attributes(const pc::Screen& screen, int row, int col, int count) {
  std::string out;
  for (int c = col; c < col + count; ++c) {
    // Two hex digits and the terminator: 0x07 prints as "07".
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", screen.At(row, c).attr);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

bool RowContains(const pc::Screen& screen, int row, const std::string& cp437_text) {
  // The search stays within one row; text that wraps onto the next is not found.
  return RowCp437(screen, row, 1, screen.columns()).find(cp437_text) != std::string::npos;
}

int FindRow(const pc::Screen& screen, const std::string& cp437_text) {
  for (int r = 1; r <= screen.rows(); ++r) {
    if (RowContains(screen, r, cp437_text)) return r;
  }
  return 0;
}

}  // namespace headless
