#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/scratch_dir.h"

// The targets that read files work in one scratch directory for the whole
// fuzzing run; it is the current directory from the first input on and goes
// when the fuzzer exits.
inline void EnterFuzzScratch() { static ScratchDir scratch; }

inline std::string AsString(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
