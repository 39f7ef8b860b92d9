#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace keyboard {

// The order in which both key editors offer the commands: 238 screen
// positions, numbered from 1, each a command code or kSeparatorRow, a ruled
// line between two groups that cannot be edited.
inline constexpr std::size_t kDisplayPositions = 238;
inline constexpr std::uint8_t kSeparatorRow = 253;

namespace display_detail {

// A run of codes shown one after the other (first to last ascending), or the
// end of a group.
struct Run {
  std::uint8_t first;
  std::uint8_t last;
};
constexpr Run C(std::uint8_t code) { return {code, code}; }
inline constexpr Run kGroupEnd{kSeparatorRow, kSeparatorRow};

// clang-format off
inline constexpr Run kGroups[] = {
  {0, 15}, kGroupEnd,
  C(18), C(19), C(129), C(20), C(54), C(55), {72, 81}, {62, 71}, C(21), C(16), C(17), C(154),
      C(155), C(143), C(144), kGroupEnd,
  C(26), C(27), C(25), C(28), C(29), C(30), C(31), C(32), C(33), kGroupEnd,
  C(34), C(35), C(36), C(37), kGroupEnd,
  C(40), C(41), C(42), C(44), C(43), C(48), C(45), C(151), kGroupEnd,
  C(46), C(142), C(49), C(153), C(47), C(51), kGroupEnd,
  C(249), C(52), C(53), C(56), C(57), C(58), C(59), C(60), kGroupEnd,
  C(84), {94, 103}, {85, 93}, C(145), C(150), C(82), C(83), kGroupEnd,
  C(106), C(107), C(113), C(117), C(172), C(114), C(111), C(140), C(147), C(168), C(120),
      C(108), C(109), C(110), C(112), C(141), kGroupEnd,
  C(115), C(61), C(118), C(152), kGroupEnd,
  C(38), C(193), C(194), C(195), kGroupEnd,
  C(127), C(104), C(105), C(128), kGroupEnd,
  C(133), C(148), C(135), C(121), C(165), C(166), C(167), C(134), C(171), C(149), C(173),
      C(122), kGroupEnd,
  C(24), C(39), C(146), C(139), C(136), C(138), C(137), C(156), kGroupEnd,
  C(123), C(130), C(131), C(132), kGroupEnd,
  C(191), C(198), kGroupEnd,
  C(217), C(218), C(219), C(221), C(215), C(216), C(224), kGroupEnd,
  C(125), C(126), C(229), C(228), C(202), C(192), C(234), C(205), kGroupEnd,
  C(227), C(206), kGroupEnd,
  C(200), C(201), C(223), C(225), C(226), C(119), C(207), C(203), kGroupEnd,
  C(157), C(158), C(159), C(160), C(161), C(162), kGroupEnd,
  C(174), C(50), {175, 186}, C(188), C(189), C(190), kGroupEnd,
  C(251), C(252), C(22), C(23), C(116), C(124),
};
// clang-format on

constexpr std::size_t CountPositions() {
  std::size_t n = 0;
  for (const Run& run : kGroups) n += static_cast<std::size_t>(run.last - run.first + 1);
  return n;
}
static_assert(CountPositions() == kDisplayPositions);

constexpr std::array<std::uint8_t, kDisplayPositions> Expand() {
  std::array<std::uint8_t, kDisplayPositions> order{};
  std::size_t n = 0;
  for (const Run& run : kGroups) {
    for (int code = run.first; code <= run.last; ++code) {
      order[n++] = static_cast<std::uint8_t>(code);
    }
  }
  return order;
}

}  // namespace display_detail

// Index 0 is display position 1.
inline constexpr std::array<std::uint8_t, kDisplayPositions> kDisplayOrder =
    display_detail::Expand();

// The code shown at a display position (1 to 238).
constexpr std::uint8_t CodeAtPosition(int position) {
  return kDisplayOrder[static_cast<std::size_t>(position - 1)];
}

}  // namespace keyboard
