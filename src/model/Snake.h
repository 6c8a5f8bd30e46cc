#pragma once

#include "Chain.h"
#include "Node.h"

// A colour as three channels 0..255.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The model of one game. Its members are public: the front end reads and writes them directly.
class Snake {
  public:
    Chain body;        // segments; the front is right behind the head, the tail is the oldest
    Node food;         // the one food item
    Node head;         // not part of body
    Color drawnColor;  // the colour last drawn by drawColor
    Color targetColor; // the colour that white food clears; the status bar's swatch
    int score = 0;
    int clearedCount = 0; // segments removed by the last white food
    int record = 0;       // best score as last read from the record file
    int direction = 2;    // 0 up, 1 down, 2 left, 3 right: the last step

    // Steps the head one cell, makes the body follow and draws the body.
    void move(int direction);
    // True when the head lies on a body segment or one cell beyond the playing field.
    bool collides();
    // Eats the food under the head, if any: grows or clears the target colour, scores, places
    // new food.
    bool eat(int speed);
    // Puts the food on a free cell of the 36 x 38 grid with a random colour.
    void placeFood();
    // Draws a random colour, never black and white only when allowed, into drawnColor.
    void drawColor(bool allowWhite);
};
