#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace keyboard {

// The keystrokes that invoke a command, as the BIOS keyboard service delivers
// them: a key with a character is that byte, a key without one is 0x00 and its
// scan code. At most six bytes; empty means no key.
class KeySequence {
 public:
  static constexpr std::size_t kCapacity = 6;

  constexpr KeySequence() = default;
  // The first six bytes of `bytes`.
  constexpr explicit KeySequence(std::span<const std::uint8_t> bytes) {
    length_ = static_cast<std::uint8_t>(std::min(bytes.size(), kCapacity));
    std::copy_n(bytes.begin(), length_, bytes_.begin());
  }
  constexpr KeySequence(std::initializer_list<std::uint8_t> bytes)
      : KeySequence(std::span<const std::uint8_t>(bytes.begin(), bytes.size())) {}

  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  constexpr std::uint8_t back() const { return bytes_[length_ - 1]; }
  constexpr std::span<const std::uint8_t> bytes() const { return {bytes_.data(), length_}; }

  // Appends a byte; false (and nothing changed) when the sequence is full.
  constexpr bool Append(std::uint8_t byte) {
    if (length_ >= kCapacity) return false;
    bytes_[length_++] = byte;
    return true;
  }
  constexpr void RemoveLast() {
    if (length_ > 0) bytes_[--length_] = 0;
  }
  constexpr void Clear() { *this = KeySequence(); }

  constexpr bool operator==(const KeySequence& other) const {
    const auto mine = bytes();
    const auto theirs = other.bytes();
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
  }

 private:
  std::array<std::uint8_t, kCapacity> bytes_{};
  std::uint8_t length_ = 0;
};

}  // namespace keyboard
