#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A private Xvfb server on a display number it picks itself, stopped with the object.
class VirtualScreen {
  public:
    // Starts the server, logging into `logFile`, and waits until it serves its display.
    explicit VirtualScreen(const std::string& logFile);
    const std::string& displayName() const { return displayName_; }

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string displayName_;
};
