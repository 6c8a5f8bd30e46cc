#include "Process.h"
#include "SessionSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool outputClosed = false;

// Opens /dev/null on a standard descriptor that is closed; true when it was. Otherwise the next
// file opened would take its number: the X connection on 2 would then receive every warning.
bool fillIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
    return true;
}

} // namespace

bool outputWasClosed() {
    return outputClosed;
}

void prepareProcess() {
    fillIfClosed(STDIN_FILENO);
    outputClosed = fillIfClosed(STDOUT_FILENO);
    fillIfClosed(STDERR_FILENO);
    // A warning written to a reader that has gone simply fails; the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // Held, but never without a watcher: until the game listens, they end the program at once,
    // whatever it is waiting on (a slow file, a display that does not answer).
    blockSessionSignals();
    endAtOnceOnSessionSignals();
}
