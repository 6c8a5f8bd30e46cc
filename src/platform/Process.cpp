#include "Process.h"
#include "SessionSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// Opens /dev/null on a standard descriptor that is closed. Otherwise the next file opened would
// take its number: the X connection on 2 would then receive every warning.
void fillIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
}

} // namespace

void prepareProcess() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        fillIfClosed(fd);
    // A warning written to a reader that has gone simply fails; the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    blockSessionSignals();
}
