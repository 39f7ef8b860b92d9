#pragma once

#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// How a whole-file save ended.
enum class SaveOutcome {
  kReplaced,        // a new file took the old one's place in one step
  kWrittenInPlace,  // the file itself was rewritten (its links, owner or folder demanded it)
  kUnchanged,       // failed before the file was touched: the old contents stand
  kRestored,        // failed part-way in place; the old contents were put back
  kDamaged,         // failed part-way in place and the old contents could not be put back
};

struct SaveResult {
  Error error = Error::kNone;
  SaveOutcome outcome = SaveOutcome::kUnchanged;
  bool ok() const { return error == Error::kNone; }
};

// Writes `contents` as the whole file `name` (a DOS name, resolved as every
// open is) so that no fault loses it:
// - normally into a new file of a unique name in the same folder, created
//   exclusively and never through a link, synced and then renamed over the old
//   one, and the folder synced, so either the old or the new file survives;
// - keeping the owner, group and mode of the file it replaces;
// - through a symbolic link to the file the link names, which stays a link;
// - in place, when a new file could not keep what the user set up (more than
//   one hard link, an owner the process may not give, a folder closed to new
//   files), and only after the old contents are in memory and room for the
//   new size is secured: a failure then puts the old bytes back.
// A read-only file is refused (kAccessDenied) and left as it is.
SaveResult ReplaceFile(std::string_view name, std::string_view contents);

}  // namespace dos
