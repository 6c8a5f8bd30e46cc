/*
 * Keeps coloured cells in a doubly linked list that owns its heap nodes: push allocates a copy,
 * removal and destruction delete it. A walk calls first, then next until it returns false.
 */
#include "Chain.h"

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
    // This overwrites the links in target too, but the search compares colours alone, so a caller
    // can pass the same target again.
    target.copyFrom(*found);
    Node* newer = found->prev();
    Node* older = found->next();
    if (newer == nullptr)
        front = older;
    else
        newer->setNext(older);
    if (older != nullptr)
        older->setPrev(newer);
    // The cursor still points at the node about to be deleted, so it moves to the front, which is
    // null once the list is empty.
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
