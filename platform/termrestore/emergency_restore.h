#pragma once

#include <termios.h>

#include <string_view>

// While the screen is taken over, the terminal is in raw mode on the
// alternate screen and standard error goes to a scratch file. These routines
// put all of that back when the process ends without giving the terminal
// back in the ordinary way: any signal whose default action ends the process
// (SIGTERM, SIGHUP or SIGUSR1 sent by another process, SIGQUIT, SIGPIPE, a
// ulimit reached, a real-time signal...), a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT from an uncaught exception) or exit(). The signal handlers
// restore with async-signal-safe calls only (write, tcsetattr, dup2, pread)
// and then end the process with the signal's default action, so that the
// shell sees the signal that ended it.
//
// SIGTSTP sent from outside (the keyboard's Ctrl+Z is an ordinary key in raw
// mode) gives the terminal back the same way and stops the process; SIGCONT,
// after it or after SIGSTOP, is noted for the program to take the terminal
// again and draw its whole screen (Resumed()).
//
// A signal handler can only reach state that lives outside every object, so
// this is the one place that keeps process-wide state: one terminal per process.
namespace term::emergency {

// Installs the handlers. `shell_modes` is what the terminal goes back to;
// standard error is sent to a scratch file until Disarm() when
// `capture_stderr` is set.
void Arm(int tty_fd, const termios& shell_modes, bool capture_stderr);

// The bytes that take the terminal out of full-screen mode (leave the
// alternate screen, show the cursor, plain attributes, mouse off).
void SetResetSequence(std::string_view bytes);

// The ordinary way back: puts standard error back, shows what was written to
// it meanwhile, and reinstalls the handlers that were there before Arm().
void Disarm();

// Restores the terminal now if it is armed (async-signal-safe).
void RestoreNow();

// True once after each SIGCONT that came while armed: the terminal's modes
// and contents are no longer the program's.
bool Resumed();

bool armed();

}  // namespace term::emergency
