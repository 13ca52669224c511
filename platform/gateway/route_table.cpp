/*
 * Keeps the routes in a list under a mutex and answers a request with the first one that matches
 * its path and method. Because the list is searched in order of adding, a "*" route added before
 * an exact one on the same path wins.
 */
#include "gateway/route_table.h"

#include <strings.h>

namespace gateway {

std::string GatewayRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

void RouteTable::Add(const std::string& method, const std::string& path, RouteHandler handler) {
  std::lock_guard lock(mutex_);
  for (Route& route : routes_) {
    if (route.method == method && route.path == path) {
      route.handler = std::move(handler);
      return;
    }
  }
  routes_.push_back({method, path, std::move(handler)});
}

GatewayReply RouteTable::Answer(const GatewayRequest& request) const {
  // Only the lookup treats HEAD as GET; the handler still sees the request's own method.
  const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
  RouteHandler handler;
  {
    // The handler is copied under the lock and called after it is released, so a slow handler
    // blocks no other request and handlers may run at the same time on several threads.
    std::lock_guard lock(mutex_);
    for (const Route& route : routes_) {
      if (route.path == request.path && (route.method == method || route.method == "*")) {
        handler = route.handler;
        break;
      }
    }
  }
  if (!handler) {
    GatewayReply notFound;
    notFound.status = 404;
    notFound.body = "Not Found";
    return notFound;
  }
  return handler(request);
}

}  // namespace gateway
