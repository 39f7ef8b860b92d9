#include "reader/find_area.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/key_scan.h"
#include "platform/dos/page_buffer.h"

namespace installer {

using dos::KeyScanner;
using dos::Occurrences;

std::string SearchKey(std::string_view id) {
  std::string key(1, static_cast<char>(id.size()));
  key += id;
  return key;
}

namespace {

constexpr auto kBlock = static_cast<std::int64_t>(kSearchBlock);
constexpr auto kPage = static_cast<std::int64_t>(dos::kPageSize);
constexpr std::int64_t kFirstChunkPieces = 16;
constexpr std::int64_t kChunkGrowth = 8;
// A stream's first two reads are of one page each. Away from the file's
// start the first is taken for a read at random and read alone; the second
// starts the read-ahead from four single pages, and it reaches 2 MiB pages
// 4 MiB into the stream. A first read of a whole piece instead starts it
// from 128 single pages or more, and it reaches them 16 MiB in (Linux 7.3,
// 8 MiB of read-ahead). A 64 MiB file read cold by the sweep then keeps 27
// of its 2 MiB pages, against 15 (and 17 after a cold `cat`), and the cold
// sweep is 12% faster.
constexpr std::int64_t kStreamStart = 2 * kPage;

std::int64_t PageStart(std::int64_t offset) { return offset / kPage * kPage; }
std::size_t RoundUpToPage(std::int64_t n) {
  return dos::RoundUpToPage(static_cast<std::size_t>(n));
}

// The start of the block nearest the end of the file that holds the whole
// key when it starts at `at`. The blocks start at size - 4096 and each lies
// 4096 - k bytes before the one after it; the first starts at 0.
std::int64_t BlockStartFor(std::int64_t at, std::int64_t size, std::int64_t k) {
  const std::int64_t step = kBlock - k;
  std::int64_t p = size > kBlock ? size - kBlock : 0;
  if (at >= p) return p;
  p -= (p - at + step - 1) / step * step;
  return p < 0 ? 0 : p;
}

std::optional<std::size_t> FirstIn(const char* bytes, std::size_t n, std::string_view key) {
  std::size_t i = std::string_view(bytes, n).find(key);
  if (i == std::string_view::npos) return std::nullopt;
  return i;
}

struct KeyState {
  std::string_view bytes;
  Pick pick = Pick::kNearestEndBlock;
  bool decided = false;
  std::optional<std::int64_t> at;
  // kNearestEndBlock, last occurrence seen but its block reaching into the
  // chunk before: the first occurrence from `block_start` on is wanted, and
  // it is `fallback` unless one starts before the chunk that was read.
  bool waiting = false;
  std::int64_t block_start = 0;
  std::int64_t fallback = 0;
  // kFirstInFile: the earliest occurrence seen in the backward sweep.
  std::optional<std::int64_t> earliest;

  // What the chunk being read has shown so far. kNearestEndBlock: its last
  // occurrence and the place that occurrence gives (or, when its block
  // reaches back past the chunk, that block's start and the chunk's first
  // occurrence). kFirstInFile: the chunk's first occurrence.
  std::optional<std::int64_t> chunk_last;
  std::optional<std::int64_t> chunk_first;
  std::optional<std::int64_t> chunk_answer;
  std::int64_t chunk_block_start = 0;

