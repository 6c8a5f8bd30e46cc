#pragma once

// Keeps the locale's character type one that Xlib can open a window under: Xlib's own list of
// locales knows only some of those the C library accepts (many generated locales, and names
// with a stray space or newline that the C library forgives), and opening a window under one
// it refuses crashes inside the library. Call it after setlocale() and before any X call;
// the messages stay in the player's language and in the charset the player's locale names.
void useCharacterTypeXSupports(const char* textDomain);
