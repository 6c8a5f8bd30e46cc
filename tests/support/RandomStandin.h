#pragma once

// A stand-in for the C library's srand and rand, linked into the front-end tests so that the
// food's cell and colours are known. Every srand starts the sequence again from its first number,
// which is what the real generator does when seeded twice within one clock second.

#include <vector>

namespace standin {

// The numbers rand returns, in a cycle. The default, {5, 5, 2}, puts the food on column 5,
// row 5, (50, 70), in yellow, and makes the target colour yellow too. The parities of the first
// three numbers give the colours (odd 255, even 0): they must be neither all odd nor all even, or
// the target colour, which is never black or white, is never found.
void setRandom(std::vector<int> numbers);

} // namespace standin
