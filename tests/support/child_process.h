// Child processes for tests that crash, limit or drop rights in a process of
// their own. A child ends with _exit and reports through its status.
#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace velkora::test {

// Starts a child that ends with _exit(body()).
inline pid_t start_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

// Waits for the child to end; its raw wait status.
inline int wait_for(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The exit code in a wait status; -1 when the child did not exit.
inline int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs body in a child; the raw wait status.
inline int child_status(const std::function<int()>& body) { return wait_for(start_child(body)); }

inline int child_exit_code(const std::function<int()>& body) { return exit_code(child_status(body)); }

// Root passes every permission check, so a child that must meet a refusal
// runs as the unprivileged user "nobody".

// The user "nobody"; nullptr when the system has none.
inline const passwd* nobody_user() { return ::getpwnam("nobody"); }

// Gives up root rights for nobody's; true when the process now runs without
// them (also when it never had them).
inline bool drop_root_rights() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = nobody_user();
  return nobody != nullptr && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

}  // namespace velkora::test
