/*
 * Finds key sequences that cannot be told apart because one begins with the other, and marks the
 * cells that hold them. The outer loop relies on the `changed` flags set beforehand: a collision
 * between two unchanged commands is neither marked nor reflected in the result.
 */
#include "reader/conflict_check.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace keyboard {

namespace {

bool StartsWith(const KeySequence& whole, const KeySequence& start) {
  // The size test has to come first, as it keeps std::equal from reading past the end of `whole`.
  return start.size() <= whole.size() &&
         std::equal(start.bytes().begin(), start.bytes().end(), whole.bytes().begin());
}

}  // namespace

bool SequencesCollide(const KeySequence& a, const KeySequence& b) {
  // An empty sequence would otherwise count as the start of every other one.
  if (a.empty() || b.empty()) return false;
  return StartsWith(b, a) || StartsWith(a, b);
}

bool FindConflicts(CommandTable& table, const std::function<void(int)>& before_command) {
  // Cleared in a pass of its own, because a collision also marks cells of commands whose turn
  // comes later.
  for (int code = 0; code <= kLastWrittenCode; ++code) {
    table[static_cast<std::size_t>(code)].primary.conflict = false;
    table[static_cast<std::size_t>(code)].secondary.conflict = false;
  }
  bool passed = true;
  for (int i = 0; i <= kLastWrittenCode; ++i) {
    if (before_command) before_command(i);
    CommandEntry& command = table[static_cast<std::size_t>(i)];
    // The same key twice is one key. The emptied secondary counts as changed,
    // so the help file's secondary places learn that it is gone. Two empty
    // cells are left alone.
    if (!command.primary.sequence.empty() &&
        command.primary.sequence == command.secondary.sequence) {
      command.secondary.sequence.Clear();
      command.secondary.changed = true;
      command.secondary.conflict = false;
    }
    if (!command.primary.changed && !command.secondary.changed) continue;
    for (int j = 0; j <= kLastWrittenCode; ++j) {
      if (j == i) continue;
      CommandEntry& other = table[static_cast<std::size_t>(j)];
      for (KeyCell* mine : {&command.primary, &command.secondary}) {
        for (KeyCell* theirs : {&other.primary, &other.secondary}) {
          if (SequencesCollide(mine->sequence, theirs->sequence)) {
            mine->conflict = true;
            theirs->conflict = true;
            passed = false;
          }
        }
      }
    }
  }
  return passed;
}

}  // namespace keyboard
