#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

// Runs the built quipper in `dir`, as a user would from a shell there.
struct ProgramRun {
  std::string output;  // standard output and standard error, as they came
  int status = -1;     // the exit status, or -1 when it did not exit normally
};

// A run that has been started and not yet waited for.
struct StartedRun {
  pid_t pid = -1;
  int output = -1;  // the read end of its standard output and standard error
};

// `file_size_limit` (bytes) makes every write past it fail, as a full disk
// does.
inline StartedRun StartQuipper(const std::string& dir, const std::vector<std::string>& args,
                               rlim_t file_size_limit = RLIM_INFINITY) {
  StartedRun started;
  int fds[2];
  if (pipe(fds) != 0) return started;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (file_size_limit != RLIM_INFINITY) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{file_size_limit, file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    std::string program = QUIPPER_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  started.pid = pid;
  started.output = fds[0];
  return started;
}

// Whether the run has ended already (it is not waited for when it has).
inline bool StillRunning(const StartedRun& started) {
  siginfo_t info{};
  if (started.pid <= 0) return false;
  waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT);
  return info.si_pid == 0;
}

inline ProgramRun FinishQuipper(StartedRun started) {
  ProgramRun run;
  if (started.output < 0) return run;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(started.output, buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(started.output);
  int wstatus = 0;
  if (started.pid > 0 && waitpid(started.pid, &wstatus, 0) == started.pid && WIFEXITED(wstatus)) {
    run.status = WEXITSTATUS(wstatus);
  }
  return run;
}

inline ProgramRun RunQuipper(const std::string& dir, const std::vector<std::string>& args,
                             rlim_t file_size_limit = RLIM_INFINITY) {
  return FinishQuipper(StartQuipper(dir, args, file_size_limit));
}
