#pragma once

#include <string>

// Asks the desktop to open the document `fileName` (relative to the working directory) with its
// default application; returns at once; failures are ignored.
void openDocument(const std::string& fileName);
