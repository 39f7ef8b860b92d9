// The floor under kwinfo's start-up search, as a whole process: a C++
// program started as kwinfo is (the same libraries, its locale) that reads
// the file through the same file layer in the sweep's pieces, front to back,
// into a page-aligned buffer, looks at none of it and prints one line.
// bench/search_bench.sh times kwinfo against it: what is left over is the
// search itself and the report.
//
//   search_floor FILE
#include <clocale>
#include <cstdint>
#include <iostream>
#include <string>

#include "platform/dos/file.h"
#include "platform/dos/page_buffer.h"
#include "reader/find_area.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc != 2) {
    std::cerr << "usage: search_floor FILE\n";
    return 2;
  }
  dos::File file;
  if (file.Open(argv[1], dos::File::Mode::kRead) != dos::Error::kNone) {
    std::cerr << "search_floor: cannot open " << argv[1] << '\n';
    return 1;
  }
  dos::PageBuffer buffer(installer::kSweepPiece);
  std::int64_t total = 0;
  dos::Error error = dos::Error::kNone;
  while (std::size_t n = file.Read(buffer.data(), buffer.size(), &error)) {
    total += static_cast<std::int64_t>(n);
  }
  if (error != dos::Error::kNone || total != file.Size()) {
    std::cerr << "search_floor: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::cout << "read " << std::to_string(total) << " bytes\n";
  return 0;
}