  std::int64_t size() const { return static_cast<std::int64_t>(bytes.size()); }
  void Decide(std::optional<std::int64_t> offset) {
    decided = true;
    waiting = false;
    at = offset;
  }
};

// The sweep walks the file from its end towards its start in chunks, and
// reads each chunk from its start to its end in pieces, each looked at as
// it arrives. The kernel reads ahead only along a forward stream, and only
// then keeps the file in large pages: a file read backwards piece by piece
// comes in single pages and one wait at a time, and stays slower to read
// for every program afterwards. Each chunk starts a stream of its own,
// whose read-ahead starts from single pages, as many as the stream's first
// read asks for, and grows to large ones: hence few chunks, and a start of
// one page (kStreamStart). The first chunk is small, so that areas near the
// end cost little; the next ones grow eightfold up to `chunk` (a 512 MiB
// file takes five chunks, against twelve growing fourfold up to 64 MiB: its
// cold read is 3-4% faster, and a read of it after that 2-5% faster).
class Sweep {
 public:
  Sweep(dos::File& file, std::span<const SweepKey> keys, std::size_t piece, std::size_t chunk)
      : file_(file), size_(file.Size()), keys_(keys.size()) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      KeyState& s = keys_[i];
      s.bytes = keys[i].bytes;
      s.pick = keys[i].pick;
      const bool usable =
          size_ >= 0 && !s.bytes.empty() && (s.pick == Pick::kFirstInFile || s.size() < kBlock);
      if (!usable) s.Decide(std::nullopt);
      longest_ = std::max(longest_, s.size());
    }
    piece_ = static_cast<std::int64_t>(dos::RoundUpToPage(
        std::max({piece, kSearchBlock, 2 * static_cast<std::size_t>(longest_)})));
    chunk_ = std::max(piece_, static_cast<std::int64_t>(dos::RoundUpToPage(chunk)));
    // Bytes before a piece kept in front of it: the key's tail that the last
    // piece could not hold whole, and one block back for the first occurrence
    // in the block that holds a key.
    carry_ = kBlock + 2 * longest_;
  }

  SweepResult Run() {
    SweepResult result;
    if (Undecided(Pick::kNearestEndBlock) || Undecided(Pick::kFirstInFile)) {
      buffer_ = dos::PageBuffer(static_cast<std::size_t>(
          static_cast<std::int64_t>(RoundUpToPage(carry_)) + piece_ + longest_));
      bool ok = Backward() && Forward();
      result.read_failed = !ok;
    }
    for (const KeyState& s : keys_) result.at.push_back(s.decided ? s.at : std::nullopt);
    return result;
  }

