#include "RendererThreads.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

const char* const rendererThreadsVariable = "LP_NUM_THREADS";

namespace {

// True once the game set the variable itself; false when the player had set it, or nobody.
bool addedByGame = false;

// True when `entry` ("NAME=value") sets the variable `name`.
bool sets(const char* entry, const char* name) {
    const std::size_t length = std::strlen(name);
    return std::strncmp(entry, name, length) == 0 && entry[length] == '=';
}

} // namespace

void spareRendererThreads() {
    addedByGame =
        !std::getenv(rendererThreadsVariable) && setenv(rendererThreadsVariable, "0", 0) == 0;
}

std::vector<char*> playersEnvironment() {
    std::vector<char*> entries;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!addedByGame || !sets(*entry, rendererThreadsVariable))
            entries.push_back(*entry);
    entries.push_back(nullptr);
    return entries;
}
