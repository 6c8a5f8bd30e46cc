// The software renderer draws on the game's own thread unless the player set its number of
// threads: the process then has none of its worker threads, and with the player's setting it
// has as many as asked for.

#include "WindowTest.h"

#include <dirent.h>
#include <fstream>

namespace {

// How many of the process's threads are the software renderer's workers, named llvmpipe-N.
int rendererThreads(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    int found = 0;
    DIR* dir = opendir(tasks.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe-", 0) == 0)
            ++found;
    }
    if (dir)
        closedir(dir);
    return found;
}

} // namespace

TEST_F(WindowTest, theRendererHasNoWorkerThreadsUnlessThePlayerAsksForThem) {
    const struct {
        std::optional<std::string> players;
        int threads;
    } cases[] = {{std::nullopt, 0}, {"2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players ? "LP_NUM_THREADS=" + *c.players : "LP_NUM_THREADS unset");
        start({{"LP_NUM_THREADS", c.players}});
        ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
        EXPECT_EQ(rendererThreads(game().pid()), c.threads);
        window().close();
        EXPECT_EQ(waitForExit(5s), 0);
    }
}
