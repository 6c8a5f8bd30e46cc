#pragma once

#include "InputEvent.h"

#include <allegro5/allegro.h>

#include <functional>
#include <vector>

// The gamepads, a device of the input: the library's joystick driver, the pads it finds (at
// start-up and whenever one is plugged in), and the one mapping from their events to the game's
// answers. Pads number their buttons in no common way, so only what every pad has is used: the
// d-pad (the first stick the library calls digital) and the first stick for directions, and any
// button for the one action.
class Pads {
  public:
    // Installs the joystick driver and finds the pads plugged in; false when there is no driver,
    // and the game plays on without pads.
    bool install();
    bool installed() const { return haveDriver; }
    // Where the pads' events come from; only once installed.
    ALLEGRO_EVENT_SOURCE* eventSource() const;

    // Watches the device nodes of the pads, now and after each change of pads, until
    // stopWatchingNodes: `gone` is called on the watch's own thread when one goes away.
    void watchNodes(std::function<void()> gone);
    void stopWatchingNodes();
    // What a pad's node going away means: unplug, when the game knows a pad. The driver tells of
    // it a second later, and that configuration event then does not tell it again.
    InputEvent nodeGone();

    // True for the events that pads and their driver send.
    static bool sends(ALLEGRO_EVENT_TYPE type);
    // What such an event means: steer, press, unplug, or other for a stick still held the same
    // way, a button let go or a pad plugged in. It also notes where each stick is, and the pads
    // plugged in. The event's time is left to the input.
    InputEvent meaningOf(const ALLEGRO_EVENT& event);

  private:
    // One axis of a stick: where it is and the side it is pushed to, past the dead zone.
    struct Axis {
        float pos = 0;
        int side = 0; // -1, 0 (at rest) or +1
        void moveTo(float to);
    };
    // A stick's two axes and the direction they hold, if any.
    struct Stick {
        Axis x, y;
        int held = -1; // a direction, or -1 at rest
        // Moves one axis; true when the stick now holds a new direction.
        bool move(int axis, float to);
    };
    struct Pad {
        ALLEGRO_JOYSTICK* handle = nullptr;
        int dpad = -1;            // the first digital stick, -1 when it has none
        bool stickSteers = false; // stick 0 has two axes: not a lone trigger
        Stick digital, analogue;  // the d-pad's state and stick 0's
    };

    // Fetches every pad's handle and layout again, keeping where the sticks of a pad still
    // plugged in are.
    void findPads();
    // After the driver saw pads come or go; true when a pad the game knew went away.
    bool reconfigure();
    InputEvent moved(const ALLEGRO_JOYSTICK_EVENT& event);
    Pad* padOf(const ALLEGRO_JOYSTICK* handle);

    bool haveDriver = false;
    std::vector<Pad> pads;
    std::function<void()> nodeGoneHandler; // while the nodes are watched
    int lossesTold = 0; // pads told gone by their nodes that the driver has not yet taken away
};
