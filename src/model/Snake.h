#pragma once

#include "Board.h"
#include "Chain.h"
#include "Node.h"

// The model of one game. Its members are public: the front end reads and writes them directly.
class Snake {
  public:
    Chain body;        // segments; the front is right behind the head, the tail is the oldest
    Node food;         // the one food item
    Node head;         // not part of body
    Color drawnColor;  // the colour last chosen by chooseColor
    Color targetColor; // the colour that white food clears; the status bar's swatch
    int score = 0;
    int clearedCount = 0;            // segments removed by the last white food
    int record = 0;                  // best score as last read from the record file
    int direction = direction::left; // the last step
    bool marked = false; // each segment is drawn with its colour's mark, for colour-blind eyes

    // Sets up a new game: no score, the head on the start cell in its colour heading left, food
    // on a free cell and a new target colour. The body is left as it is: see emptyBody.
    void startGame();
    // Removes every body segment, front first.
    void emptyBody();

    // Steps the head one cell, makes the body follow and draws the body, marked when `marked`.
    void move(int direction);
    // Draws the body again as the last step drew it, front to tail, moving nothing.
    void drawBody() const;
    // True when the head lies on a body segment or one cell beyond the playing field.
    bool collides();
    // Eats the food under the head, if any: grows or clears the target colour, scores, places
    // new food.
    bool eat(int speed);
    // Puts the food on a free cell of the field with a random colour.
    void placeFood();
    // Chooses a random colour, never black and white only when allowed, into drawnColor.
    void chooseColor(bool allowWhite);

  private:
    void drawSegment(const Node& segment) const;
    void drawMarks() const;
};
