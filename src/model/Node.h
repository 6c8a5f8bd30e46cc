#pragma once

// One cell of the board with a colour: a body segment, the food or the head. The links mean
// something only while the node belongs to a Chain.
class Node {
  public:
    Node() = default;

    // Copies all nine fields, links included.
    void copyFrom(const Node& source);
    // True when the three colour channels are equal; position and links play no part.
    bool sameColor(const Node& other) const;
    // Fills the node's rectangle in its own colour.
    void draw() const;
    // Draws its colour's mark over the fill (marks::table); nothing for a colour without one.
    void drawMark() const;
    // Adds its colour's mark to those marks::drawGathered draws together.
    void gatherMark() const;

    int red() const { return red_; }
    int green() const { return green_; }
    int blue() const { return blue_; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    Node* next() const { return next_; }
    Node* prev() const { return prev_; }

    void setColor(int red, int green, int blue);
    void setX1(int x1) { x1_ = x1; }
    void setY1(int y1) { y1_ = y1; }
    void setX2(int x2) { x2_ = x2; }
    void setY2(int y2) { y2_ = y2; }
    void setNext(Node* next) { next_ = next; }
    void setPrev(Node* prev) { prev_ = prev; }

  private:
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    int x1_ = 0;
    int y1_ = 0;
    int x2_ = 0;
    int y2_ = 0;
    Node* next_ = nullptr; // toward the tail (older segment)
    Node* prev_ = nullptr; // toward the front (newer segment)
};
