#pragma once
// A file served for downloads: HEAD, Content-Length, Last-Modified and byte ranges (206), as a server
// that changes the file (also between two requests of one download), ignores ranges or If-Range, cuts a
// transfer off mid-body, or answers a range with other bytes than its Content-Range names. A range beyond
// the file gets 416; an If-Range other than the file's Last-Modified gets the whole file (200) unless
// If-Range is ignored. The Range header of every GET is logged in order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway/route_table.h"

namespace gateway {

// How a 206 answer misstates its range.
enum class RangeFault {
  kNone,
  kShiftedContentRange,  // the header names the range one byte on from the bytes sent
  kLongerBody,           // one byte more than the header's range
  kShorterBody,          // one byte less
};

class ServedFile {
public:
  ServedFile(std::string bytes, int64_t lastModifiedUnixSeconds);

  // A new content and time for the requests that follow.
  void Change(std::string bytes, int64_t lastModifiedUnixSeconds);
  // The same once that many more requests (HEAD or GET) have been answered.
  void ChangeAfter(int requests, std::string bytes, int64_t lastModifiedUnixSeconds);
  // Answers every GET with the whole file and status 200.
  void IgnoreRanges(bool ignore);
  // Answers a range even when If-Range names another version of the file.
  void IgnoreIfRange(bool ignore);
  // Answers GETs without Last-Modified (HEAD keeps it), as servers that validate only their HEAD answers.
  void OmitLastModifiedFromGets(bool omit);
  // From the count-th GET on (counted from now, 1 the next), the connection is closed mid-body; 0 never.
  void DropFromGet(int count);
  // Every 206 answer to a GET from now on.
  void FaultRanges(RangeFault fault);

  // The route: its state lives as long as the route or this object.
  RouteHandler Route() const;
  // The Range header of each GET so far, "" for none.
  std::vector<std::string> Ranges() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
