#pragma once

#include <functional>

#include "reader/command_table.h"

namespace keyboard {

// True when one non-empty sequence is the start of the other (or equal to
// it): the reader would never get past the shorter one to the longer.
bool SequencesCollide(const KeySequence& a, const KeySequence& b);

// The check itself, without a screen: every command with a changed cell is
// tested, both its cells against both cells of every other command 0 to 252,
// and each collision marks both cells. A command whose two keys are the same
// keeps only its primary, and that secondary counts as changed.
// `before_command`, when given, is called with each code before its turn.
// True when nothing collided.
bool FindConflicts(CommandTable& table, const std::function<void(int code)>& before_command = {});

}  // namespace keyboard
