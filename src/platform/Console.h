#pragma once

// When stdin and stdout are terminals and the game is the terminal's foreground job, prints
// "Press any key to continue . . ." and waits for one key press; otherwise returns at once.
void pauseConsole();
