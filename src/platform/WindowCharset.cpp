#include "WindowCharset.h"

#include <langinfo.h>
#include <libintl.h>

WindowCharset::WindowCharset() {
    const char* current = bind_textdomain_codeset(textdomain(nullptr), nullptr);
    // Unset, the messages come in the character type's charset.
    kept = current ? current : nl_langinfo(CODESET);
    bind_textdomain_codeset(textdomain(nullptr), "UTF-8");
}

WindowCharset::~WindowCharset() {
    bind_textdomain_codeset(textdomain(nullptr), kept.c_str());
}
