#pragma once

// The recording stand-in for Allegro. Tests link the game's objects against these definitions of
// the library's functions instead of the real library: every call that draws, shows or waits is
// appended to a log that a test reads back, the events the game waits for come from a script the
// test writes beforehand, and any creation or load can be made to fail. Nothing ever sleeps.
//
// Calls that would crash or abort the real library (a null or destroyed bitmap, font, window,
// queue or timer handed to it, a null event source registered, an object destroyed twice,
// drawing with no window) abort the test program with a message naming the misuse.

#include <allegro5/allegro.h>

#include <functional>
#include <string>
#include <vector>

namespace standin {

// One recorded library call. `numbers` holds its numeric arguments in order (coordinates,
// seconds, ...); `r`, `g`, `b` the colour it was given, as 0..255 channels; `text` a string
// argument (a file name, a formatted text).
struct Call {
    std::string name;
    std::vector<double> numbers;
    int r = -1, g = -1, b = -1;
    std::string text;
};

// Everything recorded since the last reset().
std::vector<Call>& calls();

// Forgets every recorded call and every scripted behaviour: the log, the event script, the
// failures and every object.
void reset();

// The calls named `name`, in order.
std::vector<Call> callsNamed(const std::string& name);

// ---- What the program sees ------------------------------------------------------------------

// A short readable form of a call:
//   "clear 54 54 54", "rect 0 0 360 20 45 45 45", "bitmap start.png 0 0",
//   "text 10 4 SCORE  0", "flip", "rest 1", "wait tick", "open Readme.htm", ...; each rectangle
//   of an al_draw_prim triangle list reads "prim rect 172 192 178 194 0 0 0".
// A wait with a time limit (al_wait_for_event_until) reads "rest: expose" for an event it was
// served and "rest 3" when it ran out, three seconds after it began: a rest that heard nothing.
std::string describe(const Call& call);
std::vector<std::string> describe(const std::vector<Call>& calls);

// The seconds of every rest, in order: al_rest's, and each wait with a time limit that ran out.
std::vector<double> rests();

// One frame: the drawing calls (clears, rectangles, pictures, texts) made between two flips.
using Frame = std::vector<Call>;

// Every frame shown so far, oldest first: what was drawn before each flip. Drawing after the last
// flip was never shown and is not included.
std::vector<Frame> frames();

// The texts drawn in a frame, in order.
std::vector<std::string> texts(const Frame& frame);

// ---- The event script served to al_wait_for_event ------------------------------------------
//
// Events are served in the order they were scripted. An event whose source is not registered
// with the queue (a device that was never installed, the window before it exists) is dropped,
// and so is a tick while there is no running timer: a stopped timer does not tick. When the
// script runs out, the window's close button is delivered; a program that goes on waiting after
// 100 of those is stuck, and the stand-in aborts it.

void keyDown(int keycode);
void keyUp(int keycode);
// A held key's repeat: ALLEGRO_EVENT_KEY_CHAR with `repeat` set.
void keyRepeat(int keycode);
void click(int x, int y, unsigned button = 1);
void mouseUp(int x, int y, unsigned button = 1);
void mouseMove(int x, int y);
// `count` ticks of the current timer (the latest one created and not yet destroyed), one period
// apart on the stand-in's clock, each taken from the queue the moment it is made.
void ticks(int count = 1);
// `count` ticks made all at once after `stopped` seconds without any, as the library's timer
// makes up for the ticks it missed while the process was stopped: each tells how late it is.
void burst(int count, double stopped);
// `count` ticks made on time but taken from the queue `waited` seconds later.
void lateTicks(int count, double waited);
// A tick the timer made while the program handled the event before it, so that it waits in the
// queue behind that event: it is served when the timer ran as that event was taken, even if the
// program stopped the timer meanwhile (stopping a timer takes back none of what it queued).
void tickMadeMeanwhile();
// The process continued after a stop (SIGCONT): the game's watcher, if one is watching, is told
// there as its thread would be, and what it emits is served next.
void continued();
// Runs `action` when the script reaches this point, between the events around it: what another
// program does meanwhile, or a look at the files.
void meanwhile(std::function<void()> action);
// The display lost at this point: the game's last words, if it gave any, run as the thread that
// found the loss would run them, and then `then`, which may look at what they did. The real
// program would end there; here the script goes on.
void loseDisplay(std::function<void()> then);
void closeWindow();
// One of the session's signals (SIGTERM, say): the game's watcher, if one is watching, is called
// there as its thread would be, and what it emits is served next.
void sessionSignal();

// The next scripted event happened `seconds` before it is served: it waited in the queue, as
// events do while the program rests. Events carry the library's clock as their timestamp; the
// clock starts at 0 and only al_rest moves it (al_get_time reads it). Ticks keep their own
// stamps, the timer's count times its period.
void stampEarlier(double seconds);

// From now on each flip takes `seconds` on the library's clock, as on a loaded machine: a player
// may answer what a flip shows before the program runs on after it.
void flipsTake(double seconds);

// While the program waits with a time limit on a queue that hears the window (a rest that
// redraws), the script's next events that are the window's own (close, expose, resize, focus)
// reach it there; the first other event comes after the rest. An event served to one queue
// reaches every other queue that hears its source as well, as with the library.

// Descriptions of the scripted events that were dropped, oldest first.
std::vector<std::string> dropped();

// ---- Failures ------------------------------------------------------------------------------

// Makes one creation fail: "al_install_system", "al_create_display", "al_install_mouse",
// "al_install_keyboard", "al_create_event_queue", "al_create_timer", or the file name of a
// picture or font ("star.png", "TPBAFK-Regular.otf") so that loading it returns null.
void fail(const std::string& what);

// Makes a file damaged, as when it was cut short. A picture fails to load, and when it was loaded
// as a video bitmap, the library's loader leaves a half-read bitmap locked in the window's list,
// so that al_destroy_display would never return: the stand-in aborts there instead. The font
// loads, with a line height of 0 and texts of no size, so that nothing could be drawn with it.
void damage(const std::string& file);

// ---- Objects -------------------------------------------------------------------------------

// Every library object created and not yet destroyed: "display 360x400", "event queue",
// "bitmap icon.png" ("bitmap icon.png (memory)" for a memory bitmap), "font TPBAFK-Regular.otf
// 12", "timer 0.1", "user event source".
std::vector<std::string> liveObjects();

} // namespace standin
