// The whole-process probe: starts a program under the X server in DISPLAY, times it from launch to
// its first shown frame (read back with XGetImage), can drive the game with XTest clicks and
// arrow keys (or play a game for a second and leave it for the restart screen), measures its CPU
// time and wake-ups over a window of seconds (perf stat on the process, cross-checked with /proc),
// closes it with WM_DELETE_WINDOW and reads its peak memory from /usr/bin/time -v. It can also
// cover and uncover the window again and again and measure what drawing it again costs, resize
// the window before it starts, and time each frame from its tick to its flip. It prints one line
// of name=value pairs. Its X side is the real-window tests' own driver from
// tests/support.
//
//   morvane_probe --title T (--image FILE | --color R,G,B) [--scale N | --window WxH]
//                 [--drive | --restart SPEED] [--measure S] [--settle S] [--alive-color R,G,B]
//                 [--expose N [--paused]] [--frame-times] [--screenshot FILE] [--time-v]
//                 [--perf] [--timeout S] [--also NAME:PID ...] -- command args...
//
// --scale N: the program shows its frames N times larger (give it its own option for that after
// the --); the expected frame and the clicks are scaled to match. --window WxH: the window is
// resized to that size as soon as it is found (unless it opened at it), and the frame is expected
// at the largest whole scale that fits, centred, as the game lays itself out. --frame-times:
// the program runs with bench/frame_times.cpp's library preloaded (found beside the probe), and
// the line gains the number of frames, their median and 99th percentile from tick to flip, and
// how many took longer than the tick's period, of the frames flipped within the measuring window
// (the probe's own clicks and its reading of the window at the end can hold the X server up).
// --also NAME:PID: the CPU time of another process over the same measuring window (the X server,
// a compositor) is given too, as NAME_cpu_s, so that what the whole desktop pays is seen.
// --screenshot FILE: what the window shows last, before it is closed, is written to FILE as a
// binary PPM, so two builds' pixels can be compared.
// --expose N: after the first frame (or, with --paused, in a game paused with Space), covers the
// window and uncovers it N times, and gives the program's CPU time per uncovering and how long the
// window took to show its pixels again.

#include "Frame.h"
#include "GameWindow.h"
#include "Picture.h"
#include "ScreenLayout.h"

#include <X11/keysym.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Options {
    std::string title;
    std::string image;
    bool hasColor = false;
    Rgb color;
    bool hasAliveColor = false;
    Rgb aliveColor;
    bool drive = false;
    int restartAfter = 0; // the speed of a game left with R before measuring; 0: none
    bool timeV = false;
    bool perf = false;
    double measure = 0.0;
    double settle = 1.0;
    double timeout = 20.0;
    int scale = 1;
    int windowWidth = 0, windowHeight = 0; // 0: the size the program opens at
    bool frameTimes = false;
    std::string screenshot;
    int exposes = 0;
    bool paused = false;
    std::vector<char*> command;
    std::vector<std::pair<std::string, pid_t>> others; // --also: measured beside the program
};

constexpr int sampleStep = 7;

double now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void sleepUntil(double when) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(when);
    ts.tv_nsec = static_cast<long>((when - ts.tv_sec) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

bool parseRgb(const char* text, Rgb& rgb) {
    return std::sscanf(text, "%d,%d,%d", &rgb.red, &rgb.green, &rgb.blue) == 3;
}

bool parseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name == "--drive")
            options.drive = true;
        else if (name == "--time-v")
            options.timeV = true;
        else if (name == "--perf")
            options.perf = true;
        else if (name == "--paused")
            options.paused = true;
        else if (name == "--frame-times")
            options.frameTimes = true;
        else if (!value)
            return false;
        else if (name == "--title")
            options.title = argv[++i];
        else if (name == "--image")
            options.image = argv[++i];
        else if (name == "--color")
            options.hasColor = parseRgb(argv[++i], options.color);
        else if (name == "--alive-color")
            options.hasAliveColor = parseRgb(argv[++i], options.aliveColor);
        else if (name == "--measure")
            options.measure = std::atof(argv[++i]);
        else if (name == "--restart")
            options.restartAfter = std::atoi(argv[++i]);
        else if (name == "--settle")
            options.settle = std::atof(argv[++i]);
        else if (name == "--timeout")
            options.timeout = std::atof(argv[++i]);
        else if (name == "--scale")
            options.scale = std::atoi(argv[++i]);
        else if (name == "--window") {
            if (std::sscanf(argv[++i], "%dx%d", &options.windowWidth, &options.windowHeight) != 2)
                return false;
        } else if (name == "--screenshot")
            options.screenshot = argv[++i];
        else if (name == "--expose")
            options.exposes = std::atoi(argv[++i]);
        else if (name == "--also") {
            const std::string other = argv[++i];
            const std::size_t colon = other.find(':');
            if (colon == std::string::npos || colon == 0)
                return false;
            options.others.emplace_back(other.substr(0, colon),
                                        static_cast<pid_t>(std::atol(other.c_str() + colon + 1)));
        }
        else
            return false;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return !options.title.empty() && (options.hasColor || !options.image.empty()) &&
           options.scale >= 1 && options.exposes >= 0 && options.command.size() > 1;
}

