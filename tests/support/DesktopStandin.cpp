// Stand-ins for the desktop layer: the help page's opening and the final key press are recorded
// in the same log as the library's calls, so a test sees them in order with the drawing.

#include "AllegroStandin.h"

#include "Console.h"
#include "Desktop.h"

void openDocument(const std::string& fileName) {
    standin::Call call;
    call.name = "openDocument";
    call.text = fileName;
    standin::calls().push_back(call);
}

void pauseConsole() {
    standin::Call call;
    call.name = "pauseConsole";
    standin::calls().push_back(call);
}
