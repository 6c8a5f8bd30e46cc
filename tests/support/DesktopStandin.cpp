// Stand-ins for the desktop layer: the help page's opening and the final key press are recorded
// in the same log as the library's calls, so a test sees them in order with the drawing. The
// session signals' watcher is kept for the event script's signals to call, and the game's last
// words for a lost display for the script's loss to run. What the X desktop says (its scale, the
// window's full screen or maximising, whether the driver copies parts of a frame) is what the test
// set with the stand-in's display functions; a copy of parts is logged as a flip of those
// rectangles.

#include "AllegroStandin.h"
#include "StandinState.h"

#include "Console.h"
#include "Desktop.h"
#include "DisplayLoss.h"
#include "HelpPage.h"
#include "PadNodes.h"
#include "PartCopy.h"
#include "SessionSignals.h"
#include "XDesktop.h"

void openDocument(const std::string& fileName) {
    standin::Call call;
    call.name = "openDocument";
    call.text = fileName;
    standin::calls().push_back(call);
}

// Which page the player's language picks is the platform tests' and the real window's concern;
// here it is always the English page, whatever language the machine running the tests speaks.
std::string helpPage() {
    return "Readme.htm";
}

void pauseConsole() {
    standin::Call call;
    call.name = "pauseConsole";
    standin::calls().push_back(call);
}

void watchSessionSignals(std::function<void()> onSignal, std::function<void()> onContinued) {
    standin::detail::sessionWatcher() = std::move(onSignal);
    standin::detail::continueWatcher() = std::move(onContinued);
}

// Before the queue a signal would end the program at once; the script's signals come later.
void endAtOnceOnSessionSignals() {}

std::unique_lock<std::mutex> holdSessionEnd() {
    static std::mutex hold;
    return std::unique_lock<std::mutex>(hold);
}

void stopWatchingSessionSignals() {
    standin::detail::sessionWatcher() = nullptr;
    standin::detail::continueWatcher() = nullptr;
}

void watchDisplay() {}

void whenDisplayLost(void (*lastWords)()) {
    standin::detail::displayLostHandler() = lastWords;
}

void watchWindow(unsigned long) {
    standin::detail::windowWatched() = true;
}

void stopWatchingWindow() {
    standin::detail::windowWatched() = false;
}

// Which nodes the pads have is the real window's concern; the script says when one goes.
void watchPadNodes(const std::vector<std::string>&, std::function<void()> gone) {
    standin::detail::padNodeWatcher() = std::move(gone);
}

void stopWatchingPadNodes() {
    standin::detail::padNodeWatcher() = nullptr;
}

int desktopScale() {
    return standin::detail::desktopScale();
}

std::optional<bool> isShownFullScreen(unsigned long) {
    return standin::detail::shownFullScreen();
}

std::optional<bool> isShownMaximized(unsigned long) {
    return standin::detail::shownMaximized();
}

void askToMaximize(unsigned long) {
    standin::Call call;
    call.name = "askToMaximize";
    standin::calls().push_back(call);
}

bool findPartCopy() {
    return standin::detail::partCopyOffered();
}

// The renderer takes the window's size as it is at the swap, whatever the game has heard.
std::optional<DrawableSize> takeDrawableSize(unsigned long) {
    const ALLEGRO_DISPLAY* display = standin::detail::liveDisplay();
    if (!display || !standin::detail::partCopyOffered())
        return std::nullopt;
    return DrawableSize{display->windowWidth, display->windowHeight};
}

// The renderer's back buffer is the window's size: a rectangle beyond it would read past it, so
// the stand-in stops the test there.
void copyParts(const DrawableRect* rects, int count, int drawableHeight) {
    const ALLEGRO_DISPLAY* display = standin::detail::liveDisplay();
    if (!display)
        standin::detail::misuse("copyParts with no window");
    if (drawableHeight != display->height)
        standin::detail::misuse("copyParts given a height that is not the window's");
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        const DrawableRect& rect = rects[i];
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
            rect.x + rect.width > display->windowWidth ||
            rect.y + rect.height > display->windowHeight)
            standin::detail::misuse("copyParts given a rectangle beyond the window");
        numbers.insert(numbers.end(),
                       {static_cast<double>(rect.x), static_cast<double>(rect.y),
                        static_cast<double>(rect.width), static_cast<double>(rect.height)});
    }
    standin::detail::record("al_flip_display", numbers, "parts");
}
