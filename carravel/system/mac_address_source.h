#pragma once
// Where the global-variable service learns the machine's MAC addresses: the transport's hardware
// identification once it is wired in; tests install their own source.

#include <functional>
#include <string>

namespace carravel {

// The machine's MAC addresses as one sorted text separated by the character; "" when there is none.
using MacAddressesSource = std::function<std::string(char separator)>;

// An empty function restores the default source, which knows no adapter.
void SetMacAddressesSource(MacAddressesSource source);
std::string GetMacAddresses(char separator);

}  // namespace carravel
