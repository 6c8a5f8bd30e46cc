// Stand-ins for the desktop layer: the help page's opening and the final key press are recorded
// in the same log as the library's calls, so a test sees them in order with the drawing. The
// session signals' watcher is kept for the event script's signals to call, and the game's last
// words for a lost display for the script's loss to run. What the X desktop says (its scale, the
// window's full screen) is what the test set with the stand-in's display functions.

#include "AllegroStandin.h"
#include "StandinState.h"

#include "Console.h"
#include "Desktop.h"
#include "DisplayLoss.h"
#include "HelpPage.h"
#include "PadNodes.h"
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
