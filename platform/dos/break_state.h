#pragma once

namespace dos {

// Ctrl-Break checking is the terminal's interrupt key on this host. While it is
// off, Ctrl+C reaches the program as the character 3 instead of a signal.
class BreakState {
 public:
  // Remembers the state of the controlling terminal (standard input).
  BreakState();
  ~BreakState();  // restores the remembered state
  BreakState(const BreakState&) = delete;
  BreakState& operator=(const BreakState&) = delete;

  static bool Get();
  static void Set(bool on);
  void Restore() const;
  bool remembered() const { return remembered_; }

 private:
  bool remembered_ = true;
  bool have_terminal_ = false;
};

}  // namespace dos
