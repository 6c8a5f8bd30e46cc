/*
 * Keeps an ordered log of library calls and supplies the drawing functions that write to it. A
 * drawing function checks its arguments, aborts the process through misuse() when they break a
 * rule, and otherwise appends a Call by way of record() or recordColored(). Tests then read the
 * log raw, as text lines through describe(), or cut into pictures through frames(). The log, the
 * sets of failures and damages and the watchers are shared by the whole process, so reset() has to
 * run between sessions that must not see each other's entries.
 */
#include "AllegroStandin.h"
#include "StandinState.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace standin {

namespace {
std::vector<Call> log;
std::set<std::string> failures;
std::set<std::string> damages;
std::function<void()> watcher;

// Rounds instead of truncating, because al_map_rgb divides by 255 in float and the product can
// land just under the whole number: 10 must come back as 10, not 9.
int channel(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

// Whole values print without a decimal point, so 180.0 gives "180". Ten digits are enough to show
// float rounding: 0.1f widened to double prints as 0.1000000015.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

bool isDrawing(const Call& call) {
    return call.name == "al_clear_to_color" || call.name == "al_draw_filled_rectangle" ||
           call.name == "al_draw_prim" || call.name == "al_draw_bitmap" ||
           call.name == "al_draw_textf";
}

// Puts a space before each number, so the result can follow a word directly. A count below the
// size drops the tail, which is how describe() leaves out a bitmap's flags.
std::string joined(const std::vector<double>& numbers, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < numbers.size(); ++i)
        text += " " + number(numbers[i]);
    return text;
}

std::string colour(const Call& call) {
    return " " + std::to_string(call.r) + " " + std::to_string(call.g) + " " +
           std::to_string(call.b);
}
} // namespace

// This is the log itself, not a copy: later calls may move its entries and reset() empties it, so
// keep an index or a copy rather than a reference to an entry.
std::vector<Call>& calls() {
    return log;
}

// The detail functions return references, so assigning to their results clears the stored state
// itself. New state kept between calls needs a line here, or it leaks into the next session.
void reset() {
    log.clear();
    failures.clear();
    damages.clear();
    watcher = nullptr;
    detail::continueWatcher() = nullptr;
    detail::displayLostHandler() = nullptr;
    detail::windowWatched() = false;
    detail::padNodeWatcher() = nullptr;
    detail::resetObjects();
    detail::resetScript();
    detail::resetDisplaySettings();
    detail::resetPads();
}

std::vector<Call> callsNamed(const std::string& name) {
    std::vector<Call> found;
    for (const Call& call : log)
        if (call.name == name)
            found.push_back(call);
    return found;
}

// Only notes the name; it takes effect where failing() is asked for exactly the same string.
// Naming it twice changes nothing, and it holds until reset().
void fail(const std::string& what) {
    failures.insert(what);
}

void damage(const std::string& file) {
    damages.insert(file);
}

// Expected texts in tests depend on this exact format: a rectangle from (10, 20) to (30, 40) in
// pure red reads "rect 10 20 30 40 255 0 0". Text lines carry neither flags nor colour, so a
// difference there has to be checked on the Call.
std::string describe(const Call& call) {
    if (call.name == "al_clear_to_color")
        return "clear" + colour(call);
    if (call.name == "al_draw_filled_rectangle")
        return "rect" + joined(call.numbers, 4) + colour(call);
    if (call.name == "al_draw_prim")
        return "prim rect" + joined(call.numbers, 4) + colour(call);
    if (call.name == "al_draw_bitmap")
        return "bitmap " + call.text + joined(call.numbers, 2);
    if (call.name == "al_draw_textf")
        return "text" + joined(call.numbers, 2) + " " + call.text;
    if (call.name == "al_flip_display")
        return "flip";
    if (call.name == "al_rest")
        return "rest" + joined(call.numbers, 1);
    if (call.name == "al_wait_for_event")
        return "wait " + call.text;
    // An entry without text counts as a plain rest, so {3.0} reads "rest 3". rests() uses the same
    // condition, and the two must stay in step.
    if (call.name == "al_wait_for_event_until")
        return call.text.empty() ? "rest" + joined(call.numbers, 1) : "rest: " + call.text;
    if (call.name == "openDocument")
        return "open " + call.text;
    std::string text = call.name + joined(call.numbers, call.numbers.size());
    if (!call.text.empty())
        text += " " + call.text;
    return text;
}

std::vector<double> rests() {
    std::vector<double> seconds;
    for (const Call& call : log)
        if (call.name == "al_rest" || (call.name == "al_wait_for_event_until" && call.text.empty()))
            seconds.push_back(call.numbers.at(0));
    return seconds;
}

std::vector<std::string> describe(const std::vector<Call>& calls) {
    std::vector<std::string> lines;
    for (const Call& call : calls)
        lines.push_back(describe(call));
    return lines;
}

// A flip closes the picture built so far. Two flips in a row give an empty frame, and drawing
// after the last flip is left out.
std::vector<Frame> frames() {
    std::vector<Frame> shown;
    Frame building;
    for (const Call& call : log) {
        if (call.name == "al_flip_display") {
            shown.push_back(building);
            building.clear();
        } else if (isDrawing(call)) {
            building.push_back(call);
        }
    }
    return shown;
}

