/*
 * Serves one file from memory to HEAD and GET requests and can misbehave on demand. The setters
 * and the route handlers share one State under its mutex, so a switch set during a download takes
 * hold with the next request handled. A handler first applies a content change that has fallen
 * due, then counts and logs a GET, decides whether its Range header counts, and answers with 416,
 * the whole file or a 206 part.
 */
#include "gateway/download_routes.h"

#include <mutex>

#include "gateway/standard_routes.h"

namespace gateway {

// Owned jointly by the ServedFile and the handlers made from it, so the routes of one object share
// its content, counters and log.
struct ServedFile::State {
  std::mutex mutex;
  std::string bytes;
  int64_t lastModified = 0;
  bool ignoreRanges = false;
  bool ignoreIfRange = false;
  bool bareGets = false;
  int dropFrom = 0;  // the number of the first GET cut off; 0 never
  int gets = 0;
  int requests = 0;
  // A change made once the request numbered changeAfter has been answered; 0 none.
  int changeAfter = 0;
  std::string changedBytes;
  int64_t changedModified = 0;
  RangeFault fault = RangeFault::kNone;
  std::vector<std::string> ranges;
};

namespace {

struct ByteRange {
  int64_t start = -1;  // -1 when the header names none
  int64_t end = -1;    // -1 for the rest
};

// "bytes=start-end" or "bytes=start-".
ByteRange ParseRange(const std::string& range) {
  const std::string prefix = "bytes=";
  ByteRange parsed;
  if (range.compare(0, prefix.size(), prefix) != 0) return parsed;
  try {
    size_t used = 0;
    parsed.start = std::stoll(range.substr(prefix.size()), &used);
    // Skips the dash after the first number: "bytes=5-9" leaves "9" and "bytes=5-" leaves an empty
    // rest. For "bytes=5" or "bytes=-5" the position lies past the end of the text, so substr
    // throws and the header counts as naming no range.
    const std::string rest = range.substr(prefix.size() + used + 1);
    if (!rest.empty()) parsed.end = std::stoll(rest);
  } catch (const std::exception&) {
    return ByteRange{};
  }
  return parsed;
}

std::string ContentRange(int64_t start, int64_t end, int64_t size) {
  return "bytes " + std::to_string(start) + "-" + std::to_string(end) + "/" + std::to_string(size);
}

// The body of a 206 answer of the bytes start..end and its Content-Range, misstated as the fault says.
void AnswerRange(const std::string& bytes, int64_t start, int64_t end, RangeFault fault, GatewayReply& reply) {
  // Both ends belong to the range, hence the 1: bytes 2 to 5 are four bytes.
  reply.body = bytes.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1));
  if (fault == RangeFault::kLongerBody) reply.body += '\0';
  if (fault == RangeFault::kShorterBody) reply.body.pop_back();
  // With the shift, bytes 0 to 3 of a 10-byte file are announced as "bytes 1-4/10"; the body and
  // the total stay right.
  const int64_t shift = fault == RangeFault::kShiftedContentRange ? 1 : 0;
  const auto size = static_cast<int64_t>(bytes.size());
  reply.headers.emplace_back("Content-Range", ContentRange(start + shift, end + shift, size));
}

}  // namespace

ServedFile::ServedFile(std::string bytes, int64_t lastModifiedUnixSeconds) : state_(std::make_shared<State>()) {
  Change(std::move(bytes), lastModifiedUnixSeconds);
}

void ServedFile::Change(std::string bytes, int64_t lastModifiedUnixSeconds) {
  std::lock_guard lock(state_->mutex);
  state_->bytes = std::move(bytes);
  state_->lastModified = lastModifiedUnixSeconds;
}

void ServedFile::ChangeAfter(int requests, std::string bytes, int64_t lastModifiedUnixSeconds) {
  std::lock_guard lock(state_->mutex);
  // Stored as an absolute request number: after 3 requests, a call with 2 gives 5, so request 6 is
  // the first to see the new content.
  state_->changeAfter = state_->requests + requests;
  state_->changedBytes = std::move(bytes);
  state_->changedModified = lastModifiedUnixSeconds;
}

