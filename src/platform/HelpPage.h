#pragma once

#include <string>

// The help page in the player's language, chosen from the pages the game ships: the language
// named by the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, with its country
// ("pt_BR") and then without ("fr" for "fr_CA.UTF-8"). Readme.htm, in English, for any other.
std::string helpPageFor(const std::string& locale);

// The page of a shipped language (see shippedLanguage()), when that page is in the working
// folder; Readme.htm otherwise.
std::string helpPageIn(const std::string& language);

// The page in the language gettext chose for the messages, when it is in the working folder.
std::string helpPage();
