#include "Chain.h"

namespace {

// Gives `node` the rectangle of `source`, keeping its colour and links.
void takeRectangle(Node& node, const Node& source) {
    node.setX1(source.x1());
    node.setY1(source.y1());
    node.setX2(source.x2());
    node.setY2(source.y2());
}

} // namespace

Chain::~Chain() {
    while (front != nullptr) {
        Node* older = front->next();
        delete front;
        front = older;
    }
}

bool Chain::isEmpty() const {
    return front == nullptr;
}

bool Chain::first(Node& node) {
    if (front == nullptr)
        return false;
    cursor = front;
    node.copyFrom(*cursor);
    return true;
}

bool Chain::next(Node& node) {
    if (cursor == nullptr || cursor->next() == nullptr)
        return false;
    cursor = cursor->next();
    node.copyFrom(*cursor);
    return true;
}

void Chain::push(const Node& node) {
    Node* added = clone(node);
    if (front == nullptr) {
        front = added;
        cursor = added;
        return;
    }
    added->setNext(front);
    front->setPrev(added);
    front = added;
}

bool Chain::removeByColor(Node& target) {
    if (front == nullptr)
        return false;
    Node* found = front;
    cursor = front;
    while (!found->sameColor(target)) {
        if (found->next() == nullptr)
            return false; // the cursor stays on the tail
        found = found->next();
        cursor = found;
    }
    target.copyFrom(*found);
    Node* newer = found->prev();
    Node* older = found->next();
    if (newer == nullptr)
        front = older;
    else
        newer->setNext(older);
    if (older != nullptr)
        older->setPrev(newer);
    cursor = front;
    delete found;
    return true;
}

Node* Chain::clone(const Node& node) {
    Node* copy = new Node;
    copy->copyFrom(node);
    copy->setNext(nullptr);
    copy->setPrev(nullptr);
    return copy;
}

void Chain::shiftRectangles(const Node& lead) {
    Node vacated = lead;
    for (Node* node = front; node != nullptr; node = node->next()) {
        Node former = *node;
        takeRectangle(*node, vacated);
        vacated = former;
    }
}
