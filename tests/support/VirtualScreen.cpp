/*
 * Starts an Xvfb server as a child process and learns its display number through a pipe. The
 * server holds the writing end, and the constructor blocks on the reading end until the number has
 * arrived, so a finished object has a display to connect to.
 */
#include "VirtualScreen.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Reads the display number Xvfb writes to its -displayfd pipe once it is ready.
std::string readDisplayNumber(int fd, int timeoutMs) {
    std::string number;
    while (true) {
        pollfd waiting{fd, POLLIN, 0};
        // The time limit starts anew for each byte, so it bounds a silence and not the whole read.
        int ready = poll(&waiting, 1, timeoutMs);
        if (ready <= 0) {
            throw std::runtime_error("Xvfb did not report a display in time");
        }
        char c = 0;
        ssize_t got = read(fd, &c, 1);
        if (got <= 0 || c == '\n') {
            break;
        }
        number += c;
    }
    if (number.empty()) {
        throw std::runtime_error("Xvfb ended without reporting a display");
    }
    return number;
}

} // namespace

VirtualScreen::VirtualScreen(const std::string& logFile, const std::string& size, int screens) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    ChildProcess::Options options;
    options.argv = {XVFB_PROGRAM, "-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp"};
    for (int screen = 0; screen < screens; ++screen)
        options.argv.insert(options.argv.end(), {"-screen", std::to_string(screen), size + "x24"});
    options.environment = ChildProcess::environmentWith({});
    options.outputFile = logFile;
    options.errorFile = logFile + ".err";
    options.keepFd = pipeFds[1];
    server_ = std::make_unique<ChildProcess>(options);
    // This copy must go before the read: while it is open the pipe never reports its end, and a
    // server that died early would be noticed only by the timeout.
    close(pipeFds[1]);
    try {
        displayName_ = ":" + readDisplayNumber(pipeFds[0], 10000);
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
    close(pipeFds[0]);
}
