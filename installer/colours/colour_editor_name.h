#pragma once

#include <string>

#include "platform/pc/pc.h"

namespace installer {

// The one-line editor of a set name on the set name line (row 21, columns 26
// to 53). It starts from 28 blanks in insert mode; Enter gives the 28
// characters shifted right as ShiftNameRight does, Esc gives an empty text.
std::string RunSetNameEntry(pc::Pc& pc);

// Moves a name typed from the left towards the middle: from the last
// character on, while the probed character is a blank, one blank goes in at
// the front (the last character falls off) and the probe steps back two.
std::string ShiftNameRight(std::string text);

}  // namespace installer
