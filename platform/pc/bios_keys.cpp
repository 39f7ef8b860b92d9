/*
 * Looks up PC scan codes for ASCII characters on a US keyboard by searching four rows of keys
 * whose codes run consecutively. The Alt lookup handles the digit row itself and leaves other
 * characters to the plain lookup.
 */
#include "platform/pc/bios_keys.h"

#include <string_view>

namespace pc::keys {
namespace {

// Rows of the US keyboard with the scan code of their first key.
struct KeyRow {
  std::uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};

constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

}  // namespace

std::uint8_t ScanCodeOf(char c) {
  if (c == ' ') return 0x39;
  if (c == '\r') return 0x1C;
  if (c == '\t') return 0x0F;
  if (c == 8) return 0x0E;
  if (c == 27) return 0x01;
  // Control characters become their letter, so 8, 9 and 13 must be tested first. For example, 3
  // becomes 'c', index 3 in the row from 0x2B, giving 0x2E.
  if (c > 0 && c < 27) c = static_cast<char>(c + 'a' - 1);
  for (const KeyRow& row : kRows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      if (row.plain[i] == c || row.shifted[i] == c) {
        return static_cast<std::uint8_t>(row.first_scan + i);
      }
    }
  }
  return 0;
}

std::uint8_t AltScanCodeOf(char c) {
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x78 + (c - '1'));
  if (c == '0') return 0x81;
  if (c == '-') return 0x82;
  if (c == '=') return 0x83;
  return ScanCodeOf(c);
}

}  // namespace pc::keys
