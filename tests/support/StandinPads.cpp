// The stand-in's joystick driver: the pads, their handles as the library's Linux driver keeps
// them, hot-plugging, and the events of sticks and buttons.

#include "StandinPads.h"
#include "StandinState.h"

#include <cstdio>
#include <memory>

using standin::detail::failing;
using standin::detail::misuse;
using standin::detail::record;

// A slot of the driver's list. Its address is the handle the program holds.
struct ALLEGRO_JOYSTICK {
    // A slot goes from unused to born, alive, dying and back to unused. connectPad skips born, and
    // a pad taken away while still born goes straight back to unused.
    enum class State {
        unused, // free for the next pad plugged in
        born,   // plugged in; listed once the program reconfigures
        alive,  // listed
        dying,  // taken away; still listed until the program reconfigures
    };
    State state = State::unused;
    standin::PadLayout layout;
    int pad = -1; // the test's number for the pad in this slot
};

namespace {

using State = ALLEGRO_JOYSTICK::State;

bool driver = false;
// Separate from driver: pads can be connected or plugged in before the program installs the
// driver, and the library calls below other than al_install_joystick abort until this is true.
bool installed = false;
ALLEGRO_EVENT_SOURCE joystickEvents{};
// Held by pointer so that a slot keeps its address, and with it the program's handle, when the
// vector grows. Slots are not erased one by one, so even a stale handle can be read until
// resetPads.
std::vector<std::unique_ptr<ALLEGRO_JOYSTICK>> slots;
// Each of the test's pads: its slot while it is plugged in, null before and after.
std::vector<ALLEGRO_JOYSTICK*> padSlots;

// Differs from being plugged in at both ends: a born pad is plugged in but not listed, a dying one
// is listed but gone.
bool listed(const ALLEGRO_JOYSTICK* joystick) {
    return joystick->state == State::alive || joystick->state == State::dying;
}

// The first free slot, as the library reuses them, or a new one.
ALLEGRO_JOYSTICK* freeSlot() {
    // A dying slot is passed over, so a pad plugged in before the program reconfigures gets
    // another handle than the one just taken away.
    for (const auto& slot : slots)
        if (slot->state == State::unused)
            return slot.get();
    slots.push_back(std::make_unique<ALLEGRO_JOYSTICK>());
    return slots.back().get();
}

void requireInstalled(const char* function) {
    if (!installed)
        misuse(std::string(function) + " before al_install_joystick succeeded");
}

// A handle the program may still ask about: one of a pad that is listed.
const ALLEGRO_JOYSTICK* requireListed(ALLEGRO_JOYSTICK* joystick, const char* function) {
    requireInstalled(function);
    if (!joystick)
        misuse(std::string(function) + " given a null joystick");
    // The check reads the slot, not the pad it once held: an old handle passes again once its slot
    // has been given to a new pad that is listed.
    if (!listed(joystick))
        misuse(std::string(function) +
               " given a stale joystick handle: its pad is gone; fetch the handles again after "
               "al_reconfigure_joysticks");
    return joystick;
}

const standin::PadStick& requireStick(ALLEGRO_JOYSTICK* joystick, int stick, const char* function) {
    const ALLEGRO_JOYSTICK* pad = requireListed(joystick, function);
    if (stick < 0 || stick >= static_cast<int>(pad->layout.sticks.size()))
        misuse(std::string(function) + " given stick " + std::to_string(stick) +
               " of a pad that has " + std::to_string(pad->layout.sticks.size()));
    return pad->layout.sticks[static_cast<std::size_t>(stick)];
}

// Returns a reference into padSlots, so a caller must not hold it while a pad is added, which may
// move the elements.
ALLEGRO_JOYSTICK*& slotOf(int pad, const char* function) {
    if (pad < 0 || pad >= static_cast<int>(padSlots.size()))
        misuse(std::string(function) + " given pad " + std::to_string(pad) +
               ", which the test never made");
    return padSlots[static_cast<std::size_t>(pad)];
}

// The source is null while the driver is not installed. The callers have changed the slot by then,
// so the pad still comes or goes and just the event is dropped.
const ALLEGRO_EVENT_SOURCE* configurationEvent(ALLEGRO_EVENT& event) {
    event = ALLEGRO_EVENT{};
    event.type = ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
    return standin::detail::joystickSource();
}

// Scripts an event of a pad's stick or button, sent only while the pad is plugged in.
void scriptPadInput(int pad, const std::string& description,
                    const std::function<void(ALLEGRO_JOYSTICK_EVENT&)>& fill) {
    // Called for its range check alone, so a wrong number aborts where the test scripts it. The
    // lambda can then index unchecked, as padSlots does not shrink before resetPads.
    slotOf(pad, "a pad's event");
    standin::detail::scriptPadEvent(
        [pad, fill](ALLEGRO_EVENT& event) -> const ALLEGRO_EVENT_SOURCE* {
            // Looked up when the event is served, not when it is scripted: a pad from plugPad has
            // no slot until its own event has run.
            ALLEGRO_JOYSTICK* slot = padSlots[static_cast<std::size_t>(pad)];
            if (!slot)
                return nullptr;
            // Clearing must come first, or it would wipe the id and what fill sets, the event's
            // type included.
            event = ALLEGRO_EVENT{};
            event.joystick.id = slot;
            fill(event.joystick);
            return standin::detail::joystickSource();
        },
        "pad " + std::to_string(pad) + " " + description);
}

} // namespace

