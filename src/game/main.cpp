#include "Game.h"
#include "Options.h"
#include "Process.h"
#include "RendererThreads.h"

#include <iostream>

int main(int argc, char* argv[]) {
    prepareProcess();
    spareRendererThreads();
    Options options;
    if (std::optional<int> status = options.parse(argc, argv, std::cout, std::cerr))
        return *status;
    return runGame(options.scale);
}
