#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file.h"

namespace installer {

// The identifying texts of the two installation areas that kwqinst edits. The
// main one is spelled exactly so, "_82_" included.
inline constexpr std::string_view kMainAreaId = "MAIN INST_82_TION AREA";
inline constexpr std::string_view kScreenAreaId = "SCREEN INSTALLATION AREA";

// The search key of an area: its identifying text with a leading length byte.
std::string SearchKey(std::string_view id);

// Size of the blocks the backward search reads.
inline constexpr std::size_t kSearchBlock = 4096;

// Searches the file from its end towards its start, in blocks of 4096 bytes
// that overlap by the key's length, for an exact copy of `key`. The occurrence
// in the block nearest the end of the file wins (the first one within that
// block). Returns the file offset of the match; a failing seek or read counts
// as not found.
std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key);

// Which occurrence of a key counts when it occurs more than once.
enum class Pick {
  kNearestEndBlock,  // the one FindAreaBackward gives
  kFirstInFile,      // the first from the start of the file (the keyboard installer's search)
};

struct SweepKey {
  std::string_view bytes;
  Pick pick = Pick::kNearestEndBlock;
};

struct SweepResult {
  // The file offset of each key's occurrence, in the order of the keys.
  std::vector<std::optional<std::int64_t>> at;
  // A read failed before every key was decided; the undecided ones are absent.
  bool read_failed = false;
};

// How much of the file the sweep reads at a time, and the largest stretch it
// reads from its start to its end before it goes further back.
inline constexpr std::size_t kSweepPiece = std::size_t{128} << 10;
inline constexpr std::size_t kSweepChunk = std::size_t{256} << 20;

// Finds several keys while reading the file once: one sweep from the end
// towards the start in chunks, each read from its start to its end in
// pieces, so that the host's read-ahead serves it as it serves a forward
// read; each key gets exactly the occurrence its pick gives it on its own.
// The sweep stops after the chunk where the keys of kNearestEndBlock are
// decided; keys of kFirstInFile are then finished by a forward pass over the
// part not yet read. `piece` and `chunk` are for tests (at least one block;
// rounded up to whole pages).
SweepResult SweepForKeys(dos::File& file, std::span<const SweepKey> keys,
                         std::size_t piece = kSweepPiece, std::size_t chunk = kSweepChunk);

}  // namespace installer
