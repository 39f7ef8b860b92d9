#pragma once

#include <string_view>

namespace ansiview {

// Where the copy of a message goes: the console device, or a recorder in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace ansiview
