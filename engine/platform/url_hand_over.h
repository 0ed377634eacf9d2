// Hands a link the device checked (Device::OpenUrl) to what opens links: the desktop's handler (xdg-open,
// started without a shell: the link is one argument, never a command line), or a new tab of the browser.
// True when it was handed over; a failure is logged.
#pragma once

#include <string_view>

namespace engine {

bool HandOverUrl(std::string_view url);

}  // namespace engine
