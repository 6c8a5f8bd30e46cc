// The one lookup of a translation, apart from the start-up, so that the command line and the
// front end's tests can link it without the rest of the platform layer.

#include "Catalogue.h"
#include "Translate.h"

namespace {

// Whether gettext is asked for translations at all: not once a catalogue it could read was
// found damaged.
bool cataloguesUsed = true;

} // namespace

const char* translated(const char* english) {
    if (!cataloguesUsed)
        return english;
    const char* text = gettext(english);
    if (text == english)
        return english;
    const std::optional<std::vector<std::string>> wanted = conversionsOf(english);
    return wanted && wanted == conversionsOf(text) ? text : english;
}

void translateNothing() {
    cataloguesUsed = false;
}
