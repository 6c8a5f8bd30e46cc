#include "Node.h"

void Node::copyFrom(const Node& source) {
    *this = source;
}

bool Node::sameColor(const Node& other) const {
    return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_;
}

void Node::setColor(int red, int green, int blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
}
