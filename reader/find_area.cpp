#include "reader/find_area.h"

#include <algorithm>

#include "platform/dos/key_scan.h"
#include "platform/dos/page_buffer.h"
#include "platform/dos/read_advice.h"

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
constexpr std::size_t kAdviceSpan = std::size_t{8} << 20;

std::int64_t PageStart(std::int64_t offset) { return offset / kPage * kPage; }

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
  // window before: the first occurrence from `block_start` on is wanted, and
  // it is `fallback` unless one starts before the window that was read.
  bool waiting = false;
  std::int64_t block_start = 0;
  std::int64_t fallback = 0;
  // kFirstInFile: the earliest occurrence seen in the backward sweep.
  std::optional<std::int64_t> earliest;

  std::int64_t size() const { return static_cast<std::int64_t>(bytes.size()); }
  void Decide(std::optional<std::int64_t> offset) {
    decided = true;
    waiting = false;
    at = offset;
  }
};

class Sweep {
 public:
  Sweep(dos::File& file, std::span<const SweepKey> keys, std::size_t window)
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
    window_ = static_cast<std::int64_t>(dos::RoundUpToPage(
        std::max({window, kSearchBlock, 2 * static_cast<std::size_t>(longest_)})));
  }

  SweepResult Run() {
    SweepResult result;
    if (Undecided(Pick::kNearestEndBlock) || Undecided(Pick::kFirstInFile)) {
      buffer_ = dos::PageBuffer(static_cast<std::size_t>(window_ + kPage + longest_));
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

  // The file's bytes [from, to), or null when they cannot all be read.
  // Reading backwards, the disk is asked ahead.
  const char* Read(std::int64_t from, std::int64_t to, bool backwards) {
    auto n = static_cast<std::size_t>(to - from);
    std::size_t have = 0;
    if (!from_disk_) {
      // As long as the file is all in memory, no read-ahead is asked for:
      // asking costs a walk over the pages even when all of them are there.
      have = dos::ReadIfInMemory(file_, from, buffer_.data(), n);
      if (have == n) return buffer_.data();
      from_disk_ = true;
    }
    if (backwards) AskAhead(from);
    dos::Error error = dos::Error::kNone;
    if (file_.Seek(from + static_cast<std::int64_t>(have)) != dos::Error::kNone ||
        file_.Read(buffer_.data() + have, n - have, &error) != n - have ||
        error != dos::Error::kNone) {
      return nullptr;
    }
    return buffer_.data();
  }

  // The stretch before the window at `from` is asked for in large pieces, a
  // whole piece ahead of the sweep, so that it is fetched while the windows
  // after it are looked at.
  void AskAhead(std::int64_t from) {
    const auto span = static_cast<std::int64_t>(kAdviceSpan);
    while (advised_ > 0 && advised_ > from - span) {
      const std::int64_t before = advised_ > span ? advised_ - span : 0;
      dos::AdviseWillRead(file_, before, advised_ - before);
      advised_ = before;
    }
  }

  // Scans the n bytes of a window for the undecided keys (only those of
  // kFirstInFile with `only_first`) that start before `starts_before`:
  // found_[j] tells where keys_[active_[j]] occurs.
  void Scan(const char* bytes, std::int64_t n, std::int64_t starts_before, bool only_first) {
    active_.clear();
    std::vector<std::string_view> wanted;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i].decided || (only_first && keys_[i].pick != Pick::kFirstInFile)) continue;
      active_.push_back(i);
      wanted.push_back(keys_[i].bytes);
    }
    if (wanted != scanned_keys_) {
      scanner_ = KeyScanner(wanted);
      scanned_keys_ = wanted;
    }
    found_.assign(active_.size(), Occurrences{});
    scanner_.Scan(bytes, static_cast<std::size_t>(n), static_cast<std::size_t>(starts_before),
                  found_);
  }

  // From the end towards the start, until every key of kNearestEndBlock is
  // decided. Each window covers the starts [from, low_) and the key's length
  // beyond them.
  bool Backward() {
    while (low_ > 0 && Undecided(Pick::kNearestEndBlock)) {
      const std::int64_t to = std::min(size_, low_ + longest_ - 1);
      const std::int64_t from = to > window_ ? PageStart(to - window_) : 0;
      const char* bytes = Read(from, to, true);
      if (bytes == nullptr) return false;
      Scan(bytes, to - from, low_ - from, false);
      for (std::size_t j = 0; j < active_.size(); ++j) {
        KeyState& s = keys_[active_[j]];
        const Occurrences& o = found_[j];
        if (s.pick == Pick::kFirstInFile) {
          if (o.first) s.earliest = from + static_cast<std::int64_t>(*o.first);
        } else if (s.waiting) {
          const std::int64_t start = s.block_start - from;
          const std::int64_t end = std::min(low_ + s.size() - 1, to);
          auto hit = FirstIn(bytes + start, static_cast<std::size_t>(end - s.block_start), s.bytes);
          s.Decide(hit ? s.block_start + static_cast<std::int64_t>(*hit) : s.fallback);
        } else if (o.last) {
          const std::int64_t last = from + static_cast<std::int64_t>(*o.last);
          const std::int64_t block_start = BlockStartFor(last, size_, s.size());
          if (block_start >= from) {
            auto hit = FirstIn(bytes + (block_start - from),
                               static_cast<std::size_t>(last - block_start + s.size()), s.bytes);
            s.Decide(block_start + static_cast<std::int64_t>(hit.value_or(0)));
          } else {
            s.waiting = true;
            s.block_start = block_start;
            s.fallback = from + static_cast<std::int64_t>(*o.first);
          }
        }
      }
      low_ = from;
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
    for (std::int64_t from = 0; from < low_ && Undecided(Pick::kFirstInFile);) {
      const std::int64_t starts_before = std::min(from + window_, low_);
      const std::int64_t to = std::min(size_, starts_before + longest_ - 1);
      const char* bytes = Read(from, to, false);
      if (bytes == nullptr) return false;
      Scan(bytes, to - from, starts_before - from, true);
      for (std::size_t j = 0; j < active_.size(); ++j) {
        if (found_[j].first)
          keys_[active_[j]].Decide(from + static_cast<std::int64_t>(*found_[j].first));
      }
      from = starts_before;
    }
    for (KeyState& s : keys_) {
      if (!s.decided) s.Decide(s.earliest);
    }
    return true;
  }

  dos::File& file_;
  const std::int64_t size_;
  std::vector<KeyState> keys_;
  std::int64_t longest_ = 0;
  std::int64_t window_ = 0;
  std::int64_t low_ = size_;      // every start from here to the end has been looked at
  std::int64_t advised_ = size_;  // the read-ahead asked for reaches down to here
  bool from_disk_ = false;        // a window was not all in memory
  dos::PageBuffer buffer_;
  KeyScanner scanner_{{}};
  std::vector<std::string_view> scanned_keys_;
  std::vector<std::size_t> active_;
  std::vector<Occurrences> found_;
};

}  // namespace

SweepResult SweepForKeys(dos::File& file, std::span<const SweepKey> keys, std::size_t window) {
  return Sweep(file, keys, window).Run();
}

std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key) {
  const SweepKey one{key, Pick::kNearestEndBlock};
  return SweepForKeys(file, std::span<const SweepKey>(&one, 1)).at.front();
}

}  // namespace installer
