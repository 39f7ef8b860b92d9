#include "keyboard/conflict_prompt.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "reader/conflict_check.h"

namespace keyboard {

namespace {

constexpr std::string_view kChecking = "Checking for conflicts....";
constexpr int kCounterColumn = 28;

std::string Counter(int count) {
  char text[12];
  std::snprintf(text, sizeof text, "%4d", count);
  return text;
}

}  // namespace

bool CheckConflicts(ScreenLayer& layer, CommandTable& table) {
  const std::uint8_t normal = layer.attributes().normal;
  layer.ClearToEndOfRow(1, 1, normal);
  layer.FastWrite(kChecking, 1, 1, normal);
  const bool passed = FindConflicts(
      table, [&](int code) { layer.FastWrite(Counter(code + 1), 1, kCounterColumn, normal); });
  layer.ClearToEndOfRow(1, 1, normal);
  return passed;
}

}  // namespace keyboard
