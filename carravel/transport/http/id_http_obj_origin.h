#pragma once
// Which server a request goes to, so that the gateway's headers (cookie, Authorization, token, bsryxx …)
// left in the engine by a gateway request go to the gateway only.

#include <string>
#include <string_view>

namespace brannoch {
class TIdHeaderList;
}

namespace carravel {

// "host:port" of the URL in lower case, brackets around the host removed, the scheme's port when the URL
// gives none (443 for https, 80 otherwise).
std::string UrlOrigin(std::string_view url);

// Removes every header of the gateway's header set from the list; other headers stay.
void DropGatewayHeaders(brannoch::TIdHeaderList& headers);

}  // namespace carravel
