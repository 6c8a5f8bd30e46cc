#pragma once

#include <string>

// While it lives, the game's catalogue gives its texts in UTF-8, the charset of the window's
// font, whatever charset the player's terminal reads the messages in (ISO-8859-1, say).
class WindowCharset {
  public:
    WindowCharset();
    ~WindowCharset();
    WindowCharset(const WindowCharset&) = delete;
    WindowCharset& operator=(const WindowCharset&) = delete;

  private:
    std::string kept; // the messages' charset, given back at the end
};
