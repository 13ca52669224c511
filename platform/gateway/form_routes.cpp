/*
 * Makes two handlers: one gives the same XML answer whatever is posted, the other sends the posted
 * body back.
 */
#include "gateway/form_routes.h"

#include "rtl/base64.h"

namespace gateway {

RouteHandler XmlAnswerRoute(std::string code, std::string data) {
  return [code = std::move(code), data = std::move(data)](const GatewayRequest&) {
    GatewayReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    // Only data is Base64-coded; code goes in unescaped, so it must be free of XML markup
    // characters.
    reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><code>" + code + "</code><data>" +
                 rtl::Base64Encode(data) + "</data></root>";
    return reply;
  };
}

RouteHandler FileEchoRoute() {
  return [](const GatewayRequest& request) {
    GatewayReply reply;
    reply.contentType = "application/octet-stream";
    reply.body = request.body;
    return reply;
  };
}

}  // namespace gateway
