#pragma once

// The stand-in's gamepads: the library's joystick driver, the pads it knows, pads plugged in and
// taken away while the program runs, and the events their sticks and buttons send.
//
// Without a pad driver (the default, and what reset() restores) al_install_joystick answers false
// and leaves nothing in the log, as if the library had no joystick driver on this machine; tests
// that play without pads then read as they always have. connectPad, plugPad and padDriver give
// the machine a driver: al_install_joystick and al_reconfigure_joysticks are logged, and so is
// the registration of the joysticks' event source ("al_register_event_source joystick").
//
// The library's handles follow its Linux driver: a pad keeps its handle while it stays plugged
// in; a pad taken away is still listed, and its handle still active, until the program calls
// al_reconfigure_joysticks; after that its handle is stale, and the next pad plugged in may be
// given the same handle. Asking a stale handle for its sticks, axes or buttons aborts the test:
// a program must fetch the handles again after reconfiguring.

#include <string>
#include <vector>

namespace standin {

// One stick as the library describes it: its flags (ALLEGRO_JOYFLAG_DIGITAL or
// ALLEGRO_JOYFLAG_ANALOGUE) and how many axes it has.
struct PadStick {
    int flags = 0;
    int axes = 2;
};

// A pad: its sticks in the library's order and its number of buttons.
struct PadLayout {
    std::vector<PadStick> sticks;
    int buttons = 0;
};

// The machine has a joystick driver, with no pad plugged in yet.
void padDriver();
// A pad plugged in before the program starts; its number for the calls below, 0 for the first.
int connectPad(const PadLayout& layout);

// ---- Scripted, served in order with the other events -----------------------------------------

// A pad plugged in while the program runs: the library finds it and sends a configuration event.
// Its number, counted on from the pads connected before.
int plugPad(const PadLayout& layout);
// A pad taken away (unplugged, its battery dead): a configuration event.
void unplugPad(int pad);
// A pad's device node went away (removed, or a read on it failed): the game's watch on the
// nodes, if one watches, is told there as its thread would be, and what it emits is served next.
// The library itself tells of it only later, with the configuration event of unplugPad.
void padNodeGone();
// An axis of one of the pad's sticks moved to `pos`, from -1 to 1.
void padAxis(int pad, int stick, int axis, float pos);
void padButtonDown(int pad, int button);
void padButtonUp(int pad, int button);

} // namespace standin
