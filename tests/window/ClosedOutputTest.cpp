// The game started with its standard descriptors in the states a desktop or a shell may leave
// them: a standard error whose reader has gone, descriptors closed outright. With a picture
// missing there is a warning to write; the game must still show its start screen and end
// normally.

#include "WindowTest.h"

#include <filesystem>
#include <unistd.h>

namespace {

struct Outputs {
    const char* name;
    const char* redirections; // appended to the command; %d stands for a pipe without a reader
};

std::ostream& operator<<(std::ostream& out, const Outputs& outputs) {
    return out << outputs.name;
}

class ClosedOutputTest : public WindowTest, public ::testing::WithParamInterface<Outputs> {
  protected:
    // A script that starts the game with the case's redirections.
    std::string starter(int readerlessPipe) {
        char redirections[64];
        std::snprintf(redirections, sizeof redirections, GetParam().redirections, readerlessPipe);
        std::filesystem::path script = folder().file("start.sh");
        PlayFolder::write(script, "#!/bin/sh\nexec '" + std::string(MORVANE_PROGRAM) + "' " +
                                      redirections + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
};

TEST_P(ClosedOutputTest, aWarningToNowhereStopsNothing) {
    std::filesystem::remove(folder().game() / "star.png");
    // Inherited by the game: no close-on-exec. Its reading end is closed before the game starts.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    launch({}, starter(pipeEnds[1]));
    close(pipeEnds[1]);

    ASSERT_TRUE(connectToWindow())
        << "no window; exit status " << game().waitForExit(0ms).value_or(-1);
    EXPECT_EQ(waitForScreen(startScreen(), 5s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedOutputTest,
                         ::testing::Values(Outputs{"stderrAPipeWithoutReader", "2>&%d"},
                                           Outputs{"stdoutAndStderrClosed", ">&- 2>&-"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The answer to --help or --version is all the program has to say: when it cannot be written (the
// standard output closed, or a pipe whose reader has gone) the program says so on the standard
// error and ends with status 1, not silently with 0 nor killed by SIGPIPE.
TEST(AnswerToNowhere, endsWithStatusOneAndAMessage) {
    const struct {
        const char* option;
        const char* redirection; // %d stands for a pipe without a reader
    } cases[] = {
        {"--help", ">&-"},
        {"--version", ">&-"},
        {"--help", ">&%d"},
        {"--version", ">&%d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.redirection);
        PlayFolder folder;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        close(pipeEnds[0]);
        char redirection[32];
        std::snprintf(redirection, sizeof redirection, c.redirection, pipeEnds[1]);
        ChildProcess::Options options;
        options.argv = {"/bin/sh", "-c",
                        "exec '" + std::string(MORVANE_PROGRAM) + "' " + c.option + " " +
                            redirection};
        options.environment = ChildProcess::environmentWith({});
        options.errorFile = folder.file("stderr.txt").string();
        options.keepFd = pipeEnds[1];
        ChildProcess program(options);
        close(pipeEnds[1]);
        EXPECT_EQ(program.waitForExit(5s), 1);
        EXPECT_EQ(PlayFolder::read(folder.file("stderr.txt")),
                  "morvane: cannot write to the standard output\n");
    }
}
