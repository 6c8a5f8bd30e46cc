#pragma once

#include <vector>

// The name of the variable by which Mesa's software renderer (llvmpipe) takes its number of
// worker threads; a GPU driver ignores it.
extern const char* const rendererThreadsVariable;

// Has the software renderer draw on the game's own thread, unless the player chose a number of
// threads: a small window drawn 30 times a second costs it a fraction of the CPU and of the
// wake-ups its worker threads do. Called before the library creates its OpenGL context and before
// any thread starts.
void spareRendererThreads();

// The environment as the player started the game with it: the process's own, less what
// spareRendererThreads added. For the programs the game starts on the player's behalf, such as
// the help page's opener. Null-terminated; the strings are the process's own.
std::vector<char*> playersEnvironment();
