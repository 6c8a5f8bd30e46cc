#pragma once

// The one escaping of a value from outside (an argument, a path from the environment, a line of
// a file) before a message shows it on the terminal: every message that shows such a value
// passes it through escaped(), and the launcher's own messages escape the same way.

#include <cstdio>
#include <string>
#include <string_view>

namespace escaping {

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes there are not one.
inline std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace escaping

// `text` as it may be shown on a terminal: a control character (below a space, DEL, U+0080 to
// U+009F), a byte that is not UTF-8 and a backslash are written as escapes ("\x1B", "\\"), so
// that a value cannot move the cursor, change colours or pass for another.
inline std::string escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = escaping::characterLength(text, i);
        const bool control =
            byte < 0x20 || byte == 0x7F ||
            (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (byte == '\\') {
            out += "\\\\";
        } else if (length == 0 || control) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
            length = 1;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}
