// Stand-ins for the desktop layer: the help page's opening and the final key press are recorded
// in the same log as the library's calls, so a test sees them in order with the drawing. The
// session signals' watcher is kept for the event script's signals to call; the loss of the
// display never happens here. What the X desktop says (its scale, the window's full screen) is
// what the test set with the stand-in's display functions.

#include "AllegroStandin.h"
#include "StandinState.h"

#include "Console.h"
#include "Desktop.h"
#include "DisplayLoss.h"
#include "HelpPage.h"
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

void watchSessionSignals(std::function<void()> onSignal) {
    standin::detail::sessionWatcher() = std::move(onSignal);
}

void stopWatchingSessionSignals() {
    standin::detail::sessionWatcher() = nullptr;
}

void whenDisplayLost(void (*)()) {}

int desktopScale() {
    return standin::detail::desktopScale();
}

std::optional<bool> isShownFullScreen(unsigned long) {
    return standin::detail::shownFullScreen();
}
