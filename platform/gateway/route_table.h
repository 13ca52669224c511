#pragma once
// The simulator's routes: a table of method and path to a handler that turns the request into a reply.
// Code extends it (the gateway protocol adds its own routes); a reply may also be slow or be cut off.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace gateway {

struct GatewayRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after "?", undecoded
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of the name (any case); empty when absent.
  std::string Header(const std::string& name) const;
};

struct GatewayReply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  int delayMs = 0;              // the reply waits this long (cut short when the server stops)
  int dripMs = 0;               // not 0: the body goes out chunked, one byte every dripMs
  size_t fillerBytes = 0;       // not 0: a chunked body of this many filler bytes instead of body
  bool dropConnection = false;  // the headers and half the body go out, then the connection is closed
  bool ignoreRange = false;     // the body goes out as it is, whatever range was asked (status as given)
  int64_t headLength = -1;      // not negative: a HEAD answer announcing this length without a body built
};

using RouteHandler = std::function<GatewayReply(const GatewayRequest&)>;

class RouteTable {
public:
  // method "*" answers every method; HEAD is answered by the GET route (without the body). A later
  // route of the same method and path replaces the earlier one.
  void Add(const std::string& method, const std::string& path, RouteHandler handler);
  // The route's reply; 404 when no route matches.
  GatewayReply Answer(const GatewayRequest& request) const;

private:
  struct Route {
    std::string method;
    std::string path;
    RouteHandler handler;
  };
  mutable std::mutex mutex_;
  std::vector<Route> routes_;
};

}  // namespace gateway
