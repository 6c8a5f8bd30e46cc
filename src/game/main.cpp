#include "Game.h"
#include "Options.h"
#include "Process.h"
#include "Translate.h"

#include <iostream>

int main(int argc, char* argv[]) {
    prepareProcess();
    startTranslations(MORVANE_LOCALE_FROM_PROGRAM);
    Options options;
    if (std::optional<int> status = options.parse(argc, argv, std::cout, std::cerr))
        return *status;
    return runGame(options.scale);
}
