#pragma once

#include <string_view>

namespace paloma {

// The built-in default config.xml. Its element order is the order of every
// config.xml the kiosk writes.
std::string_view DefaultConfigDocument();

// The built-in default screensaver.xml, also the template of every one written.
std::string_view DefaultScreenSaverDocument();

}  // namespace paloma