// The expected first frame: a picture drawn at (0, 0), or one colour.
Frame expectedFrame(const Options& options) {
    Frame frame(screen::width, screen::height, options.color);
    if (!options.image.empty()) {
        const Picture picture(options.image);
        if (!picture.loaded()) {
            std::fprintf(stderr, "morvane_probe: cannot load %s\n", options.image.c_str());
            std::exit(2);
        }
        picture.drawOnto(frame, 0, 0);
    }
    return frame;
}

// Where the game's frame shows in the window: magnified `scale` times from (x, y).
struct Layout {
    int scale = 1, x = 0, y = 0;

    // The game's layout in a window of that size: the largest whole scale, centred.
    static Layout fitting(int width, int height) {
        Layout layout;
        layout.scale = std::max(1, std::min(width / screen::width, height / screen::height));
        layout.x = std::max(0, (width - screen::width * layout.scale) / 2);
        layout.y = std::max(0, (height - screen::height * layout.scale) / 2);
        return layout;
    }
    int windowX(int x) const { return this->x + x * scale; }
    int windowY(int y) const { return this->y + y * scale; }
};

// The share of samples on a grid where the window shows the expected frame at `layout`, within
// a small tolerance; none while the window is not shown whole.
double matchShare(const Frame& seen, const Frame& expected, const Layout& layout) {
    if (seen.width() < layout.windowX(expected.width()) ||
        seen.height() < layout.windowY(expected.height()))
        return 0.0;
    int matched = 0, samples = 0;
    for (int y = sampleStep / 2; y < expected.height(); y += sampleStep)
        for (int x = sampleStep / 2; x < expected.width(); x += sampleStep, ++samples) {
            const Rgb shown = seen.at(layout.windowX(x), layout.windowY(y));
            const Rgb want = expected.at(x, y);
            if (std::abs(shown.red - want.red) <= 8 && std::abs(shown.green - want.green) <= 8 &&
                std::abs(shown.blue - want.blue) <= 8)
                ++matched;
        }
    return static_cast<double>(matched) / static_cast<double>(samples);
}

// Starts the command; `preload`, when given, is preloaded into it and told to write its frame
// times into `frameTimesPath`.
pid_t launch(char* const* argv, const char* stderrPath = nullptr, const char* preload = nullptr,
             const char* frameTimesPath = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (preload) {
            setenv("LD_PRELOAD", preload, 1);
            setenv("MORVANE_FRAME_TIMES", frameTimesPath, 1);
        }
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        if (stderrPath) {
            const int err = open(stderrPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
        }
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// The process that `parent` started (the program under /usr/bin/time), or 0.
pid_t childOf(pid_t parent) {
    DIR* proc = opendir("/proc");
    pid_t found = 0;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        int ppid = 0;
        const size_t close = line.rfind(')');
        if (close != std::string::npos &&
            std::sscanf(line.c_str() + close + 2, "%*c %d", &ppid) == 1 && ppid == parent)
            found = std::atoi(entry->d_name);
    }
    if (proc)
        closedir(proc);
    return found;
}

// CPU seconds (user + system, every thread) and context switches of every thread, from /proc.
struct ProcSample {
    double cpu = 0.0;
    long switches = 0;
};

// CPU seconds of every thread of a process to the nanosecond, from each thread's schedstat: the
// clock ticks of /proc/PID/stat are too coarse for a process that runs a few milliseconds a
// second.
double preciseCpu(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double seconds = 0.0;
    DIR* dir = opendir(tasks.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double nanoseconds = 0.0;
        if (schedstat >> nanoseconds)
            seconds += nanoseconds / 1e9;
    }
    if (dir)
        closedir(dir);
    return seconds;
}

ProcSample sampleProc(pid_t pid) {
    ProcSample sample;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (std::getline(stat, line)) {
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                utime = std::stoul(field);
            if (i == 15)
                stime = std::stoul(field);
        }
        sample.cpu = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string key;
        long value;
        while (status >> key) {
            if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") &&
                status >> value)
                sample.switches += value;
        }
    }
    if (dir)
        closedir(dir);
    return sample;
}

