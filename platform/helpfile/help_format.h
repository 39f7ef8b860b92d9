#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The layout of KWQINST.HLP, shared by the help compiler that writes it and
// the reader that checks it. docs/help-format.md describes it in full.
namespace toolkit::help_format {

// "QPHELP", an end-of-file byte so that typing the file stops there, and the
// format version.
inline constexpr std::array<std::uint8_t, 8> kSignature{'Q', 'P', 'H', 'E', 'L', 'P', 0x1A, 0x01};

inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kTopicCountAt = 8;   // 16 bits
inline constexpr std::size_t kFileLengthAt = 10;  // 32 bits
inline constexpr std::size_t kIndexEntrySize = 12;
inline constexpr std::size_t kEntryTopicAt = 0;   // 16 bits
inline constexpr std::size_t kEntryFlagsAt = 2;   // 16 bits
inline constexpr std::size_t kEntryOffsetAt = 4;  // 32 bits
inline constexpr std::size_t kEntryLengthAt = 8;  // 32 bits
inline constexpr std::uint16_t kFlagListed = 0x0001;
inline constexpr std::size_t kCrossRefSize = 6;

// The widest title the topic index window can show.
inline constexpr int kMaxTitleLength = 56;
// The text area of the help window.
inline constexpr int kTextWidth = 60;
inline constexpr int kTextRows = 9;

// Bytes with a meaning inside topic text.
inline constexpr std::uint8_t kEmphasisOn = 0x01;
inline constexpr std::uint8_t kKeyOn = 0x02;
inline constexpr std::uint8_t kNormal = 0x03;
inline constexpr std::uint8_t kLineBreak = 0x0A;
inline constexpr std::uint8_t kHardBlank = 0xFF;

constexpr bool IsAttributeSwitch(std::uint8_t byte) {
  return byte == kEmphasisOn || byte == kKeyOn || byte == kNormal;
}

}  // namespace toolkit::help_format
