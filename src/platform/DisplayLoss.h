#pragma once

// Takes the X server's errors from Xlib, whose own handlers end the process with exit(), which
// the library's shutdown cannot survive. Called before the library connects. Until
// whenDisplayLost, a lost connection ends the process with status 1 and one line, and a refused
// request is passed over.
void watchDisplay();

// From now on, when the connection to the X server is lost (the server ended, as at logout) or
// the server refuses a request (the window is gone), calls `lastWords`, says so in one line on
// the standard error and ends the process with status 1. `lastWords` runs on whichever thread
// found the trouble, often one of the library's own: it may do plain file work, nothing that
// needs the library.
void whenDisplayLost(void (*lastWords)());

// From now on, until stopWatchingWindow, notices the moment the X window `window` is destroyed by
// another program, even while the game asks nothing of it (a start screen, a paused game), and
// then does as whenDisplayLost says for a lost window. Its own connection to the X server waits
// on a thread of its own without ever waking while the window lives. Without that connection the
// game still notices at its next drawing.
void watchWindow(unsigned long window);
// Stops watching, before the game destroys the window itself; does nothing when not watching.
void stopWatchingWindow();
