#include "RandomStandin.h"

#include <cstddef>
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
    const int number = sequence[position % sequence.size()];
    ++position;
    return number;
}