 private:
  bool Undecided(Pick pick) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [pick](const KeyState& s) { return !s.decided && s.pick == pick; });
  }

  // Reads the n file bytes at `from` to `to` in the buffer; false when they
  // cannot all be read.
  bool ReadAt(std::int64_t from, char* to, std::size_t n) {
    dos::Error error = dos::Error::kNone;
    return file_.Seek(from) == dos::Error::kNone && file_.Read(to, n, &error) == n &&
           error == dos::Error::kNone;
  }

  // Scans the n bytes at `bytes` for the undecided keys (only those of
  // kFirstInFile with `only_first`) that start before `starts_before`:
  // found_[j] tells where keys_[active_[j]] occurs.
  void Scan(const char* bytes, std::int64_t n, std::int64_t starts_before, bool only_first) {
    // The scanner is made again only when the keys it looks for change,
    // which happens a few times in a sweep of thousands of pieces: active_
    // lists the keys it was made for.
    auto wanted = [&](std::size_t i) {
      return !keys_[i].decided && (!only_first || keys_[i].pick == Pick::kFirstInFile);
    };
    std::size_t j = 0;
    bool same = true;
    for (std::size_t i = 0; same && i < keys_.size(); ++i) {
      if (wanted(i)) same = j < active_.size() && active_[j++] == i;
    }
    if (!same || j != active_.size()) {
      active_.clear();
      std::vector<std::string_view> texts;
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!wanted(i)) continue;
        active_.push_back(i);
        texts.push_back(keys_[i].bytes);
      }
      scanner_ = KeyScanner(texts);
      found_.assign(active_.size(), Occurrences{});
    }
    scanner_.Scan(bytes, static_cast<std::size_t>(n), static_cast<std::size_t>(starts_before),
                  found_);
  }

  // The first occurrence of the key in the file bytes [from, to), which the
  // buffer holds from `base` on.
  std::optional<std::int64_t> FirstBetween(const KeyState& s, std::int64_t from, std::int64_t to,
                                           std::int64_t base) const {
    if (to - from < s.size()) return std::nullopt;
    auto hit =
        FirstIn(buffer_.data() + (from - base), static_cast<std::size_t>(to - from), s.bytes);
    if (!hit) return std::nullopt;
    return from + static_cast<std::int64_t>(*hit);
  }

  // Reads the file bytes [from, to) front to back in pieces and hands each
  // stretch of starts [scanned, starts_before) that lies wholly in what was
  // read to `look`, as `look(bytes, scanned, n, starts_before, base,
  // read_to)`: the n bytes at `bytes` start at `scanned`, and the buffer
  // holds the file byte x at buffer_.data() + (x - base) for x from at least
  // carry_ bytes before the piece (or `from`) up to read_to. The starts end
  // at `starts_end`. Each piece is read to the same place, on a page
  // boundary (the kernel copies to one much faster), the tail of the last
  // one kept just before it. Stops when `look` returns false; false when a
  // read fails.
  template <class Look>
  bool ReadForward(std::int64_t from, std::int64_t to, std::int64_t starts_end, Look look) {
    const std::int64_t room = static_cast<std::int64_t>(RoundUpToPage(carry_));
    std::int64_t base = from - room;
    std::int64_t valid = from;
    std::int64_t read_to = from;
    std::int64_t scanned = from;
    while (read_to < to) {
      const std::int64_t keep = std::min(read_to - valid, carry_);
      const std::int64_t next_base = read_to - room;
      if (keep > 0 && next_base != base) {
        std::memmove(buffer_.data() + (read_to - keep - next_base),
                     buffer_.data() + (read_to - keep - base), static_cast<std::size_t>(keep));
      }
      base = next_base;
      valid = read_to - keep;
      const std::int64_t n = std::min(read_to - from < kStreamStart ? kPage : piece_, to - read_to);
      if (!ReadAt(read_to, buffer_.data() + room, static_cast<std::size_t>(n))) return false;
      read_to += n;
      // A key lies wholly in what was read when it starts this far from its end.
      const std::int64_t starts_before = read_to == to ? starts_end : read_to - longest_ + 1;
      if (starts_before > scanned) {
        if (!look(buffer_.data() + (scanned - base), scanned, read_to - scanned, starts_before,
                  base, read_to)) {
          return true;
        }
        scanned = starts_before;
      }
    }
    return true;
  }

  // Reads the chunk whose starts are [from, low_) piece by piece from its
  // start, and decides what it shows.
  bool Chunk(std::int64_t from) {
    const std::int64_t to = std::min(size_, low_ + longest_ - 1);
    for (KeyState& s : keys_) {
      s.chunk_last = s.chunk_first = s.chunk_answer = std::nullopt;
    }
    const bool ok =
        ReadForward(from, to, low_,
                    [this](const char* bytes, std::int64_t scanned, std::int64_t n,
                           std::int64_t starts_before, std::int64_t base, std::int64_t read_to) {
                      Scan(bytes, n, starts_before - scanned, false);
                      Note(scanned, base, read_to);
                      return true;
                    });
    if (!ok) return false;
    for (KeyState& s : keys_) {
      if (s.decided) continue;
      if (s.pick == Pick::kFirstInFile) {
        if (s.chunk_first) s.earliest = s.chunk_first;
      } else if (s.waiting) {
        // No occurrence from the block's start on in this chunk: the one
        // after it counts, unless the block reaches back further still.
        if (s.block_start >= chunk_from_) s.Decide(s.fallback);
      } else if (s.chunk_last) {
        if (s.chunk_answer) {
          s.Decide(s.chunk_answer);
        } else {
          s.waiting = true;
          s.block_start = s.chunk_block_start;
          s.fallback = *s.chunk_first;
        }
      }
    }
    return true;
  }

  // Takes in the occurrences the last scan found, at starts from `scanned`
  // on; the buffer holds the file's bytes [base, read_to).
  void Note(std::int64_t scanned, std::int64_t base, std::int64_t read_to) {
    for (std::size_t j = 0; j < active_.size(); ++j) {
      KeyState& s = keys_[active_[j]];
      const Occurrences& o = found_[j];
      if (!o.first) continue;
      const std::int64_t first = scanned + static_cast<std::int64_t>(*o.first);
      const std::int64_t last = scanned + static_cast<std::int64_t>(*o.last);
      if (!s.chunk_first) s.chunk_first = first;
      if (s.pick == Pick::kFirstInFile) continue;
      if (s.waiting) {
        // Its block starts in this chunk; the first occurrence from there on
        // counts, and nothing later in the chunk can come before it.
        if (last < s.block_start) continue;
        const std::int64_t from = std::max(s.block_start, scanned);
        auto hit = first >= s.block_start ? std::optional<std::int64_t>(first)
                                          : FirstBetween(s, from, read_to, base);
        s.Decide(hit.value_or(s.fallback));
        continue;
      }
      s.chunk_last = last;
      const std::int64_t block_start = BlockStartFor(last, size_, s.size());
      s.chunk_block_start = block_start;
      if (block_start < chunk_from_) {
        s.chunk_answer = std::nullopt;
      } else {
        s.chunk_answer = FirstBetween(s, block_start, last + s.size(), base);
      }
    }
  }

  // From the end towards the start, until every key of kNearestEndBlock is
  // decided.
  bool Backward() {
    std::int64_t chunk = std::min(kFirstChunkPieces * piece_, chunk_);
    while (low_ > 0 && Undecided(Pick::kNearestEndBlock)) {
      const std::int64_t to = std::min(size_, low_ + longest_ - 1);
      chunk_from_ = to > chunk ? PageStart(to - chunk) : 0;
      if (!Chunk(chunk_from_)) return false;
      low_ = chunk_from_;
      chunk = std::min(chunk * kChunkGrowth, chunk_);
    }
    for (KeyState& s : keys_) {
      if (!s.decided && s.pick == Pick::kNearestEndBlock) s.Decide(std::nullopt);
    }
    return true;
  }

  // The keys of kFirstInFile over the starts the backward sweep left, from
  // the start of the file; where none occurs there, the earliest the sweep
  // saw counts.
  bool Forward() {
    if (low_ == 0 || !Undecided(Pick::kFirstInFile)) return Finish();
    const std::int64_t to = std::min(size_, low_ + longest_ - 1);
    const bool ok = ReadForward(
        0, to, low_,
        [this](const char* bytes, std::int64_t scanned, std::int64_t n, std::int64_t starts_before,
               std::int64_t, std::int64_t) {
          Scan(bytes, n, starts_before - scanned, true);
          for (std::size_t j = 0; j < active_.size(); ++j) {
            if (found_[j].first)
              keys_[active_[j]].Decide(scanned + static_cast<std::int64_t>(*found_[j].first));
          }
          return Undecided(Pick::kFirstInFile);
        });
    return ok && Finish();
  }

  bool Finish() {
    for (KeyState& s : keys_) {
      if (!s.decided) s.Decide(s.earliest);
    }
    return true;
  }

  dos::File& file_;
  const std::int64_t size_;
  std::vector<KeyState> keys_;
  std::int64_t longest_ = 0;
  std::int64_t piece_ = 0;
  std::int64_t chunk_ = 0;
  std::int64_t carry_ = 0;
  std::int64_t low_ = size_;  // every start from here to the end has been looked at
  std::int64_t chunk_from_ = 0;
  dos::PageBuffer buffer_;
  KeyScanner scanner_{{}};
  std::vector<std::size_t> active_;
  std::vector<Occurrences> found_;
};

}  // namespace

SweepResult SweepForKeys(dos::File& file, std::span<const SweepKey> keys, std::size_t piece,
                         std::size_t chunk) {
  return Sweep(file, keys, piece, chunk).Run();
}

std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key) {
  const SweepKey one{key, Pick::kNearestEndBlock};
  return SweepForKeys(file, std::span<const SweepKey>(&one, 1)).at.front();
}

}  // namespace installer
