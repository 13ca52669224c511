#include "carravel/system/mac_address_source.h"

#include <mutex>
#include <utility>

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

std::string GetMacAddresses(char separator) {
  MacAddressesSource source;
  {
    std::lock_guard lock(sourceMutex);
    source = Source();
  }
  return source ? source(separator) : std::string();
}

}  // namespace carravel