namespace standin {

void padDriver() {
    driver = true;
}

// Takes effect at once and sends no event: the pad is listed without a reconfiguration. Its number
// is its index in padSlots, so after two calls a plugPad returns 2.
int connectPad(const PadLayout& layout) {
    driver = true;
    ALLEGRO_JOYSTICK* slot = freeSlot();
    slot->state = State::alive;
    slot->layout = layout;
    slot->pad = static_cast<int>(padSlots.size());
    padSlots.push_back(slot);
    return slot->pad;
}

int plugPad(const PadLayout& layout) {
    driver = true;
    const int pad = static_cast<int>(padSlots.size());
    // Reserves the number now, so that the test can script the pad's input and removal before the
    // plugging in has been served.
    padSlots.push_back(nullptr);
    detail::scriptPadEvent(
        [pad, layout](ALLEGRO_EVENT& event) {
            // Picked when the event is served, so a slot that the program's reconfiguring has
            // freed by then is reused.
            ALLEGRO_JOYSTICK* slot = freeSlot();
            slot->state = State::born;
            slot->layout = layout;
            slot->pad = pad;
            padSlots[static_cast<std::size_t>(pad)] = slot;
            return configurationEvent(event);
        },
        "pad " + std::to_string(pad) + " plugged in");
    return pad;
}

void unplugPad(int pad) {
    slotOf(pad, "unplugPad");
    detail::scriptPadEvent(
        [pad](ALLEGRO_EVENT& event) -> const ALLEGRO_EVENT_SOURCE* {
            // A reference, so that clearing it below empties the entry in padSlots. A second
            // removal of the same pad then finds null and is dropped.
            ALLEGRO_JOYSTICK*& slot = padSlots[static_cast<std::size_t>(pad)];
            if (!slot)
                return nullptr;
            // A born pad was never listed, so nothing is left for a reconfiguration to remove.
            // This must run before slot is cleared, since it writes through it.
            slot->state = slot->state == State::born ? State::unused : State::dying;
            slot = nullptr;
            return configurationEvent(event);
        },
        "pad " + std::to_string(pad) + " taken away");
}

void padAxis(int pad, int stick, int axis, float pos) {
    char position[32];
    // %g keeps the description short: 0.5 reads "0.5", where std::to_string would give "0.500000".
    std::snprintf(position, sizeof position, "%g", static_cast<double>(pos));
    scriptPadInput(
        pad, "stick " + std::to_string(stick) + " axis " + std::to_string(axis) + " " + position,
        [stick, axis, pos](ALLEGRO_JOYSTICK_EVENT& event) {
            event.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
            event.stick = stick;
            event.axis = axis;
            event.pos = pos;
        });
}

void padButtonDown(int pad, int button) {
    scriptPadInput(pad, "button " + std::to_string(button) + " down",
                   [button](ALLEGRO_JOYSTICK_EVENT& event) {
                       event.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
                       event.button = button;
                   });
}

void padButtonUp(int pad, int button) {
    scriptPadInput(pad, "button " + std::to_string(button) + " up",
                   [button](ALLEGRO_JOYSTICK_EVENT& event) {
                       event.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
                       event.button = button;
                   });
}

namespace detail {

ALLEGRO_EVENT_SOURCE* joystickSource() {
    return installed ? &joystickEvents : nullptr;
}

// Frees the slots, so handles from before dangle. Pad events scripted earlier index padSlots
// unchecked and must not be served afterwards.
void resetPads() {
    driver = installed = false;
    slots.clear();
    padSlots.clear();
}

} // namespace detail
} // namespace standin

