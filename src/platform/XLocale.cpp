#include "XLocale.h"

#include <X11/Xlib.h>
#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#include <cstring>
#include <string>

void useCharacterTypeXSupports(const char* textDomain) {
    if (XSupportsLocale())
        return;
    // The messages keep the charset the player's terminal reads, whatever the character type
    // becomes.
    const std::string charset = nl_langinfo(CODESET);
    bind_textdomain_codeset(textDomain, charset.c_str());
    if (charset == "UTF-8" && std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale())
        return;
    std::setlocale(LC_CTYPE, "C");
}
