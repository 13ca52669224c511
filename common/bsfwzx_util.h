#pragma once
// The tax-service-centre channel notice: when the integration is on, the user's channel and navigation
// position, with the company and the product, published as the JSON text "Nav" in the navigation data
// the plug-ins share with the tax-service-centre program, so that it can show matching help.

#include <string>

namespace common {

class TBsfwzxUtil {
public:
  // The system switch "ENABLE_BSFWZX" is exactly "Y".
  static bool IsEnabled();
  // Publishes the notice once per channel and navigation caption: lastKey holds the key sent last and
  // takes the new one. softwareCode may be empty. Errors are ignored.
  static void SyncChannel(std::string& lastKey, const std::string& softwareCode);
};

}  // namespace common
