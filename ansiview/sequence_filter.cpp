#include "ansiview/sequence_filter.h"

namespace ansiview {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;

// Parameter and intermediate bytes; anything of these besides digits and ";"
// (and a leading "=" for h and l) makes a sequence that is not passed.
bool IsParameterOrIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }

bool AllNumeric(std::string_view params) {
  for (char c : params) {
    if ((c < '0' || c > '9') && c != ';') return false;
  }
  return true;
}

}  // namespace

bool SequenceFilter::IsPassable(std::string_view sequence) {
  if (sequence.size() < 3 || sequence[0] != '\x1b' || sequence[1] != '[') return false;
  std::string_view params = sequence.substr(2, sequence.size() - 3);
  bool modes = !params.empty() && params[0] == '=' && AllNumeric(params.substr(1));
  return Passes(sequence.back(), params, AllNumeric(params), modes);
}

void SequenceFilter::Feed(std::string_view bytes, FilteredOutput& out) {
  while (!bytes.empty()) {
    if (state_ == State::kText) {
      std::size_t escape = bytes.find('\x1b');
      if (escape != 0) out.Text(bytes.substr(0, escape));
      if (escape == std::string_view::npos) return;
      bytes.remove_prefix(escape);
    }
    bytes.remove_prefix(TakeSequence(bytes, out));
  }
}

std::size_t SequenceFilter::TakeSequence(std::string_view bytes, SequenceOutput& out) {
  std::size_t i = 0;
  if (state_ == State::kText) {
    bool passable = false;
    if (std::size_t next = PlainSequence(bytes, passable); next != 0) {
      if (passable) out.Sequence(bytes.substr(0, next));
      return next;
    }
    sequence_.assign(1, '\x1b');
    too_long_ = false;
    state_ = State::kEscape;
    i = 1;
  }
  while (i < bytes.size() && state_ != State::kText) {
    if (Step(static_cast<std::uint8_t>(bytes[i]), out)) ++i;
  }
  return i;
}

bool SequenceFilter::Step(std::uint8_t b, SequenceOutput& out) {
  switch (state_) {
    case State::kText: return false;
    case State::kEscape:
      if (b == '[') {
        Collect(b);
        state_ = State::kControl;
      } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
        state_ = State::kCommand;
      } else if (b >= 0x20 && b <= 0x2F) {
        state_ = State::kEscapeTail;
      } else if (b >= 0x30 && b <= 0x7E) {
        Drop();
      } else {
        // ESC before a control or a non-ASCII byte: the ESC alone goes.
        Drop();
        return false;
      }
      return true;
    case State::kEscapeTail:
      if (b >= 0x20 && b <= 0x2F) return true;
      Drop();
      return b >= 0x30 && b <= 0x7E;
    case State::kControl:
      if (b == '"') {
        Collect(b);
        state_ = State::kQuoted;
        return true;
      }
      if (IsParameterOrIntermediate(b)) {
        Collect(b);
        return true;
      }
      if (IsFinal(b)) {
        Collect(b);
        if (!too_long_ && IsPassable(sequence_)) out.Sequence(sequence_);
        Drop();
        return true;
      }
      Drop();
      return false;
    case State::kQuoted:
      // A string runs to its closing quote; a control character means it
      // never had one, and the text after it shows again.
      if (b < 0x20) {
        Drop();
        return false;
      }
      Collect(b);
      if (b == '"') state_ = State::kControl;
      return true;
    case State::kCommand:
      if (b == kBel) {
        Drop();
      } else if (b == kEsc) {
        state_ = State::kCommandEscape;
      } else if (b == '\r' || b == '\n') {
        // No command spans lines; one left open loses only its own line.
        Drop();
        return false;
      }
      return true;
    case State::kCommandEscape:
      if (b == '\\') {
        Drop();
        return true;
      }
      // Any other escape ends the command and begins a sequence of its own.
      sequence_.assign(1, '\x1b');
      too_long_ = false;
      state_ = State::kEscape;
      return false;
  }
  return true;
}

void SequenceFilter::Collect(std::uint8_t b) {
  if (sequence_.size() < kMaxSequence) {
    sequence_ += static_cast<char>(b);
  } else {
    too_long_ = true;
  }
}

void SequenceFilter::Drop() {
  sequence_.clear();
  too_long_ = false;
  state_ = State::kText;
}

void SequenceFilter::Finish() { Drop(); }

}  // namespace ansiview
