#include "Pads.h"

#include "Board.h"
#include "PadNodes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The dead zone's two edges: an axis counts once pushed past the first and is let go only below
// the second, so a stick resting near the edge does not chatter. A centred stick reads about
// 0.00002, a cheap one about 0.004.
constexpr float pushedPast = 0.5f;
constexpr float letGoBelow = 0.3f;

// The directions each axis gives, for its negative and its positive side.
constexpr int horizontal[] = {direction::left, direction::right};
constexpr int vertical[] = {direction::up, direction::down};

int along(const int (&sides)[2], int side) {
    return sides[side > 0 ? 1 : 0];
}

// The devices the driver's configuration names ([joystick] device0= and on), which it opens
// besides those it finds in the input devices' folder.
std::vector<std::string> configuredDevices() {
    std::vector<std::string> named;
    const ALLEGRO_CONFIG* config = al_get_system_config();
    for (int i = 0; config && i < 32; ++i) {
        const std::string key = "device" + std::to_string(i);
        if (const char* device = al_get_config_value(config, "joystick", key.c_str()))
            named.emplace_back(device);
    }
    return named;
}

} // namespace

bool Pads::install() {
    haveDriver = al_install_joystick();
    if (haveDriver)
        findPads();
    return haveDriver;
}

ALLEGRO_EVENT_SOURCE* Pads::eventSource() const {
    return al_get_joystick_event_source();
}

void Pads::watchNodes(std::function<void()> gone) {
    nodeGoneHandler = std::move(gone);
    watchPadNodes(configuredDevices(), nodeGoneHandler);
}

void Pads::stopWatchingNodes() {
    stopWatchingPadNodes();
    nodeGoneHandler = nullptr;
}

InputEvent Pads::nodeGone() {
    InputEvent answer;
    if (!pads.empty()) {
        ++lossesTold;
        answer.kind = InputEvent::Kind::unplug;
    }
    return answer;
}

bool Pads::sends(ALLEGRO_EVENT_TYPE type) {
    return type == ALLEGRO_EVENT_JOYSTICK_AXIS || type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN ||
           type == ALLEGRO_EVENT_JOYSTICK_BUTTON_UP || type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
}

InputEvent Pads::meaningOf(const ALLEGRO_EVENT& event) {
    InputEvent answer;
    switch (event.type) {
    case ALLEGRO_EVENT_JOYSTICK_AXIS:
        return moved(event.joystick);
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
        answer.kind = InputEvent::Kind::press;
        break;
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        if (reconfigure())
            answer.kind = InputEvent::Kind::unplug;
        break;
    default:
        break;
    }
    return answer;
}

void Pads::findPads() {
    std::vector<Pad> found;
    for (int i = 0, count = al_get_num_joysticks(); i < count; ++i) {
        Pad pad;
        pad.handle = al_get_joystick(i);
        if (!pad.handle)
            continue;
        const int sticks = al_get_joystick_num_sticks(pad.handle);
        for (int stick = 0; stick < sticks && pad.dpad < 0; ++stick)
            if (al_get_joystick_stick_flags(pad.handle, stick) & ALLEGRO_JOYFLAG_DIGITAL)
                pad.dpad = stick;
        pad.stickSteers = sticks > 0 && al_get_joystick_num_axes(pad.handle, 0) >= 2;
        if (const Pad* known = padOf(pad.handle)) {
            pad.digital = known->digital;
            pad.analogue = known->analogue;
        }
        found.push_back(pad);
    }
    pads = found;
}

bool Pads::reconfigure() {
    al_reconfigure_joysticks();
    // A pad taken away leaves its handle inactive. Its slot may later go to another pad, so the
    // handles and layouts are all fetched again.
    int lost = 0;
    for (const Pad& pad : pads)
        if (!al_get_joystick_active(pad.handle))
            ++lost;
    findPads();
    // The pads that came or went have other nodes now.
    if (nodeGoneHandler)
        watchPadNodes(configuredDevices(), nodeGoneHandler);
    const bool untold = lost > lossesTold;
    lossesTold = std::max(0, lossesTold - lost);
    return untold;
}

Pads::Pad* Pads::padOf(const ALLEGRO_JOYSTICK* handle) {
    for (Pad& pad : pads)
        if (pad.handle == handle)
            return &pad;
    return nullptr;
}

// Only the d-pad and stick 0 steer: the library pairs the other axes in their code order, so
// stick 1 is usually a trigger resting at -1 with a second stick's first axis, and an axis the
// library takes for a throttle is a stick of its own, with one axis.
InputEvent Pads::moved(const ALLEGRO_JOYSTICK_EVENT& event) {
    InputEvent answer;
    Pad* pad = padOf(event.id);
    if (!pad || event.axis < 0 || event.axis > 1)
        return answer;
    Stick* stick = event.stick == pad->dpad               ? &pad->digital
                   : event.stick == 0 && pad->stickSteers ? &pad->analogue
                                                          : nullptr;
    if (stick && stick->move(event.axis, event.pos)) {
        answer.kind = InputEvent::Kind::steer;
        answer.direction = stick->held;
    }
    return answer;
}

void Pads::Axis::moveTo(float to) {
    pos = to;
    if (side != 0 && pos * static_cast<float>(side) < letGoBelow)
        side = 0;
    if (side == 0 && std::fabs(pos) > pushedPast)
        side = pos > 0 ? 1 : -1;
}

// Of two axes pushed at once the one pushed further decides; on a tie the direction already held
// stays, so a d-pad rolled onto a diagonal keeps its way until one side is let go.
bool Pads::Stick::move(int axis, float to) {
    (axis == 0 ? x : y).moveTo(to);
    const int before = held;
    const int sideways = x.side ? along(horizontal, x.side) : -1;
    const int upDown = y.side ? along(vertical, y.side) : -1;
    if (sideways < 0 || upDown < 0)
        held = sideways >= 0 ? sideways : upDown;
    else if (std::fabs(x.pos) != std::fabs(y.pos))
        held = std::fabs(x.pos) > std::fabs(y.pos) ? sideways : upDown;
    else if (held != sideways && held != upDown)
        held = sideways;
    return held >= 0 && held != before;
}
