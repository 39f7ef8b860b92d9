// The backward search for the three areas' keys over a 64 MiB file whose keys
// sit at its very start (the worst case: every byte is looked at), against a
// plain front-to-back read of the same file in 1 MiB reads into a
// page-aligned buffer, as dd bs=1M reads it. Prints the ratio of the two.
// The whole processes, against cat and dd, are bench/search_bench.sh's.
//
// And the look at the bytes alone, on one piece of the sweep's size held in
// the cache (as a piece is, just copied in by the kernel): the key scanner
// against memchr for a byte the piece lacks (the C library's vector search,
// the least a look at every byte costs) and against the copy of the piece
// (the kernel's part of a read from the page cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/key_scan.h"
#include "platform/dos/page_buffer.h"
#include "reader/find_area.h"

namespace {

constexpr std::size_t kFileSize = 64u << 20;

const std::string& BenchFile() {
  static const std::string path = [] {
    char name[] = "/tmp/qp-find-area-bench.XXXXXX";
    int fd = mkstemp(name);
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 131) % 251);
    std::string key = installer::SearchKey(installer::kMainAreaId);
    for (std::size_t done = 0; done < kFileSize; done += block.size()) {
      if (done == 0) {
        std::vector<char> first = block;
        std::copy(key.begin(), key.end(), first.begin());
        if (write(fd, first.data(), first.size()) < 0) std::perror("write");
      } else if (write(fd, block.data(), block.size()) < 0) {
        std::perror("write");
      }
    }
    close(fd);
    return std::string(name);
  }();
  return path;
}

void BM_FindAreaBackward(benchmark::State& state) {
  dos::File f;
  f.Open(BenchFile(), dos::File::Mode::kRead);
  const std::string main_key = installer::SearchKey(installer::kMainAreaId);
  const std::string screen_key = installer::SearchKey(installer::kScreenAreaId);
  const installer::SweepKey keys[] = {
      {main_key}, {screen_key}, {"KEYBOARD INSTALLATION AREA", installer::Pick::kFirstInFile}};
  for (auto _ : state) {
    installer::SweepResult found = installer::SweepForKeys(f, keys);
    if (found.at[0] != std::optional<std::int64_t>(0)) state.SkipWithError("key not found at 0");
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileSize));
}

void BM_SequentialRead(benchmark::State& state) {
  dos::File f;
  f.Open(BenchFile(), dos::File::Mode::kRead);
  dos::PageBuffer buffer(std::size_t{1} << 20);
  for (auto _ : state) {
    f.Seek(0);
    std::size_t total = 0;
    while (std::size_t n = f.Read(buffer.data(), buffer.size())) total += n;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileSize));
}

// A piece of the bench file's filler, with no 0xFF byte in it.
const std::vector<char>& Piece() {
  static const std::vector<char> piece = [] {
    std::vector<char> bytes(installer::kSweepPiece);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 251);
    return bytes;
  }();
  return piece;
}

void BM_ScanPiece(benchmark::State& state) {
  const std::string main_key = installer::SearchKey(installer::kMainAreaId);
  const std::string screen_key = installer::SearchKey(installer::kScreenAreaId);
  const std::string_view keys[] = {main_key, screen_key, "KEYBOARD INSTALLATION AREA"};
  const dos::KeyScanner scanner(keys);
  const std::vector<char>& piece = Piece();
  std::vector<dos::Occurrences> found(3);
  for (auto _ : state) {
    scanner.Scan(piece.data(), piece.size(), piece.size(), found);
    if (found[0].first) state.SkipWithError("a key found in the filler");
    benchmark::DoNotOptimize(found.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(piece.size()));
}

void BM_MemchrPiece(benchmark::State& state) {
  const std::vector<char>& piece = Piece();
  for (auto _ : state) {
    const void* hit = std::memchr(piece.data(), 0xFF, piece.size());
    if (hit != nullptr) state.SkipWithError("0xFF found in the filler");
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(piece.size()));
}

void BM_CopyPiece(benchmark::State& state) {
  const std::vector<char>& piece = Piece();
  dos::PageBuffer to(piece.size());
  for (auto _ : state) {
    std::memcpy(to.data(), piece.data(), piece.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(piece.size()));
}

BENCHMARK(BM_ScanPiece)->MinTime(0.5);
BENCHMARK(BM_MemchrPiece)->MinTime(0.5);
BENCHMARK(BM_CopyPiece)->MinTime(0.5);
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FindAreaBackward)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Collects the time per iteration of each run to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Get(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double search = reporter.Get("BM_FindAreaBackward/min_time:1.000");
  double read = reporter.Get("BM_SequentialRead/min_time:1.000");
  if (search > 0 && read > 0) {
    std::printf("three-key sweep / sequential 1 MiB reads = %.2f\n", search / read);
  }
  double scan = reporter.Get("BM_ScanPiece/min_time:0.500");
  double memchr = reporter.Get("BM_MemchrPiece/min_time:0.500");
  double copy = reporter.Get("BM_CopyPiece/min_time:0.500");
  if (scan > 0 && memchr > 0 && copy > 0) {
    std::printf("key scan of a piece / memchr of it = %.2f; / its copy = %.2f\n", scan / memchr,
                scan / copy);
  }
  unlink(BenchFile().c_str());
  return 0;
}
