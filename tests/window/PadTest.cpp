// The gamepad through the library's real joystick driver: a scripted pad, a FIFO the driver reads
// input events from (its evdev questions answered by the preloaded shim, PadShim.c), chooses the
// speed, starts, steers and pauses the game, and a press made while the end picture shows starts
// nothing, and a pad whose node is removed pauses the game at once. Plugging in is left to the
// stand-in: the driver watches /dev/input for that, which this machine does not have.

#include "WindowTest.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

namespace {

class PadWindowTest : public WindowTest {
  protected:
    ~PadWindowTest() override {
        if (pad >= 0)
            close(pad);
    }

    // Starts the game with the scripted pad plugged in: the library's configuration, read from
    // the home folder, names the FIFO as its first joystick device.
    void startWithPad() {
        fifo = folder().file("pad.evdev");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::ofstream(folder().file("allegro5rc"))
            << "[joystick]\ndevice0=" << fifo.string() << "\n";
        start({{"LD_PRELOAD", PAD_SHIM}, {"HOME", folder().root().string()}});
        // The driver opened the FIFO when the game installed it, before the window opened.
        pad = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(pad, 0) << "the joystick driver did not open the pad";
    }

    void send(int type, int code, int value) {
        input_event event{};
        event.type = static_cast<__u16>(type);
        event.code = static_cast<__u16>(code);
        event.value = value;
        ASSERT_EQ(write(pad, &event, sizeof event), static_cast<ssize_t>(sizeof event));
    }
    void press(int button = BTN_SOUTH) {
        send(EV_KEY, button, 1);
        send(EV_KEY, button, 0);
    }
    void hat(int axis, int value) { send(EV_ABS, axis, value); }

    // Follows the head from when it is above `fromY` until it nears the top wall or a second has
    // passed, and gives its speed upwards in cells per second, fitted over the frames seen; 0 when
    // too few were seen. On a loaded machine a capture may be held up or catch a frame without
    // the head: such a frame is passed over, not taken for the end, and each sample is stamped
    // with the middle of its capture.
    double upwardSpeed(int fromY) {
        using clock = std::chrono::steady_clock;
        const auto begin = clock::now();
        std::vector<std::pair<double, double>> samples; // seconds, head row
        while (clock::now() - begin < 4s) {
            const auto asked = clock::now();
            const Frame frame = window().capture();
            const std::chrono::duration<double> t = asked + (clock::now() - asked) / 2 - begin;
            const std::optional<Frame::Box> head = headOf(frame);
            if (isGameFrame(frame) && head && head->y1 <= fromY) {
                samples.emplace_back(t.count(), head->y1 / 10.0);
                if (head->y1 <= 30 || t.count() - samples.front().first > 1.0)
                    break; // the wall is near, or enough was seen
            }
            std::this_thread::sleep_for(5ms);
        }
        if (samples.size() < 4 || samples.back().first - samples.front().first < 0.25)
            return 0.0;
        double n = static_cast<double>(samples.size()), st = 0, sy = 0, stt = 0, sty = 0;
        for (auto [t, y] : samples) {
            st += t;
            sy += y;
            stt += t * t;
            sty += t * y;
        }
        return -(n * sty - st * sy) / (n * stt - st * st);
    }

    std::filesystem::path fifo;
    int pad = -1;
};

} // namespace

TEST_F(PadWindowTest, thePadChoosesTheSpeedStartsSteersAndPauses) {
    startWithPad();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    hat(ABS_HAT0X, 1);
    ASSERT_EQ(waitForScreen(startScreen(15), 2s), "");
    hat(ABS_HAT0X, 0);
    hat(ABS_HAT0X, 1);
    ASSERT_EQ(waitForScreen(startScreen(20), 2s), "");
    hat(ABS_HAT0X, -1);
    ASSERT_EQ(waitForScreen(startScreen(15), 2s), "");
    hat(ABS_HAT0X, 0);
    // The stick a little off its centre of 128 chooses nothing: the game starts at 15.
    send(EV_ABS, ABS_X, 140);

    press();
    ASSERT_TRUE(isGameFrame(waitForGameFrame())) << "no game frame";
    // The stick up: the head leaves its row upwards, at the speed the pad chose.
    const std::optional<Frame::Box> before = headOf(window().capture());
    ASSERT_TRUE(before);
    send(EV_ABS, ABS_Y, 0);
    EXPECT_NEAR(upwardSpeed(before->y1 - 10), 15.0, 2.5) << "cells per second";

    press(BTN_EAST);
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 2s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(PadWindowTest, aPressWhileTheEndPictureShowsStartsNothing) {
    startWithPad();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    press();
    ASSERT_TRUE(isGameFrame(waitForGameFrame())) << "no game frame";
    // The snake runs into the left wall within two seconds; a tie with the empty record wins.
    ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "Win.png", 0, 140), 4s), "");
    std::this_thread::sleep_for(500ms);
    press();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    const Frame later = waitForFrame(isGameFrame, 1500ms);
    EXPECT_FALSE(isGameFrame(later)) << "the press made during the end picture started a game";
    press();
    EXPECT_TRUE(isGameFrame(waitForGameFrame())) << "a fresh press did not start a game";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}

// The library tells of a pad gone only a second after its node goes: the game does not wait for
// that. The bound leaves room for a loaded machine; the pause comes within a few milliseconds.
TEST_F(PadWindowTest, aPadWhoseNodeIsRemovedPausesTheGameAtOnce) {
    startWithPad();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart(); // the pad is known all the same
    ASSERT_TRUE(isGameFrame(waitForGameFrame())) << "no game frame";
    const auto gone = std::chrono::steady_clock::now();
    ASSERT_EQ(unlink(fifo.c_str()), 0);
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 2s), "");
    const std::chrono::duration<double> after = std::chrono::steady_clock::now() - gone;
    EXPECT_LT(after.count(), 0.5) << "seconds from the unplug to the pause";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}
