#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/stamp.h"

namespace dos {

// The host's side of the rollback journal: its file made, read and removed
// by host path, never through a link, and the folder synced so that the
// journal's coming and going outlasts a power cut.

// Makes the journal at `host_path` with `bytes`, synced before it returns,
// and its folder synced. A name that is taken (a file, a link) is refused
// with kAccessDenied and left as it is.
Error CreateJournalFile(const std::string& host_path, std::string_view bytes);

enum class JournalRead {
  kAbsent,      // nothing has the name
  kRead,        // `bytes` holds the whole file
  kNotRegular,  // a link, a folder, a FIFO...: not a journal of ours
  kFailed,      // it is there but cannot be read
};
JournalRead ReadJournalFile(const std::string& host_path, std::string& bytes);

// Removes the file (or link) at the name, and syncs its folder; true when
// it is gone.
bool RemoveJournalFile(const std::string& host_path);

// Removes a plain file at the name; true when it is gone, or was not there.
bool RemoveFileAt(const std::string& host_path);

// The stamp of the regular file at the name itself; false for a link, a
// folder, anything else or nothing.
bool StampOfPlainFile(const std::string& host_path, Stamp& stamp);

// A number that tells one file from another on its volume (the inode
// number); 0 when the host gives none.
std::uint64_t FileIdOf(const File& file);

}  // namespace dos
