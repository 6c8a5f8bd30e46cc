#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A private Xvfb server on a display number it picks itself, stopped with the object.
class VirtualScreen {
  public:
    // Starts the server with `screens` screens of `size` ("640x480") each, logging into
    // `logFile`, and waits until it serves its display.
    explicit VirtualScreen(const std::string& logFile, const std::string& size = "640x480",
                           int screens = 1);
    const std::string& displayName() const { return displayName_; }
    // The server's process, for a test that stops it to make a display that does not answer.
    pid_t pid() const { return server_->pid(); }

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string displayName_;
};
