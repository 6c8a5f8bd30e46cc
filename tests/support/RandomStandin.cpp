#include "RandomStandin.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {
std::vector<int> sequence{5, 5, 2};
std::size_t position = 0;
} // namespace

namespace standin {
void setRandom(std::vector<int> numbers) {
    sequence = numbers.empty() ? std::vector<int>{0} : std::move(numbers);
    position = 0;
}
} // namespace standin

extern "C" void srand(unsigned) noexcept {
    position = 0;
}

extern "C" int rand() noexcept {
    // A sequence that never gives what the program draws for (white only, say, where white is
    // refused) would hang the test; stop it instead.
    if (position > 1000000) {
        std::fputs("random stand-in: a million numbers without a reseed; the sequence never gives "
                   "what the program draws for\n",
                   stderr);
        std::abort();
    }
    const int number = sequence[position % sequence.size()];
    ++position;
    return number;
}
