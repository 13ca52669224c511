/*
 * Makes the ready handlers that fill in a GatewayReply. Each factory moves its arguments into a
 * lambda, which builds a fresh reply for every request, so one route can be asked any number of
 * times. Delays and dropped connections are only noted in the reply's members here; the handlers
 * neither wait nor touch a connection.
 */
#include "gateway/standard_routes.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "rtl/digest.h"
#include "rtl/hex.h"

namespace gateway {

namespace {

GatewayReply Plain(int status, const std::string& body) {
  GatewayReply reply;
  reply.status = status;
  reply.body = body;
  return reply;
}

GatewayReply Json(const nlohmann::json& value) {
  GatewayReply reply;
  reply.contentType = "application/json";
  reply.body = value.dump();
  return reply;
}

}  // namespace

std::string HttpDate(int64_t unixSeconds) {
  time_t seconds = static_cast<time_t>(unixSeconds);
  struct tm utc;
  // gmtime_r fills the caller's own struct, where gmtime would share one between the threads that
  // serve requests.
  gmtime_r(&seconds, &utc);
  char text[64];
  strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

RouteHandler EchoDigestRoute() {
  return [](const GatewayRequest& request) {
    // The digest and the size are both taken from the raw body, so the size counts bytes, not
    // characters.
    return Json({{"sha256", rtl::HexLower(rtl::Sha256(request.body))}, {"size", request.body.size()}});
  };
}

RouteHandler EchoHeadersRoute() {
  return [](const GatewayRequest& request) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) {
      // Only the first header of a name is kept. Names are compared with their case, so "Host" and
      // "host" would give two members, and the JSON object sorts its names, so the client's order
      // is not shown.
      if (!headers.contains(name)) headers[name] = value;
    }
    return Json(headers);
  };
}

RouteHandler FileRoute(std::string bytes, int64_t lastModifiedUnixSeconds) {
  return [bytes = std::move(bytes), lastModifiedUnixSeconds](const GatewayRequest&) {
    GatewayReply reply;
    reply.contentType = "application/octet-stream";
    // The captured bytes are copied, not moved, as the next request needs them again.
    reply.body = bytes;
    reply.headers.emplace_back("Last-Modified", HttpDate(lastModifiedUnixSeconds));
    return reply;
  };
}

RouteHandler StatusRoute(int status, std::string body) {
  return [status, body = std::move(body)](const GatewayRequest&) { return Plain(status, body); };
}

RouteHandler RedirectRoute(int status, std::string location) {
  return [status, location = std::move(location)](const GatewayRequest&) {
    GatewayReply reply = Plain(status, "Moved");
    reply.headers.emplace_back("Location", location);
    return reply;
  };
}

RouteHandler SlowRoute(int delayMs, std::string body) {
  return [delayMs, body = std::move(body)](const GatewayRequest&) {
    GatewayReply reply = Plain(200, body);
    // The handler returns at once; the delay travels with the reply.
    reply.delayMs = delayMs;
    return reply;
  };
}

RouteHandler DroppedRoute(std::string body) {
  return [body = std::move(body)](const GatewayRequest&) {
    GatewayReply reply = Plain(200, body);
    reply.dropConnection = true;
    return reply;
  };
}

RouteHandler TextRoute(std::string text, std::string contentType) {
  return [text = std::move(text), contentType = std::move(contentType)](const GatewayRequest&) {
    GatewayReply reply = Plain(200, text);
    reply.contentType = contentType;
    return reply;
  };
}

}  // namespace gateway
