#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ansiview/byte_sink.h"

namespace ansiview {

// Copies the ANSI part of a message to a sink. Everything before the first
// escape character is skipped; from there on every character passes through
// a window of the last four characters read, and the oldest of the four is
// written as a new one arrives, so the output lags three characters behind.
// The copy stops when the window holds "PCRe" (a tag line follows) or three
// dashes and a carriage return (the tear line): the first character of the
// pattern is not written, and from then on every character read writes an
// attribute reset instead. The input ends at its physical end or just before
// its first Ctrl+Z; the three characters still in the window are never written.
//
// The result is the same whatever the sizes of the pieces fed in, but the work
// is done a piece at a time, so a large file costs a few searches per piece
// instead of a step per character.
class AnsiCopy {
 public:
  explicit AnsiCopy(ByteSink& out) : out_(out) {}

  // Feeds the next piece of the input. Returns false once the input has ended
  // at a Ctrl+Z; everything fed after that is ignored.
  bool Feed(std::string_view piece);

  bool escape_seen() const { return escape_seen_; }
  bool stopped() const { return stopped_; }

 private:
  void CopyPiece(std::string_view piece);
  void WriteResets(std::size_t count);

  ByteSink& out_;
  bool escape_seen_ = false;
  bool stopped_ = false;
  bool ended_ = false;
  // The newest characters of the window (at most three), not yet written.
  std::string pending_;
};

}  // namespace ansiview
