/*
 * Copies, compares and draws one coloured cell. The fill covers the node's own rectangle, while
 * its mark is placed from the top-left corner alone and looked up by colour.
 */
#include "Node.h"

#include "Marks.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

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

void Node::draw() const {
    ALLEGRO_COLOR color =
        al_map_rgb(static_cast<unsigned char>(red_), static_cast<unsigned char>(green_),
                   static_cast<unsigned char>(blue_));
    // The right and bottom edges are exclusive: x from 180 to 190 fills pixel columns 180 to 189.
    al_draw_filled_rectangle(static_cast<float>(x1_), static_cast<float>(y1_),
                             static_cast<float>(x2_), static_cast<float>(y2_), color);
}

void Node::drawMark() const {
    marks::draw(Color{red_, green_, blue_}, x1_, y1_);
}

void Node::gatherMark() const {
    marks::gather(Color{red_, green_, blue_}, x1_, y1_);
}
