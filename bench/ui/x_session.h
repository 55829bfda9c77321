// What the start-up benchmarks share: spawning a program, an Xvfb of their
// own that reports top-level windows as they are mapped, and medians.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;  // CLOCK_MONOTONIC, as the Enter hook prints

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  std::exit(1);
}

inline double ms_between(clock_type::time_point from, clock_type::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Spawns a program with stdin from /dev/null, stderr discarded and stdout to
// out_fd (or /dev/null), in the given directory, with extra environment.
inline pid_t spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                   const std::vector<std::string>& extra_env, int out_fd = -1, int keep_fd = -1) {
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e; ++e) {
    std::string var(*e);
    bool replaced = std::any_of(extra_env.begin(), extra_env.end(), [&](const std::string& x) {
      return var.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    });
    if (!replaced) env_strings.push_back(var);
  }
  std::vector<char*> envp, argv;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_strings{program};
  arg_strings.insert(arg_strings.end(), args.begin(), args.end());
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, keep_fd, 3);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) fail("cannot start " + program + ": " + std::strerror(error));
  return pid;
}

inline void end_process(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// An Xvfb of its own, found through -displayfd, and our connection to it
// listening for top-level windows being mapped.
class x_server {
 public:
  x_server() {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe");
    pid_ = spawn("/usr/bin/Xvfb", {"-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, {}, -1,
                 fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) fail("Xvfb did not report its display (is the xvfb package installed?)");
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) fail("cannot connect to Xvfb at " + display_);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~x_server() {
    xcb_disconnect(connection_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  const std::string& display() const { return display_; }

  // The time the next top-level window is mapped; fails after 20 s.
  clock_type::time_point next_map() {
    const auto deadline = clock_type::now() + std::chrono::seconds(20);
    pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        std::free(event);
        if (mapped) return clock_type::now();
      }
      if (xcb_connection_has_error(connection_)) fail("lost the connection to Xvfb");
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
      if (left.count() <= 0) fail("no window was mapped within 20 s");
      poll(&wait, 1, static_cast<int>(left.count()));
    }
  }

  // Drops events left over from ended processes.
  void drain() {
    xcb_aux_sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

 private:
  void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  pid_t pid_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace bench
