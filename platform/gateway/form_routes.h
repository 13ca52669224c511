#pragma once
// Routes for file and form posts: an answer in the XML of the form service, and an echo of the posted
// bytes.

#include <string>

#include "gateway/route_table.h"

namespace gateway {

// <?xml ...?><root><code>code</code><data>Base64 of data</data></root>
RouteHandler XmlAnswerRoute(std::string code, std::string data);
// The request's body as the answer's body.
RouteHandler FileEchoRoute();

}  // namespace gateway
