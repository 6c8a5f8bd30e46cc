#pragma once

// The game's words in the player's language. Every text the program prints goes through _() (or
// is marked with N_() where it is kept as a constant and translated when used), so that xgettext
// finds it for po/morvane.pot.

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#define _(text) translated(text)
#define N_(text) text

// The player's language's translation of `english`; `english` itself when there is none, when
// the catalogues were found damaged, or when the translation takes other arguments than the
// English (a catalogue compiled without checks), which printf would read wrongly.
const char* translated(const char* english);
// From now on every message is in English: for a damaged catalogue, which gettext must not read.
void translateNothing();

// A text in a context, the place it is shown ("status bar"), where the same English may read
// differently elsewhere; the catalogue keys it as gettext's pgettext does.
#define C_(context, text) translatedInContext(context "\004" text, text)

// The translation of a text keyed with its context, or the text itself.
inline const char* translatedInContext(const char* keyed, const char* text) {
    const char* translation = translated(keyed);
    return translation == keyed ? text : translation;
}

// Chooses the player's locale from the environment and finds the translations in
// `localeFromProgram`, a folder relative to the program's own; a build's `locale` folder beside
// the program comes first. Numbers keep the C locale's format.
void startTranslations(const char* localeFromProgram);

// The printf-style `pattern` filled in; a translated pattern may reorder its arguments (%1$s).
__attribute__((format(printf, 1, 2))) inline std::string formatted(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    va_list counting;
    va_copy(counting, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, counting);
    va_end(counting);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}
