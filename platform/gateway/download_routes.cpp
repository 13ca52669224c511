#include "gateway/download_routes.h"

#include <mutex>

#include "gateway/standard_routes.h"

namespace gateway {

struct ServedFile::State {
  std::mutex mutex;
  std::string bytes;
  int64_t lastModified = 0;
  bool ignoreRanges = false;
  int dropFrom = 0;  // the number of the first GET cut off; 0 never
  int gets = 0;
  std::vector<std::string> ranges;
};

namespace {

// The first position a "bytes=start-..." header asks for; -1 when it names none.
int64_t RangeStart(const std::string& range) {
  const std::string prefix = "bytes=";
  if (range.compare(0, prefix.size(), prefix) != 0) return -1;
  try {
    return std::stoll(range.substr(prefix.size()));
  } catch (const std::exception&) {
    return -1;
  }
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

void ServedFile::IgnoreRanges(bool ignore) {
  std::lock_guard lock(state_->mutex);
  state_->ignoreRanges = ignore;
}

void ServedFile::DropFromGet(int count) {
  std::lock_guard lock(state_->mutex);
  state_->dropFrom = count > 0 ? state_->gets + count : 0;
}

RouteHandler ServedFile::Route() const {
  return [state = state_](const GatewayRequest& request) {
    std::lock_guard lock(state->mutex);
    GatewayReply reply;
    reply.contentType = "application/octet-stream";
    reply.headers.emplace_back("Last-Modified", HttpDate(state->lastModified));
    const std::string range = request.Header("Range");
    if (request.method == "GET") {
      state->ranges.push_back(range);
      ++state->gets;
      reply.dropConnection = state->dropFrom > 0 && state->gets >= state->dropFrom;
    }
    const int64_t start = RangeStart(range);
    if (!state->ignoreRanges && start >= static_cast<int64_t>(state->bytes.size())) {
      reply.status = 416;
      reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(state->bytes.size()));
      reply.dropConnection = false;
      return reply;
    }
    reply.body = state->bytes;
    reply.ignoreRange = state->ignoreRanges;
    return reply;
  };
}

std::vector<std::string> ServedFile::Ranges() const {
  std::lock_guard lock(state_->mutex);
  return state_->ranges;
}

}  // namespace gateway
