// Where this client came from: in a browser, the origin ("http://192.168.1.20:8080") of the page that holds it,
// whose server it talks to; none on the desktop, where the client was installed.
#pragma once

#include <optional>
#include <string>

namespace engine {

std::optional<std::string> PageOrigin();

}  // namespace engine
