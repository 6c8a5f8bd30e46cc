#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program the tests start: its own process group, stdin from /dev/null, stdout and stderr
// into files, killed with its whole group when the object goes away.
class ChildProcess {
  public:
    struct Options {
        std::vector<std::string> argv;
        std::vector<std::string> environment; // "NAME=value"; the whole environment
        std::string workingFolder;            // empty: the tests' own
        std::string outputFile;               // stdout; empty: /dev/null
        std::string errorFile;                // stderr; empty: /dev/null
        int keepFd = -1;                      // an extra descriptor the child inherits
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once the process has ended, waiting at most `timeout`; a death by a
    // signal reads as 128 + the signal's number.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    // Ends the whole process group: TERM, then KILL when it does not go within a second.
    void stop();
    pid_t pid() const { return pid_; }

    // The tests' environment with the given variables replaced, added or (value nullopt) removed;
    // when a variable is named twice, the later change wins.
    static std::vector<std::string>
    environmentWith(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes);

  private:
    bool reap(int options);

    pid_t pid_ = -1;
    std::optional<int> status_;
};
