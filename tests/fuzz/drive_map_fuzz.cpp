// Any QP_DRIVES value and any emulator configuration file, then a DOS path
// through the map they make. Every mapping has a drive letter and a folder;
// a path on a letter the map lacks stays unresolved; a letter that is mapped
// resolves under its folder. The three parts are cut apart at NULs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/drive_map.h"

namespace {

std::string Part(const std::string& input, std::size_t& pos) {
  if (pos >= input.size()) return {};
  const std::size_t end = std::min(input.find('\0', pos), input.size());
  std::string part = input.substr(pos, end - pos);
  pos = end + 1;
  return part;
}

void CheckMappings(const std::vector<dos::DriveMapping>& mappings) {
  for (const dos::DriveMapping& m : mappings) {
    if (m.letter < 'A' || m.letter > 'Z' || m.folder.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  const std::string variable = Part(input, pos);
  const std::string config = Part(input, pos);
  const std::string path = pos < input.size() ? input.substr(pos) : "";

  const std::vector<dos::DriveMapping> listed = dos::ParseDriveList(variable);
  const std::vector<dos::DriveMapping> mounted =
      dos::ParseEmulatorMounts(config, "dosbox.conf", "/nonexistent-home");
  CheckMappings(listed);
  CheckMappings(mounted);

  // Folders that cannot exist, so the resolution reads no real directory.
  dos::DriveMap map;
  for (dos::DriveMapping m : listed) {
    m.folder = "/nonexistent-drive/" + std::string(1, m.letter);
    map.Add(m);
  }
  for (dos::DriveMapping m : mounted) {
    m.folder = "/nonexistent-drive/" + std::string(1, m.letter);
    map.Add(m);
  }
  const dos::HostPlace place = dos::ResolveDosPath(map, path, "/nonexistent-reader");
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    const dos::DriveMapping* m = map.Find(path[0]);
    if (place.mapped != (m != nullptr)) std::abort();
    if (m != nullptr && place.host.rfind(m->folder, 0) != 0) std::abort();
  }
  if (dos::InferReaderDrive("/nonexistent-reader/KW", path)) {
    // Inference needs a drive letter in the support path.
    if (path.size() < 2 || path[1] != ':') std::abort();
  }
  return 0;
}