// Steers the snake round a square of `side` cells at 30 ticks a second, one turn per leg, until
// `end`. Keys go half a tick after the planned turn so timer jitter cannot move them.
class Driver {
  public:
    Driver(GameWindow& window, double start) : window(window), start(start) {}

    void runUntil(double end) {
        static const unsigned long turns[] = {XK_Down, XK_Right, XK_Up, XK_Left};
        for (;;) {
            const double due = start + (leg * side + 0.5) / 30.0;
            if (due >= end)
                break;
            sleepUntil(due);
            window.press(turns[(leg - 1) % 4]);
            ++leg;
        }
        sleepUntil(end);
    }

  private:
    static constexpr int side = 8;
    GameWindow& window;
    double start;
    long leg = 1;
};

bool samePixels(const Frame& a, const Frame& b) {
    if (a.empty() || a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

// Covers the window with another and uncovers it `times` times, each time waiting until the
// window shows again what it showed before; its figures as name=value pairs. The wait is read
// by capturing the window, so it is late by up to one capture, whose time is given too.
std::string measureExposes(GameWindow& window, pid_t pid, int times) {
    const double capturing = now();
    const Frame shown = window.capture();
    const double captureTime = now() - capturing;
    int restored = 0;
    double waited = 0.0;
    const ProcSample before = sampleProc(pid);
    for (int i = 0; i < times; ++i) {
        window.cover();
        usleep(20000);
        window.uncover();
        const double uncovered = now();
        while (now() - uncovered < 2.0) {
            if (samePixels(window.capture(), shown)) {
                waited += now() - uncovered;
                ++restored;
                break;
            }
        }
        usleep(30000); // lets the program settle before the next cover
    }
    const ProcSample after = sampleProc(pid);
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  " exposes=%d restored=%d redraw_cpu_ms=%.3f redraw_wait_ms=%.3f capture_ms=%.3f",
                  times, restored, (after.cpu - before.cpu) / times * 1000.0,
                  restored ? waited / restored * 1000.0 : -1.0, captureTime * 1000.0);
    return buffer;
}

// Writes the frame as a binary PPM; false when it cannot.
bool writePpm(const Frame& frame, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", frame.width(), frame.height());
    std::vector<unsigned char> row(static_cast<size_t>(frame.width()) * 3);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Rgb pixel = frame.at(x, y);
            row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(pixel.red);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(pixel.green);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(pixel.blue);
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

// The library that times frames, beside the probe's own program.
std::string frameTimesLibrary() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string self(path.data(), length > 0 ? static_cast<size_t>(length) : 0);
    return self.substr(0, self.rfind('/') + 1) + "libmorvane_frame_times.so";
}

// The frame times the preloaded library wrote, of the frames flipped between `from` and `to`
// (CLOCK_MONOTONIC), as name=value pairs.
std::string frameTimeFigures(const std::string& path, double from, double to) {
    std::ifstream in(path);
    std::vector<double> times;
    int over = 0;
    double time, period, flipped;
    while (in >> time >> period >> flipped) {
        if (flipped < from || flipped > to)
            continue;
        times.push_back(time);
        over += time > period ? 1 : 0;
    }
    if (times.empty())
        return " frames=0";
    std::sort(times.begin(), times.end());
    auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<size_t>(share * times.size()))];
    };
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  " frames=%zu frame_median_ms=%.3f frame_p99_ms=%.3f frame_max_ms=%.3f "
                  "frames_over=%d",
                  times.size(), at(0.5), at(0.99), times.back(), over);
    return buffer;
}

