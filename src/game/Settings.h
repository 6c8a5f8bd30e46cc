#pragma once

#include "SettingsText.h"

#include <iosfwd>
#include <optional>
#include <string>

// The player's settings file, "settings" in $XDG_CONFIG_HOME/morvane/ (~/.config/morvane/ when
// XDG_CONFIG_HOME is unset, empty or relative); its text is SettingsText's. It is read once at the
// start and rewritten at the end only when what it says would change, through a temporary file
// in the same folder renamed over it, so that a write cut short leaves the old file as it was.
// Only a regular file is read, and nothing is ever written through a link another user could
// have made or into a folder that is not the effective user's own. The record is not kept here.
class Settings {
  public:
    // The settings folder by the XDG base directory rules; nothing without an absolute HOME.
    static std::optional<std::string> folder();

    // What the file says; the defaults when there is no file yet. A file that cannot be used
    // (not a regular file, unreadable, far too long) gives the defaults and one line on `err`,
    // and is left alone from then on; lines that say nothing sound give one line for the file.
    RememberedWindow read(std::ostream& err);
    // Makes the file say `window`, when it says otherwise now; false, with one line on `err`,
    // when the file cannot be written. A file that read refused is left as it is, silently.
    bool write(const RememberedWindow& window, std::ostream& err);

  private:
    std::string text;      // the file as read, empty when there was none
    bool existed = false;  // whether there was a file to read
    bool usable = true;    // false once read has said why the file cannot be used
    RememberedWindow said; // what the file says now
};
