// The watch on the pads' device nodes: a node the process holds open goes away, removed or with a
// read on it finding nothing more (here a pipe whose writer left, as an unplugged device hangs
// up), and the watch says so at once, once for each node; a node not held open, and a watch
// stopped, say nothing.

#include "PadNodes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class PadNodes : public ::testing::Test {
  protected:
    void SetUp() override { node = folder.path() / "pad.evdev"; }
    void TearDown() override { unplug(); }
    // A pad on a pipe: the driver's end read-only, so that the pad's end is the only writer.
    void plugIn() {
        ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
        driver = open(node.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(driver, 0);
        pad = open(node.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(pad, 0);
    }
    void unplug() {
        stopWatchingPadNodes();
        for (int* end : {&pad, &driver})
            if (*end >= 0) {
                close(*end);
                *end = -1;
            }
        std::filesystem::remove(node);
        gone = 0;
    }
    void watch() {
        watchPadNodes({node.string()}, [this] { ++gone; });
    }
    // How many times the watch told of a node gone, once `within` has passed or it told once.
    int goneWithin(std::chrono::milliseconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (gone == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return gone;
    }

    TempFolder folder;
    std::filesystem::path node;
    int driver = -1, pad = -1;
    std::atomic<int> gone{0};
};

} // namespace

TEST_F(PadNodes, aNodeRemovedOrHungUpIsToldAtOnceAndOnce) {
    struct Case {
        const char* name;
        bool removed, hungUp;
    };
    const Case cases[] = {
        {"removed", true, false},
        {"hung up: a read finds nothing more", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unplug();
        plugIn();
        watch();
        // Input on the pad does not count.
        ASSERT_EQ(write(pad, "input", 5), 5);
        EXPECT_EQ(goneWithin(100ms), 0);
        const auto before = std::chrono::steady_clock::now();
        if (c.removed) {
            ASSERT_EQ(unlink(node.c_str()), 0);
        }
        if (c.hungUp) {
            close(pad);
            pad = -1;
        }
        EXPECT_EQ(goneWithin(2s), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms);
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(gone, 1) << "told more than once";
    }
}

TEST_F(PadNodes, aNodeNotHeldOpenOrAWatchStoppedTellsNothing) {
    plugIn();
    for (int* end : {&pad, &driver}) {
        close(*end);
        *end = -1;
    }
    watch();
    ASSERT_EQ(unlink(node.c_str()), 0);
    EXPECT_EQ(goneWithin(300ms), 0) << "not the driver's: not a pad";

    unplug();
    plugIn();
    watch();
    stopWatchingPadNodes();
    ASSERT_EQ(unlink(node.c_str()), 0);
    EXPECT_EQ(goneWithin(300ms), 0) << "a stopped watch";
}