void ServedFile::FaultRanges(RangeFault fault) {
  std::lock_guard lock(state_->mutex);
  state_->fault = fault;
}

void ServedFile::IgnoreRanges(bool ignore) {
  std::lock_guard lock(state_->mutex);
  state_->ignoreRanges = ignore;
}

void ServedFile::IgnoreIfRange(bool ignore) {
  std::lock_guard lock(state_->mutex);
  state_->ignoreIfRange = ignore;
}

void ServedFile::OmitLastModifiedFromGets(bool omit) {
  std::lock_guard lock(state_->mutex);
  state_->bareGets = omit;
}

void ServedFile::DropFromGet(int count) {
  std::lock_guard lock(state_->mutex);
  // Also absolute, but counted in GETs alone: after 2 GETs, a count of 1 gives 3, the very next
  // GET.
  state_->dropFrom = count > 0 ? state_->gets + count : 0;
}

RouteHandler ServedFile::Route() const {
  // The closure keeps its own shared pointer, so the route goes on working after the ServedFile is
  // gone.
  return [state = state_](const GatewayRequest& request) {
    std::lock_guard lock(state->mutex);
    ++state->requests;
    // Done before the bytes or the time are read, so one answer never mixes two versions.
    // Resetting changeAfter makes the change happen once, which matters because the stored bytes
    // are moved out.
    if (state->changeAfter > 0 && state->requests > state->changeAfter) {
      state->bytes = std::move(state->changedBytes);
      state->lastModified = state->changedModified;
      state->changeAfter = 0;
    }
    GatewayReply reply;
    reply.contentType = "application/octet-stream";
    if (!state->bareGets || request.method != "GET") {
      reply.headers.emplace_back("Last-Modified", HttpDate(state->lastModified));
    }
    const std::string range = request.Header("Range");
    if (request.method == "GET") {
      state->ranges.push_back(range);
      ++state->gets;
      reply.dropConnection = state->dropFrom > 0 && state->gets >= state->dropFrom;
    }
    const int64_t size = static_cast<int64_t>(state->bytes.size());
    const std::string ifRange = request.Header("If-Range");
    // The texts are compared exactly, against the time after any change just applied. A client
    // resuming an older version thus gets the whole new file instead of a part that does not fit
    // what it has.
    const bool stale = !state->ignoreIfRange && !ifRange.empty() && ifRange != HttpDate(state->lastModified);
    const ByteRange asked = state->ignoreRanges || stale ? ByteRange{} : ParseRange(range);
    // The range is cut here, not by the server library, which would copy the whole file per request.
    reply.ignoreRange = true;
    // A start of -1 never gets here, so an empty file asked for without a range is still answered
    // in full, while "bytes=0-" on it gets 416.
    if (asked.start >= size) {
      reply.status = 416;
      reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
      // Takes back a cut set above, since this answer has no file content to break off.
      reply.dropConnection = false;
      return reply;
    }
    const bool head = request.method == "HEAD";
    // Reached with no range, an unreadable one, or one set aside by ignoreRanges or a stale
    // If-Range.
    if (asked.start < 0) {
      if (head) {
        reply.headLength = size;
      } else {
        reply.body = state->bytes;
      }
      return reply;
    }
    // An open or too large end becomes the last byte: for 10 bytes, both "bytes=4-" and
    // "bytes=4-99" end at 9 and give six bytes.
    const int64_t end = asked.end < 0 || asked.end >= size ? size - 1 : asked.end;
    reply.status = 206;
    if (head) {
      reply.headLength = end - asked.start + 1;
      reply.headers.emplace_back("Content-Range", ContentRange(asked.start, end, size));
    } else {
      AnswerRange(state->bytes, asked.start, end, state->fault, reply);
    }
    return reply;
  };
}

std::vector<std::string> ServedFile::Ranges() const {
  std::lock_guard lock(state_->mutex);
  return state_->ranges;
}

}  // namespace gateway
