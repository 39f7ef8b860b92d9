#include "ansiview/ansi_copy.h"

#include <algorithm>
#include <array>

#include "platform/dos/key_scan.h"

namespace ansiview {
namespace {

constexpr char kEscape = 27;
constexpr char kCtrlZ = 26;
constexpr std::string_view kTagLinePattern = "PCRe";
constexpr std::string_view kTearLinePattern = "---\r";
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::size_t kWindow = 4;
constexpr std::size_t kLag = kWindow - 1;

constexpr std::array<std::string_view, 2> kStopPatterns = {kTagLinePattern, kTearLinePattern};

// The earliest start of either stop pattern in `text`, or npos: one pass
// over the text for both, which only the rare places where a pattern's first
// and last bytes both stand are looked at closely.
std::size_t FindStop(std::string_view text) {
  static const dos::KeyScanner scanner(kStopPatterns);
  std::array<dos::Occurrences, kStopPatterns.size()> found;
  scanner.Scan(text.data(), text.size(), text.size(), found);
  std::size_t stop = std::string_view::npos;
  for (const dos::Occurrences& o : found) {
    if (o.first) stop = std::min(stop, *o.first);
  }
  return stop;
}

}  // namespace

bool AnsiCopy::Feed(std::string_view piece) {
  if (ended_) return false;
  std::size_t ctrl_z = piece.find(kCtrlZ);
  if (ctrl_z != std::string_view::npos) {
    piece = piece.substr(0, ctrl_z);
    ended_ = true;
  }
  if (!escape_seen_) {
    std::size_t escape = piece.find(kEscape);
    if (escape == std::string_view::npos) {
      piece = {};
    } else {
      escape_seen_ = true;
      piece.remove_prefix(escape);
    }
  }
  if (!piece.empty()) CopyPiece(piece);
  return !ended_;
}

void AnsiCopy::CopyPiece(std::string_view piece) {
  if (stopped_) {
    WriteResets(piece.size());
    return;
  }
  // The window's characters followed by the piece form one text; a pattern
  // may begin in the window and end in the piece.
  std::size_t held = pending_.size();
  std::array<char, 2 * kLag> seam{};
  std::size_t seam_size = held + std::min(kLag, piece.size());
  std::copy(pending_.begin(), pending_.end(), seam.begin());
  std::copy_n(piece.begin(), seam_size - held, seam.begin() + static_cast<std::ptrdiff_t>(held));

  std::size_t stop = FindStop(std::string_view(seam.data(), seam_size));
  if (stop == std::string_view::npos || stop >= held) {
    std::size_t in_piece = FindStop(piece);
    stop = in_piece == std::string_view::npos ? in_piece : held + in_piece;
  }
  std::size_t total = held + piece.size();
  // Everything before the pattern's start (or all but the newest three
  // characters) is written; the rest stays in the window.
  std::size_t written = stop == std::string_view::npos ? (total > kLag ? total - kLag : 0) : stop;
  std::size_t from_window = std::min(written, held);
  if (from_window > 0) out_.Write(std::string_view(pending_).substr(0, from_window));
  if (written > held) out_.Write(piece.substr(0, written - held));

  if (stop != std::string_view::npos) {
    stopped_ = true;
    pending_.clear();
    // The character that completed the pattern, and each one after it.
    WriteResets(total - (stop + kLag));
    return;
  }
  std::size_t keep = std::min(total, kLag);
  std::string next;
  for (std::size_t i = total - keep; i < total; ++i)
    next += i < held ? pending_[i] : piece[i - held];
  pending_ = std::move(next);
}

void AnsiCopy::WriteResets(std::size_t count) {
  constexpr std::size_t kBatch = 256;
  constexpr auto kResets = [] {
    std::array<char, kBatch * kReset.size()> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kReset[i % kReset.size()];
    return bytes;
  }();
  while (count > 0) {
    std::size_t n = std::min(count, kBatch);
    out_.Write(std::string_view(kResets.data(), n * kReset.size()));
    count -= n;
  }
}

}  // namespace ansiview
