#pragma once

#include <functional>
#include <string>
#include <vector>

// The device nodes of the pads the joystick driver has open, watched so that a pad's going away
// is known at once: the library itself looks only a second after its node goes. The nodes are
// the ones the process holds open among `named` (the driver's configured devices) and the input
// devices' folder. `gone` is called on the watch's own thread, once for each node that is removed
// or that a read would find gone (an unplugged device, a pipe whose writer left); it may only
// hand the news on. The watch sleeps while the pads stay. Watching again replaces the last watch.
void watchPadNodes(const std::vector<std::string>& named, std::function<void()> gone);
// Stops the watch, if there is one.
void stopWatchingPadNodes();
