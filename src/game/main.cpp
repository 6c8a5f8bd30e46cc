/*
 * Sets up the process, reads the command line and passes the resulting window request to the game,
 * whose result becomes the exit status.
 */
#include "Game.h"
#include "Options.h"
#include "Process.h"
#include "RendererThreads.h"
#include "Translate.h"

#include <iostream>

int main(int argc, char* argv[]) {
    prepareProcess();
    spareRendererThreads();
    if (outputWasClosed())
        std::cout.setstate(std::ios::badbit);
    startTranslations(MORVANE_LOCALE_FROM_PROGRAM);
    Options options;
    // Any status held here, zero included, ends the run; an empty optional lets the game start.
    if (std::optional<int> status = options.parse(argc, argv, std::cout, std::cerr))
        return *status;
    WindowRequest request;
    if (options.scaleGiven)
        request.scale = options.scale;
    request.fullScreen = options.fullScreen;
    request.marks = options.marks;
    return runGame(request);
}
