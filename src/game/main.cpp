#include "Game.h"
#include "Options.h"
#include "Process.h"

#include <iostream>

int main(int argc, char* argv[]) {
    prepareProcess();
    if (outputWasClosed())
        std::cout.setstate(std::ios::badbit);
    Options options;
    if (std::optional<int> status = options.parse(argc, argv, std::cout, std::cerr))
        return *status;
    return runGame(options.scale);
}
