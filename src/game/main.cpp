#include "Game.h"
#include "Process.h"

int main() {
    prepareProcess();
    return runGame();
}
