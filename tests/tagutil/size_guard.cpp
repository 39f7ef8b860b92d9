// A runaway loop in the code under test must not fill the disk: every file
// this test binary or a program it starts writes is held below a size far
// above anything a test needs. A write past it fails like a full disk.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace {

constexpr rlim_t kLargestTestFile = 256 * 1024 * 1024;

class SizeGuard : public testing::Environment {
 public:
  void SetUp() override {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kLargestTestFile) {
      limit.rlim_cur = kLargestTestFile;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
  }
};

const testing::Environment* const kGuard = testing::AddGlobalTestEnvironment(new SizeGuard);

}  // namespace
