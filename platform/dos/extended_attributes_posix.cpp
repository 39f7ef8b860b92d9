/*
 * Moves extended attributes between a file and memory through the xattr calls. Both directions get
 * the names from AttributeNames, which takes the listing call as a parameter so that a path and an
 * open descriptor share one loop. Reading then fetches the value of each name; setting writes the
 * wanted attributes first and afterwards removes the other names the file still has.
 */
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstddef>

#include "platform/dos/extended_attributes.h"

namespace dos {

namespace {

// Reads the attribute names of a file; false when they cannot be had.
template <typename List>
bool AttributeNames(List list, std::vector<std::string>& names) {
  names.clear();
  // The list can grow between the call that asks its size and the one that fetches it, so the pair
  // is repeated up to four times.
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them has none to keep
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : list(buffer.data(), buffer.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) return false;
    // The names lie end to end, each closed by a NUL: "user.a" and "user.b" fill 14 bytes and
    // start at 0 and 7.
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::string name(buffer.c_str() + at);
      at += name.size() + 1;
      if (!name.empty()) names.push_back(name);
    }
    return true;
  }
  return false;
}

}  // namespace

bool ReadExtendedAttributes(const std::string& path, std::vector<ExtendedAttribute>& attributes) {
  std::vector<std::string> names;
  if (!AttributeNames([&path](char* b, std::size_t n) { return ::listxattr(path.c_str(), b, n); },
                      names)) {
    return false;
  }
  attributes.clear();
  for (const std::string& name : names) {
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got =
        size == 0 ? 0 : ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0) return false;
    // The value may have become shorter since its size was asked.
    value.resize(static_cast<std::size_t>(got));
    attributes.push_back({name, std::move(value)});
  }
  return true;
}

bool SetExtendedAttributes(int fd, const std::vector<ExtendedAttribute>& attributes) {
  for (const ExtendedAttribute& a : attributes) {
    if (::fsetxattr(fd, a.name.c_str(), a.value.data(), a.value.size(), 0) != 0) return false;
  }
  std::vector<std::string> names;
  if (!AttributeNames([fd](char* b, std::size_t n) { return ::flistxattr(fd, b, n); }, names)) {
    // Without a list nothing can be taken off, which counts as success only when no attributes
    // were asked for.
    return attributes.empty();
  }
  for (const std::string& name : names) {
    bool kept = false;
    for (const ExtendedAttribute& a : attributes) kept = kept || a.name == name;
    // ENODATA means the attribute is gone already, which is what was wanted.
    if (!kept && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

}  // namespace dos
