#include "platform/dos/same_file.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

bool IdentityOfName(const std::string& host_path, FileIdentity& identity) {
  // Backup semantics let a directory be opened too; no access is asked for.
  HANDLE h = OpenShared(host_path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentityOf(h, identity);
  CloseHandle(h);
  return known;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  FileIdentity ia;
  FileIdentity ib;
  return IdentityOfName(a, ia) && IdentityOfName(b, ib) && ia == ib;
}

}  // namespace dos
