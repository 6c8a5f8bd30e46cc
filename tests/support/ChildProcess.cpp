#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Points a standard descriptor of the child at a file, or at /dev/null when none is named.
void redirect(int fd, const std::string& file, int flags) {
    const char* path = file.empty() ? "/dev/null" : file.c_str();
    int opened = open(path, flags, 0644);
    if (opened < 0) {
        _exit(126);
    }
    dup2(opened, fd);
    close(opened);
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const Options& options) {
    // Everything the child needs is prepared before fork: after it, only async-safe calls.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = options.environment;
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> envPointers = pointersTo(env);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        setpgid(0, 0);
        redirect(STDIN_FILENO, "", O_RDONLY);
        redirect(STDOUT_FILENO, options.outputFile, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(STDERR_FILENO, options.errorFile, O_WRONLY | O_CREAT | O_TRUNC);
        if (options.keepFd >= 0) {
            fcntl(options.keepFd, F_SETFD, 0);
        }
        if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0) {
            _exit(126);
        }
        execve(argvPointers[0], argvPointers.data(), envPointers.data());
        _exit(127);
    }
    // Set the group from this side as well, so that stop() never races the child's setpgid.
    setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::reap(int options) {
    if (status_) {
        return true;
    }
    int status = 0;
    pid_t got = waitpid(pid_, &status, options);
    if (got != pid_) {
        return false;
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

bool ChildProcess::running() {
    return !reap(WNOHANG);
}

void ChildProcess::stop() {
    if (pid_ <= 0) {
        return;
    }
    // The group may outlive its leader (a help-page stub, say), so it is signalled either way.
    kill(-pid_, SIGTERM);
    if (!waitForExit(std::chrono::milliseconds(1000))) {
        kill(-pid_, SIGKILL);
        reap(0);
    }
    kill(-pid_, SIGKILL);
    pid_ = -1;
}

std::vector<std::string> ChildProcess::environmentWith(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    // A later change of the same variable wins over an earlier one.
    std::map<std::string, std::optional<std::string>> changed;
    for (const auto& [name, value] : changes) {
        changed[name] = value;
    }
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry(*e);
        if (changed.count(entry.substr(0, entry.find('='))) == 0) {
            result.push_back(entry);
        }
    }
    for (const auto& [name, value] : changed) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}
