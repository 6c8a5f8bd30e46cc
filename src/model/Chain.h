#pragma once

#include "Node.h"

// The snake's body: a doubly linked list of nodes with a built-in cursor. The chain never hands
// out its nodes; callers pass scratch nodes that receive copies.
class Chain {
  public:
    Chain() = default;
    ~Chain();
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    bool isEmpty() const;
    // Puts the cursor on the front node and copies it into `node`; false when empty.
    bool first(Node& node);
    // Moves the cursor one node toward the tail and copies it; false at the tail.
    bool next(Node& node);
    // Inserts a copy of `node` at the front; the cursor does not move.
    void push(const Node& node);
    // Removes the first node (from the front) with `target`'s colour and copies it into `target`.
    bool removeByColor(Node& target);
    // A new node with `node`'s fields and null links.
    Node* clone(const Node& node);
    // Moves every node one place along the body without reallocating: the front takes `lead`'s
    // rectangle and every other node the rectangle the node ahead of it had. Colours, order,
    // links and the cursor are unchanged.
    void shiftRectangles(const Node& lead);

  private:
    Node* front = nullptr;  // the newest node
    Node* cursor = nullptr; // position of the last first/next
};