bool al_install_joystick(void) {
    // Comes before the check on the system, so without a driver even a call made too early answers
    // false instead of aborting.
    if (!driver)
        return false;
    if (!standin::detail::systemInstalled())
        misuse("al_install_joystick before al_install_system succeeded");
    record("al_install_joystick");
    // The call is logged whether or not it is made to fail, and a failure leaves installed false.
    installed = !failing("al_install_joystick");
    return installed;
}

ALLEGRO_EVENT_SOURCE* al_get_joystick_event_source(void) {
    requireInstalled("al_get_joystick_event_source");
    return &joystickEvents;
}

bool al_reconfigure_joysticks(void) {
    requireInstalled("al_reconfigure_joysticks");
    record("al_reconfigure_joysticks");
    bool changed = false;
    // Each slot moves at most one step per call. A dying slot becomes free but stays in the list,
    // so the order of the others, and their handles, do not change.
    for (const auto& slot : slots) {
        if (slot->state == State::born) {
            slot->state = State::alive;
            changed = true;
        } else if (slot->state == State::dying) {
            slot->state = State::unused;
            changed = true;
        }
    }
    return changed;
}

int al_get_num_joysticks(void) {
    requireInstalled("al_get_num_joysticks");
    int count = 0;
    for (const auto& slot : slots)
        count += listed(slot.get()) ? 1 : 0;
    return count;
}

ALLEGRO_JOYSTICK* al_get_joystick(int joyn) {
    requireInstalled("al_get_joystick");
    int count = 0;
    // Numbers count listed slots only, in slot order. With slots alive, born, alive, number 1 is
    // the third slot, and number 2 aborts with "number 2 of 2". A negative number matches nothing
    // and aborts too.
    for (const auto& slot : slots)
        if (listed(slot.get()) && count++ == joyn)
            return slot.get();
    misuse("al_get_joystick given number " + std::to_string(joyn) + " of " + std::to_string(count) +
           " joysticks");
}

bool al_get_joystick_active(ALLEGRO_JOYSTICK* joystick) {
    requireInstalled("al_get_joystick_active");
    if (!joystick)
        misuse("al_get_joystick_active given a null joystick");
    // Does not go through requireListed, because asking about a stale handle is allowed here and
    // answers false. If the slot has been reused by a listed pad, the answer is true again.
    return listed(joystick);
}

int al_get_joystick_num_sticks(ALLEGRO_JOYSTICK* joystick) {
    return static_cast<int>(
        requireListed(joystick, "al_get_joystick_num_sticks")->layout.sticks.size());
}

int al_get_joystick_stick_flags(ALLEGRO_JOYSTICK* joystick, int stick) {
    return requireStick(joystick, stick, "al_get_joystick_stick_flags").flags;
}

int al_get_joystick_num_axes(ALLEGRO_JOYSTICK* joystick, int stick) {
    return requireStick(joystick, stick, "al_get_joystick_num_axes").axes;
}

int al_get_joystick_num_buttons(ALLEGRO_JOYSTICK* joystick) {
    return requireListed(joystick, "al_get_joystick_num_buttons")->layout.buttons;
}
