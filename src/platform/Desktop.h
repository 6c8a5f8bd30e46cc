#pragma once

#include <string>

// Asks the desktop to open the document `fileName` (relative to the working directory) with its
// default application; returns at once; failures are ignored. The opener is never left a zombie,
// also where the game is the process orphans go to.
void openDocument(const std::string& fileName);
