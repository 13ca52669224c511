#pragma once
// A file served for downloads: HEAD, Content-Length, Last-Modified and byte ranges (206), as a server
// that changes the file, ignores ranges, or cuts a transfer off mid-body. A range beyond the file gets
// 416. The Range header of every GET is logged in order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway/route_table.h"

namespace gateway {

class ServedFile {
public:
  ServedFile(std::string bytes, int64_t lastModifiedUnixSeconds);

  // A new content and time for the requests that follow.
  void Change(std::string bytes, int64_t lastModifiedUnixSeconds);
  // Answers every GET with the whole file and status 200.
  void IgnoreRanges(bool ignore);
  // From the count-th GET on (counted from now, 1 the next), the connection is closed mid-body; 0 never.
  void DropFromGet(int count);

  // The route: its state lives as long as the route or this object.
  RouteHandler Route() const;
  // The Range header of each GET so far, "" for none.
  std::vector<std::string> Ranges() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
