// The session's signals sent to the running game: logout and shutdown (SIGTERM), a closed
// terminal (SIGHUP), Ctrl-C (SIGINT). Each ends the program as the close button does, with
// status 0: during a game the better score is saved first and the game waits its second; on the
// start screen the program ends at once.

#include "WindowTest.h"

#include <csignal>
#include <filesystem>
#include <thread>

namespace {

struct Ending {
    const char* name;
    int signal;
    bool duringAGame;
};

std::ostream& operator<<(std::ostream& out, const Ending& ending) {
    return out << ending.name;
}

class SessionSignalTest : public WindowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SessionSignalTest, endsTheGameAsTheCloseButtonDoes) {
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(-1));
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    if (GetParam().duringAGame) {
        clickStart();
        ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    }

    ASSERT_EQ(kill(game().pid(), GetParam().signal), 0);
    auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForExit(6s), 0) << errors();
    auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(errors(), "");
    const std::string stored = record();
    if (GetParam().duringAGame) {
        EXPECT_GT(took, 900ms);
        EXPECT_LT(took, 4s);
        // Any score beats -1, so the file now holds the game's score, a few points at most.
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_LE(static_cast<unsigned char>(stored[0]), 3);
        EXPECT_EQ(stored.substr(1), std::string(3, '\0'));
    } else {
        EXPECT_LT(took, 900ms) << "no wait on the start screen";
        EXPECT_EQ(stored, recordBytes(-1));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignalTest,
                         ::testing::Values(Ending{"termDuringAGame", SIGTERM, true},
                                           Ending{"hangUpDuringAGame", SIGHUP, true},
                                           Ending{"interruptDuringAGame", SIGINT, true},
                                           Ending{"termOnTheStartScreen", SIGTERM, false},
                                           Ending{"hangUpOnTheStartScreen", SIGHUP, false},
                                           Ending{"interruptOnTheStartScreen", SIGINT, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class UnansweredSessionSignalTest : public WindowTest,
                                    public ::testing::WithParamInterface<Ending> {};

// An X server that does not answer (stopped, or at the end of a stalled remote link) holds the
// game in its connection before there is any window: a session signal still ends it at once.
TEST_P(UnansweredSessionSignalTest, endsTheProgramAtOnceBeforeThereIsAWindow) {
    VirtualScreen silent(folder().file("silent.log").string());
    ASSERT_EQ(kill(silent.pid(), SIGSTOP), 0);
    launch({{"DISPLAY", silent.displayName()}});
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(game().pid(), GetParam().signal), 0);
    auto sent = std::chrono::steady_clock::now();
    const std::optional<int> status = waitForExit(2s);
    kill(silent.pid(), SIGCONT);
    EXPECT_EQ(status, 0) << errors();
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
    EXPECT_EQ(errors(), "");
    EXPECT_FALSE(std::filesystem::exists(folder().game() / "record.mvr"));
}

INSTANTIATE_TEST_SUITE_P(Signals, UnansweredSessionSignalTest,
                         ::testing::Values(Ending{"term", SIGTERM, false},
                                           Ending{"hangUp", SIGHUP, false},
                                           Ending{"interrupt", SIGINT, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