std::vector<std::string> texts(const Frame& frame) {
    std::vector<std::string> found;
    for (const Call& call : frame)
        if (call.name == "al_draw_textf")
            found.push_back(call.text);
    return found;
}

namespace detail {

void record(const std::string& name, std::vector<double> numbers, const std::string& text) {
    Call call;
    call.name = name;
    call.numbers = std::move(numbers);
    call.text = text;
    log.push_back(call);
}

void recordColored(const std::string& name, std::vector<double> numbers, ALLEGRO_COLOR color,
                   const std::string& text) {
    Call call;
    call.name = name;
    call.numbers = std::move(numbers);
    call.r = channel(color.r);
    call.g = channel(color.g);
    call.b = channel(color.b);
    call.text = text;
    log.push_back(call);
}

// Does not return, and the checks rely on that: the code after a null check goes on to use the
// pointer.
void misuse(const std::string& message) {
    std::fprintf(stderr, "allegro stand-in: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

bool failing(const std::string& what) {
    return failures.count(what) != 0;
}

bool damaged(const std::string& file) {
    return damages.count(file) != 0;
}

std::function<void()>& sessionWatcher() {
    return watcher;
}

std::function<void()>& continueWatcher() {
    // Created on first use, so it is ready even when called during another file's static
    // initialisation.
    static std::function<void()> continued;
    return continued;
}

void (*&displayLostHandler())() {
    static void (*lastWords)() = nullptr;
    return lastWords;
}

std::function<void()>& padNodeWatcher() {
    // A separate object that hides the file-level watcher of the same name, so reset() has to
    // clear both.
    static std::function<void()> watcher;
    return watcher;
}

bool& windowWatched() {
    static bool watched = false;
    return watched;
}

} // namespace detail

} // namespace standin

using standin::detail::misuse;

// Drawing needs a window to draw into, as in the library.
static void requireWindow(const char* function) {
    if (!standin::detail::liveDisplay())
        misuse(std::string(function) + " with no window");
}

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    ALLEGRO_COLOR color;
    color.r = r / 255.0f;
    color.g = g / 255.0f;
    color.b = b / 255.0f;
    color.a = 1.0f;
    return color;
}

void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color) {
    standin::detail::recordColored("al_draw_filled_rectangle", {x1, y1, x2, y2}, color);
}

// The game draws only triangle lists of whole rectangles, two triangles each: each rectangle is
// logged as its own call, its corners and the colour of its first vertex.
int al_draw_prim(const void* vertices, const ALLEGRO_VERTEX_DECL*, ALLEGRO_BITMAP*, int start,
                 int end, int type) {
    if (type != ALLEGRO_PRIM_TRIANGLE_LIST || (end - start) % 6 != 0)
        standin::detail::misuse("al_draw_prim with anything but a list of rectangles");
    // The vertex declaration is ignored, so the vertices must be laid out as plain ALLEGRO_VERTEX.
    const auto* corners = static_cast<const ALLEGRO_VERTEX*>(vertices);
    for (int first = start; first < end; first += 6) {
        // Taking the smallest and largest coordinates of the six vertices makes their order
        // irrelevant. With start 0 and end 12, vertices 0 to 5 and 6 to 11 give two entries.
        float x1 = corners[first].x, y1 = corners[first].y, x2 = x1, y2 = y1;
        for (int k = first; k < first + 6; ++k) {
            x1 = std::min(x1, corners[k].x);
            y1 = std::min(y1, corners[k].y);
            x2 = std::max(x2, corners[k].x);
            y2 = std::max(y2, corners[k].y);
        }
        standin::detail::recordColored("al_draw_prim", {x1, y1, x2, y2}, corners[first].color);
    }
    return end - start;
}

void al_clear_to_color(ALLEGRO_COLOR color) {
    requireWindow("al_clear_to_color");
    standin::detail::recordColored("al_clear_to_color", {}, color);
}

void al_draw_bitmap(ALLEGRO_BITMAP* bitmap, float dx, float dy, int flags) {
    requireWindow("al_draw_bitmap");
    if (!bitmap)
        misuse("al_draw_bitmap given a null bitmap");
    // Reads the object after its destruction, so destroying a bitmap must leave its live flag and
    // file name in memory.
    if (!bitmap->live)
        misuse("al_draw_bitmap given the destroyed bitmap " + bitmap->file);
    standin::detail::record("al_draw_bitmap", {dx, dy, static_cast<double>(flags)}, bitmap->file);
}

void al_draw_textf(const ALLEGRO_FONT* font, ALLEGRO_COLOR color, float x, float y, int flags,
                   const char* format, ...) {
    requireWindow("al_draw_textf");
    if (!font)
        misuse("al_draw_textf given a null font");
    if (!font->live)
        misuse("al_draw_textf given a destroyed font");
    // Longer text is cut to 255 characters and a terminating zero.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    standin::detail::recordColored("al_draw_textf", {x, y, static_cast<double>(flags)}, color,
                                   text);
}

void al_flip_display(void) {
    requireWindow("al_flip_display");
    // Logged before the next two steps, so whatever they record comes after this flip.
    standin::detail::record("al_flip_display");
    standin::detail::passFlipTime();
    standin::detail::flipped();
}
