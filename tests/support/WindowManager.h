#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A window manager (openbox) on a private X server, for what only a window manager does: full
// screen, focus moving between windows, minimising. Its settings and caches stay in `folder`.
// Stopped with the object.
class WindowManager {
  public:
    WindowManager(const std::string& displayName, const std::string& folder);

  private:
    std::unique_ptr<ChildProcess> manager_;
};
