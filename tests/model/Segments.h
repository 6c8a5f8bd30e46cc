#pragma once

// Small helpers that let the model's tests write a snake as letters: one letter per colour,
// listed from the front to the tail.

#include "Chain.h"
#include "Node.h"
#include "Snake.h"

#include <string>
#include <vector>

namespace segments {

struct Rgb {
    char letter;
    int red, green, blue;
};

// The eight colours whose channels are all 0 or 255, by letter (K is black, W white). A plain
// array, so that looking a colour up allocates nothing while a test counts allocations.
constexpr Rgb palette[] = {{'K', 0, 0, 0},     {'R', 255, 0, 0},    {'G', 0, 255, 0},
                           {'B', 0, 0, 255},   {'Y', 255, 255, 0},  {'M', 255, 0, 255},
                           {'C', 0, 255, 255}, {'W', 255, 255, 255}};

inline Rgb rgbOf(char letter) {
    for (const Rgb& color : palette)
        if (color.letter == letter)
            return color;
    return {'?', 1, 2, 3};
}

// The letter of a colour, '?' when it is none of the eight.
inline char letterOf(int red, int green, int blue) {
    for (const Rgb& color : palette)
        if (color.red == red && color.green == green && color.blue == blue)
            return color.letter;
    return '?';
}

inline char letterOf(const Node& node) {
    return letterOf(node.red(), node.green(), node.blue());
}

// A node of colour `letter` on the cell whose top-left corner is (x1, y1).
inline Node cellNode(char letter, int x1 = 0, int y1 = 20) {
    Node node;
    Rgb color = rgbOf(letter);
    node.setColor(color.red, color.green, color.blue);
    node.setX1(x1);
    node.setY1(y1);
    node.setX2(x1 + 10);
    node.setY2(y1 + 10);
    return node;
}

struct Cell {
    char letter;
    int x1, y1;
};

// Fills an empty chain so that a walk from the front gives `cells` in order.
inline void fill(Chain& chain, const std::vector<Cell>& cells) {
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell)
        chain.push(cellNode(cell->letter, cell->x1, cell->y1));
}

// Fills an empty chain with colours only, front first, all on the same cell.
inline void fill(Chain& chain, const std::string& letters) {
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter)
        chain.push(cellNode(*letter));
}

// Copies of the chain's nodes from the front to the tail, walked with first and next.
inline std::vector<Node> walk(Chain& chain) {
    std::vector<Node> nodes;
    Node node;
    for (bool more = chain.first(node); more; more = chain.next(node))
        nodes.push_back(node);
    return nodes;
}

// The chain's colours from the front to the tail.
inline std::string letters(Chain& chain) {
    std::string result;
    for (const Node& node : walk(chain))
        result += letterOf(node);
    return result;
}

} // namespace segments
