#pragma once
// Handlers for the routes tests script: each returns a RouteHandler for RouteTable::Add.

#include <cstdint>
#include <string>

#include "gateway/route_table.h"

namespace gateway {

// {"sha256":"<lower-case hex of the body>","size":<bytes>}
RouteHandler EchoDigestRoute();
// The request's headers as a JSON object of name to value (first of each name).
RouteHandler EchoHeadersRoute();
// A file: its bytes, Content-Length, Last-Modified (Unix seconds); HEAD and byte ranges answered.
RouteHandler FileRoute(std::string bytes, int64_t lastModifiedUnixSeconds);
// A fixed status with a body.
RouteHandler StatusRoute(int status, std::string body);
// A redirect (301, 302, 303, 307 or 308) to location.
RouteHandler RedirectRoute(int status, std::string location);
// A reply that waits delayMs before it answers body.
RouteHandler SlowRoute(int delayMs, std::string body);
// A reply whose connection is closed after the headers and half of body.
RouteHandler DroppedRoute(std::string body);
// Fixed text (an IP-lookup page, say) with its content type.
RouteHandler TextRoute(std::string text, std::string contentType = "text/plain; charset=utf-8");

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string HttpDate(int64_t unixSeconds);

}  // namespace gateway
