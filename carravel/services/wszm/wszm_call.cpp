/*
 * Turns exceptions into a false result with an error text and a log line, splits a progress total
 * around a post, and posts bodies whose member order matters.
 */
#include "carravel/services/wszm/wszm_call.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "common/log.h"

namespace carravel::wszm {

std::string Tag(const std::string& operation) { return "[TWszmService." + operation + "]异常："; }

bool Caught(std::string& error, const std::string& prefix, const std::string& tag, const std::function<bool()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    // Reached only by exceptions: when work returns false by itself, the error it set stays
    // without the prefix.
    error = prefix + e.what();
    common::LogError(tag + e.what());
    return false;
  }
}

// Integer division truncates: 100 gives 20 and 60, while 7 gives 1 and 4, so the two leads and the
// post then move 6 of 7.
ProgressShare::ProgressShare(int32_t total) : lead(total * 2 / 10), post(total * 6 / 10) {}

std::string BodyDjxh(const std::string& djxh, const std::string& djxh2) { return djxh2.empty() ? djxh : djxh2; }

rtl::ComPtr<common::TRequest> PostFinalOrdered(const std::string& taskId, const nlohmann::ordered_json& body,
                                               host::IProgressView* progress, int32_t range, std::string& error) {
  return PostSync({.taskId = taskId,
                   .body = RequestBody::InOrder(body, BodyBlanks::AfterColon),
                   .progress = progress,
                   .range = range},
                  error);
}

}  // namespace carravel::wszm
