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
    // rectangle and every other node the rectangle the node ahead of it had. Each node, once
    // moved, is handed to `visit` (read only), front to tail, so that a caller can draw the body
    // in the same walk. Colours, order and links are unchanged; the cursor ends on the tail, as a
    // walk with first and next leaves it.
    template <typename Visit> void shiftRectangles(const Node& lead, Visit&& visit);
    // Hands every node to `visit` (read only), front to tail, moving nothing, not even the cursor.
    template <typename Visit> void forEach(Visit&& visit) const;

  private:
    Node* front = nullptr;  // the newest node
    Node* cursor = nullptr; // position of the last first/next
};

template <typename Visit> void Chain::shiftRectangles(const Node& lead, Visit&& visit) {
    int x1 = lead.x1();
    int y1 = lead.y1();
    int x2 = lead.x2();
    int y2 = lead.y2();
    for (Node* node = front; node != nullptr; node = node->next()) {
        const int formerX1 = node->x1();
        const int formerY1 = node->y1();
        const int formerX2 = node->x2();
        const int formerY2 = node->y2();
        node->setX1(x1);
        node->setY1(y1);
        node->setX2(x2);
        node->setY2(y2);
        x1 = formerX1;
        y1 = formerY1;
        x2 = formerX2;
        y2 = formerY2;
        cursor = node;
        visit(static_cast<const Node&>(*node));
    }
}

template <typename Visit> void Chain::forEach(Visit&& visit) const {
    for (const Node* node = front; node != nullptr; node = node->next())
        visit(*node);
}
