#include "PadNodes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {

// Where the system makes the input devices' nodes.
const std::string inputFolder = "/dev/input/";

// One pad's node: its path, and a copy of the driver's descriptor for it, asked only for its
// hang-up. A copy, not a descriptor of its own: a pipe tells a reader of its writer's going only
// when the writer came after the reader opened it, as it came after the driver.
struct Node {
    std::string path;
    int descriptor = -1;
};

bool watched(const std::vector<Node>& nodes, const std::string& path) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](const Node& node) { return node.path == path; });
}

// The descriptors whose targets name pads (a configured device, or a node of the input folder),
// copied.
std::vector<Node> padNodesHeldOpen(const std::vector<std::string>& named) {
    std::vector<Node> found;
    DIR* descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return found;
    while (const dirent* entry = readdir(descriptors)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char target[PATH_MAX];
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        const std::string path(target, static_cast<std::size_t>(length));
        const bool isPad = path.rfind(inputFolder, 0) == 0 ||
                           std::find(named.begin(), named.end(), path) != named.end();
        if (!isPad || watched(found, path))
            continue;
        const int copy = fcntl(std::atoi(entry->d_name), F_DUPFD_CLOEXEC, 0);
        if (copy >= 0)
            found.push_back({path, copy});
    }
    closedir(descriptors);
    return found;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The watch: the nodes, an inotify descriptor on their folders, the descriptor that tells the
// thread to stop, and the thread.
class Watch {
  public:
    Watch(std::vector<Node> found, std::function<void()> gone)
        : gone(std::move(gone)), nodes(std::move(found)) {
        changes = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        stop = eventfd(0, EFD_CLOEXEC);
        for (const Node& node : nodes)
            if (changes >= 0)
                inotify_add_watch(changes, folderOf(node.path).c_str(), IN_DELETE | IN_MOVED_FROM);
        waiter = std::thread([this] { run(); });
    }
    ~Watch() {
        const std::uint64_t once = 1;
        if (write(stop, &once, sizeof once) < 0) {
            // An eventfd's counter cannot overflow with one write: the thread hears it.
        }
        waiter.join();
        for (const Node& node : nodes)
            if (node.descriptor >= 0)
                close(node.descriptor);
        if (changes >= 0)
            close(changes);
        close(stop);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

  private:
    // Sleeps until a node goes or the watch is stopped. The nodes are asked for nothing but
    // their hang-up, which the kernel always reports: their input never wakes the thread.
    void run() {
        for (;;) {
            std::vector<pollfd> waitingOn = {{stop, POLLIN, 0}, {changes, POLLIN, 0}};
            for (const Node& node : nodes)
                waitingOn.push_back({node.descriptor, 0, 0});
            if (poll(waitingOn.data(), waitingOn.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (waitingOn[0].revents != 0)
                return;
            if (waitingOn[1].revents != 0)
                readChanges();
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (waitingOn[i + 2].revents & (POLLHUP | POLLERR | POLLNVAL))
                    lose(nodes[i]);
        }
    }

    // Reads what happened in the nodes' folders, and loses each node removed from them.
    void readChanges() {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(changes, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* change = reinterpret_cast<const inotify_event*>(buffer + at);
                if (change->len > 0)
                    for (Node& node : nodes)
                        if (nameOf(node.path) == change->name)
                            lose(node);
                at += static_cast<ssize_t>(sizeof(inotify_event) + change->len);
            }
        }
    }

    // Tells of a node's going, once: it is watched no more.
    void lose(Node& node) {
        if (node.path.empty())
            return;
        node.path.clear();
        if (node.descriptor >= 0)
            close(node.descriptor);
        node.descriptor = -1; // poll passes over a negative descriptor
        gone();
    }

    std::function<void()> gone;
    std::vector<Node> nodes;
    int changes = -1;
    int stop = -1;
    std::thread waiter;
};

Watch* watch = nullptr;

} // namespace

void watchPadNodes(const std::vector<std::string>& named, std::function<void()> gone) {
    stopWatchingPadNodes();
    // A descriptor's target is the full path, links resolved.
    std::vector<std::string> resolved;
    for (const std::string& name : named) {
        char path[PATH_MAX];
        resolved.push_back(realpath(name.c_str(), path) ? std::string(path) : name);
    }
    std::vector<Node> found = padNodesHeldOpen(resolved);
    if (!found.empty())
        watch = new Watch(std::move(found), std::move(gone));
}

void stopWatchingPadNodes() {
    delete watch;
    watch = nullptr;
}
