#pragma once

#include <string>
#include <string_view>

// The name a whole-file save of `base` leaves beside it when it is cut off
// (its process ended in the middle), in the host's own form; each call gives
// another such name. POSIX: "BASE.XXXXXX". Windows: ".new<process>-..~" of a
// process that has ended, whose number no other process takes while the
// tests run.
std::string LeftSaveFileName(std::string_view base);
