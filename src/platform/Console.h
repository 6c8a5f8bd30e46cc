#pragma once

// When stdin and stdout are terminals, prints "Press any key to continue . . ." and waits for one
// key press; otherwise returns at once.
void pauseConsole();
