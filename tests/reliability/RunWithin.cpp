/*
 * Maps a forked child's wait status to one int.
 */
#include "RunWithin.h"

#include <sys/wait.h>
#include <unistd.h>

int runWithin(unsigned seconds, const std::function<int()>& check) {
    pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        // _exit skips exit handlers and buffered output inherited from the parent.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
}
