#include "Desktop.h"
#include "RendererThreads.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <vector>

namespace {

// The document's absolute path, so that xdg-open never reads it as an option; empty when the
// working directory is unknown.
std::string absolutePath(const std::string& fileName) {
    if (!fileName.empty() && fileName[0] == '/')
        return fileName;
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    std::string path(buffer.data());
    if (path.back() != '/')
        path += '/';
    return path + fileName;
}

// What the opener gets: stdin from /dev/null, no descriptor of ours beyond stdout and stderr
// (the window's X connection among them), and a clean signal state.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Waits for every child the game has until it has none. The game's own short-lived child is
// reaped at once; the opener becomes the game's child only when the game is where orphans go
// (the first process of a container, or a subreaper), and must then be reaped when it ends.
void reapChildrenAsTheyEnd() {
    while (waitpid(-1, nullptr, 0) >= 0 || errno == EINTR) {
    }
}

// Starts a thread that reaps the game's children when it has one that still runs; an opener
// that ends later would otherwise stay a zombie until the game ends.
void reapOrphanedOpener() {
    pid_t reaped;
    while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    if (reaped != 0)
        return; // no child left
    try {
        std::thread(reapChildrenAsTheyEnd).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the zombie stays until the game ends, as it did.
    }
}

} // namespace

void openDocument(const std::string& fileName) {
    std::string path = absolutePath(fileName);
    if (path.empty())
        return;
    // Everything is prepared before the fork, so the short-lived child only spawns and exits.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), path.data(), nullptr};
    SpawnSetup setup;
    std::vector<char*> environment = playersEnvironment();

    // The intermediate child starts xdg-open and exits at once; reaping it here leaves xdg-open
    // to init, so the game neither waits for it nor leaves a zombie behind.
    pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        pid_t opener;
        posix_spawnp(&opener, argv[0], &setup.actions, &setup.attributes, argv.data(),
                     environment.data());
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    reapOrphanedOpener();
}
