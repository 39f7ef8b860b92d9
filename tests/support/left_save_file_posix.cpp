/*
 * Makes leftover save names for tests: BASE gives BASE.a1B2c0, then BASE.a1B2c1.
 */
#include "tests/support/left_save_file.h"

std::string LeftSaveFileName(std::string_view base) {
  static int count = 0;
  return std::string(base) + ".a1B2c" + std::to_string(count++ % 10);
}
