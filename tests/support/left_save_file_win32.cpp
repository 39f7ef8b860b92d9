#include <windows.h>

#include <stdexcept>

#include "tests/support/left_save_file.h"

namespace {

// A copy of the test program, made suspended and ended before it ran. Its
// handle stays open, so that its number is given to no other process.
DWORD EndedProcess() {
  static const DWORD id = [] {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process)) {
      throw std::runtime_error("no process could be started to end");
    }
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    return process.dwProcessId;
  }();
  return id;
}

}  // namespace

std::string LeftSaveFileName(std::string_view) {
  static int count = 0;
  return ".new" + std::to_string(EndedProcess()) + "-" + std::to_string(count++) + "-123456~";
}
