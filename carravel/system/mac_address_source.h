#pragma once
// Where the global-variable service learns the machine's MAC addresses: the transport's hardware
// identification, unless a test installs its own source.

#include <functional>
#include <string>

namespace carravel {

// The machine's MAC addresses as one sorted text separated by the character; "" when there is none.
using MacAddressesSource = std::function<std::string(char separator)>;

// An empty function restores the default, the transport's GetMacAddresses.
void SetMacAddressesSource(MacAddressesSource source);
std::string MacAddressesOf(char separator);

}  // namespace carravel
