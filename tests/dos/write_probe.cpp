// A small program for the tests that fail its writes from outside (under
// strace): writes BYTES to NAME one way and prints how it ended.
//   write_probe new NAME BYTES      CreateNewFile
//   write_probe replace NAME BYTES  ReplaceFile
//   write_probe file NAME BYTES     File::Write on a file made for it
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/new_file.h"
#include "platform/dos/replace_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_probe new|replace|file NAME BYTES\n");
    return 2;
  }
  const std::string_view how = argv[1];
  const std::string name = argv[2];
  const std::string_view bytes = argv[3];
  dos::Error error = dos::Error::kNone;
  if (how == "new") {
    const dos::NewFile made = dos::CreateNewFile(name, bytes, &error);
    std::printf("%s: %s\n", made == dos::NewFile::kCreated ? "created" : "not created",
                std::string(dos::ErrorText(error)).c_str());
  } else if (how == "replace") {
    error = dos::ReplaceFile(name, bytes).error;
    std::printf("%s: %s\n", error == dos::Error::kNone ? "replaced" : "not replaced",
                std::string(dos::ErrorText(error)).c_str());
  } else if (how == "file") {
    dos::File f;
    error = f.Open(name, dos::File::Mode::kCreate);
    std::size_t moved = 0;
    if (error == dos::Error::kNone) moved = f.Write(bytes.data(), bytes.size(), &error);
    std::printf("%zu of %zu written: %s\n", moved, bytes.size(),
                std::string(dos::ErrorText(error)).c_str());
  } else {
    std::fprintf(stderr, "write_probe: no such way: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
