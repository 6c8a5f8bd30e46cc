#pragma once

#include <string>

// The language of the game's own pictures and help page: the one gettext chose for the messages,
// as the catalogue itself names it, when the game ships pictures and a page for it ("de", "es",
// "fr", "pt_BR"); empty for English and every other language.
std::string shippedLanguage();

// The shipped language a catalogue's code names, or empty: only a code on the game's fixed list
// counts, so what a catalogue says never becomes part of a file name unchecked.
std::string shippedLanguageOf(const std::string& code);