// Waits up to `seconds` for the process to end; kills it after that. Its exit status, or -1.
int reap(pid_t pid, double seconds) {
    const double end = now() + seconds;
    int status = 0;
    while (now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The figure after `label` in a file of "label: value" lines (perf stat -x, or time -v output).
std::string fieldOf(const std::string& path, const std::string& label) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(label);
        if (at != std::string::npos)
            return line;
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: see the comment at the top of bench/probe.cpp\n");
        return 2;
    }
    const Frame expected = expectedFrame(options);
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) {
        std::fprintf(stderr, "morvane_probe: no X display\n");
        return 2;
    }
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>(displayName);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "morvane_probe: %s\n", error.what());
        return 2;
    }

    char timeFile[] = "/tmp/morvane-probe-time-XXXXXX";
    close(mkstemp(timeFile));
    std::vector<char*> argvTimed = options.command;
    if (options.timeV) {
        static char timeBinary[] = "/usr/bin/time", verbose[] = "-v", output[] = "-o";
        argvTimed.insert(argvTimed.begin(), {timeBinary, verbose, output, timeFile});
    }

    char framesFile[] = "/tmp/morvane-probe-frames-XXXXXX";
    close(mkstemp(framesFile));
    const std::string preload = options.frameTimes ? frameTimesLibrary() : "";

    // The first frame is looked for where the program opens its window; a window to be resized
    // is resized once that frame shows, and the frame looked for again in its new layout.
    Layout layout;
    layout.scale = options.scale;
    const Layout resizedLayout = Layout::fitting(options.windowWidth, options.windowHeight);
    bool toResize = options.windowWidth > 0;
    const double launched = now();
    const pid_t launchedPid = launch(argvTimed.data(), nullptr,
                                     options.frameTimes ? preload.c_str() : nullptr, framesFile);
    double firstFrame = -1.0;
    bool shown = false;
    while (now() - launched < options.timeout && !shown) {
        if (window->found() || window->findWindow(options.title)) {
            if (toResize && window->width() == options.windowWidth &&
                window->height() == options.windowHeight) {
                layout = resizedLayout; // it opened at that size
                toResize = false;
            }
            if (matchShare(window->capture(), expected, layout) >= 0.9) {
                if (firstFrame < 0.0)
                    firstFrame = now() - launched;
                shown = !toResize;
                if (toResize) {
                    window->resize(options.windowWidth, options.windowHeight);
                    layout = resizedLayout;
                    toResize = false;
                }
            }
        }
        if (!shown)
            usleep(500);
    }
    if (!shown)
        firstFrame = -1.0;
    if (firstFrame < 0.0) {
        std::printf("error=no_first_frame\n");
        if (options.timeV)
            if (const pid_t program = childOf(launchedPid))
                kill(program, SIGKILL);
        kill(launchedPid, SIGKILL);
        reap(launchedPid, 1.0);
        return 1;
    }
    // Under /usr/bin/time the program is its child; /proc may be read while it is being listed.
    pid_t pid = options.timeV ? childOf(launchedPid) : launchedPid;
    for (int tries = 0; pid == 0 && tries < 100; ++tries) {
        usleep(10000);
        pid = childOf(launchedPid);
    }

    auto clickOn = [&](const screen::Area& area) {
        window->click(layout.windowX(area.middleX()), layout.windowY(area.middleY()));
    };
    double driveStart = now();
    if (options.drive) {
        clickOn(screen::buttonFor(30).area);
        usleep(100000);
        clickOn(screen::startButton);
        driveStart = now();
    }
    if (options.restartAfter > 0) {
        // A game at that speed for a second, left with R: what follows is the restart screen.
        clickOn(screen::buttonFor(options.restartAfter).area);
        usleep(100000);
        clickOn(screen::startButton);
        sleepUntil(now() + 1.0);
        window->press(XK_r);
    }
    Driver driver(*window, driveStart);
    auto wait = [&](double until) {
        if (options.drive)
            driver.runUntil(until);
        else
            sleepUntil(until);
    };

    std::string result;
    char buffer[256];
    // The frames timed are those of the measuring window, or of the whole run without one.
    double framesFrom = 0.0, framesTo = 1e300;
    std::snprintf(buffer, sizeof buffer, "first_frame_s=%.4f", firstFrame);
    result += buffer;
    if (options.measure > 0.0) {
        wait(now() + options.settle);
        char perfFile[] = "/tmp/morvane-probe-perf-XXXXXX";
        close(mkstemp(perfFile));
        pid_t perfPid = 0;
        const std::string pidText = std::to_string(pid),
                          secondsText = std::to_string(options.measure);
        if (options.perf) {
            std::vector<const char*> perfArgv = {"perf",
                                                 "stat",
                                                 "-x,",
                                                 "-o",
                                                 perfFile,
                                                 "-e",
                                                 "task-clock,context-switches",
                                                 "-p",
                                                 pidText.c_str(),
                                                 "--",
                                                 "sleep",
                                                 secondsText.c_str(),
                                                 nullptr};
            perfPid = launch(const_cast<char* const*>(perfArgv.data()));
        }
        std::vector<double> othersBefore;
        for (const auto& other : options.others)
            othersBefore.push_back(preciseCpu(other.second));
        const ProcSample before = sampleProc(pid);
        const double from = now();
        wait(from + options.measure);
        const ProcSample after = sampleProc(pid);
        const double span = now() - from;
        for (std::size_t k = 0; k < options.others.size(); ++k) {
            std::snprintf(buffer, sizeof buffer, " %s_cpu_s=%.3f", options.others[k].first.c_str(),
                          preciseCpu(options.others[k].second) - othersBefore[k]);
            result += buffer;
        }
        framesFrom = from;
        framesTo = from + span;
        std::snprintf(buffer, sizeof buffer, " proc_cpu_s=%.3f proc_switches=%ld span_s=%.3f",
                      after.cpu - before.cpu, after.switches - before.switches, span);
        result += buffer;
        if (perfPid) {
            reap(perfPid, 5.0);
            // perf writes "<value>,msec,task-clock,..."; "<not counted>" means it never ran.
            const std::string clock = fieldOf(perfFile, "task-clock");
            const std::string switches = fieldOf(perfFile, "context-switches");
            // A perf that could not attach (the process gone) gives nothing, not a zero.
            if (std::isdigit(static_cast<unsigned char>(clock[0])) &&
                std::isdigit(static_cast<unsigned char>(switches[0]))) {
                std::snprintf(buffer, sizeof buffer, " perf_cpu_ms=%.3f perf_switches=%ld",
                              std::atof(clock.c_str()), std::atol(switches.c_str()));
                result += buffer;
            } else {
                result += " perf=failed";
            }
        }
        unlink(perfFile);
    }
    if (options.exposes > 0) {
        if (options.paused) {
            clickOn(screen::startButton);
            usleep(500000);
            window->press(XK_space);
            usleep(300000);
        }
        result += measureExposes(*window, pid, options.exposes);
    }
    if (options.hasAliveColor) {
        const bool alive = window->capture().boundsOf(options.aliveColor).has_value();
        result += alive ? " alive=1" : " alive=0";
    }

    if (!options.screenshot.empty() && !writePpm(window->capture(), options.screenshot))
        result += " screenshot=failed";
    window->close();
    const int status = reap(launchedPid, 10.0);
    std::snprintf(buffer, sizeof buffer, " exit=%d", status);
    result += buffer;
    if (options.timeV) {
        const std::string rss = fieldOf(timeFile, "Maximum resident set size (kbytes):");
        const size_t colon = rss.rfind(':');
        result += " maxrss_kb=" + (colon == std::string::npos ? "0" : rss.substr(colon + 2));
    }
    unlink(timeFile);
    if (options.frameTimes)
        result += frameTimeFigures(framesFile, framesFrom, framesTo);
    unlink(framesFile);
    std::printf("%s\n", result.c_str());
    return 0;
}
