#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace dos {

// The size of a memory page, and the alignment of buffers that large reads go
// into: the kernel copies a page-cache page into a buffer that starts on a page
// boundary several times faster than into one that starts a few bytes past it.
inline constexpr std::size_t kPageSize = 4096;

constexpr std::size_t RoundUpToPage(std::size_t n) {
  return (n + kPageSize - 1) / kPageSize * kPageSize;
}

// A fixed-size byte buffer that starts on a page boundary. Its bytes are not
// cleared.
class PageBuffer {
 public:
  PageBuffer() = default;
  explicit PageBuffer(std::size_t size)
      : bytes_(
            static_cast<char*>(::operator new (RoundUpToPage(size), std::align_val_t{kPageSize}))),
        size_(size) {}

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_.get()[i]; }
  char operator[](std::size_t i) const { return bytes_.get()[i]; }

 private:
  struct Free {
    void operator()(char* p) const { ::operator delete (p, std::align_val_t{kPageSize}); }
  };
  std::unique_ptr<char, Free> bytes_;
  std::size_t size_ = 0;
};

}  // namespace dos
