/*
 * Gives the MAC address text from the installed source, or from the transport when none is
 * installed.
 */
#include "carravel/system/mac_address_source.h"

#include <mutex>
#include <utility>

#include "carravel/transport/http/mac_addresses.h"

namespace carravel {

namespace {

std::mutex sourceMutex;

MacAddressesSource& Source() {
  static MacAddressesSource source;
  return source;
}

}  // namespace

void SetMacAddressesSource(MacAddressesSource source) {
  std::lock_guard lock(sourceMutex);
  Source() = std::move(source);
}

std::string MacAddressesOf(char separator) {
  MacAddressesSource source;
  {
    std::lock_guard lock(sourceMutex);
    // Copied under the lock but called after its release, so a source may itself call
    // SetMacAddressesSource without a deadlock.
    source = Source();
  }
  return source ? source(separator) : carravel::GetMacAddresses(separator);
}

}  // namespace carravel
