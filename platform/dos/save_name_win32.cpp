#include <windows.h>

#include <string_view>

#include "platform/dos/save_name.h"

namespace dos {
namespace {

// True when no process of the number runs any more.
bool ProcessHasEnded(DWORD id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  // No such process; any other refusal is a process that runs (another user's).
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// The number at the start of `text`, taken off it; false when none is there.
bool TakeNumber(std::string_view& text, unsigned long long& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && digits < 12 && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + static_cast<unsigned>(text[digits] - '0');
    ++digits;
  }
  text.remove_prefix(digits);
  return digits > 0;
}

}  // namespace

// The Windows save takes its new file from CreateTempBeside and puts it in
// place with ReplaceFileW; it makes no names of this kind to clean up.
void RemoveStaleSaveNames(const std::string&) {}

// CreateTempBeside's name: ".new<process>-<count>-<clock>~". A live process
// may be saving another file of the folder under it right now. The old
// file's backup (".old<process>-<count>~") is never taken: a save cut off
// inside ReplaceFileW may have left the old file under that name alone.
bool IsLeftSaveFile(std::string_view entry, std::string_view) {
  constexpr std::string_view kStart = ".new";
  if (entry.substr(0, kStart.size()) != kStart || entry.size() < kStart.size() + 6 ||
      entry.back() != '~') {
    return false;
  }
  std::string_view rest = entry.substr(kStart.size(), entry.size() - kStart.size() - 1);
  unsigned long long process = 0, count = 0, clock = 0;
  if (!TakeNumber(rest, process) || rest.empty() || rest.front() != '-') return false;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, count) || rest.empty() || rest.front() != '-') return false;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, clock) || !rest.empty() || process > 0xFFFFFFFFull) return false;
  return ProcessHasEnded(static_cast<DWORD>(process));
}

}  // namespace dos
