#include "gateway/gateway_protocol.h"

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "gateway/gateway_reply_coding.h"
#include "rtl/clock.h"
#include "rtl/unix_time.h"

namespace gateway {

namespace {

// A late answer: polls still to be answered "10042", then the step's own reply.
struct LateAnswer {
  int pollsLeft = 0;
  ScriptStep step;
};

// A feedback URL's late answers: taken by the first poll of a serial number in the order they were
// promised, then kept under it.
struct FeedbackQueue {
  std::deque<LateAnswer> unclaimed;
  std::map<std::string, LateAnswer> bySerial;
};

struct StepList {
  std::vector<ScriptStep> steps;
  size_t next = 0;
};

GatewayAnswer UnknownSerialAnswer() { return {"ERROR", "null", "10043", "未找到该流水号的业务", ""}; }

std::string SerialOf(const std::string& plainBody) {
  nlohmann::json body = nlohmann::json::parse(plainBody, nullptr, false);
  if (!body.is_object() || !body.contains("yblsh")) return "";
  const nlohmann::json& serial = body["yblsh"];
  return serial.is_string() ? serial.get<std::string>() : serial.dump();
}

GatewayReply Refusal(SignatureVerdict verdict) {
  GatewayReply reply;
  reply.status = verdict == SignatureVerdict::kUndecodableBody ? 400 : 401;
  reply.body = VerdictName(verdict);
  return reply;
}

ScriptStep Plain(GatewayAnswer answer) {
  ScriptStep step;
  step.answer = std::move(answer);
  return step;
}

}  // namespace

struct GatewayProtocol::State {
  mutable std::mutex mutex;
  GatewayApplications applications;
  std::string token;
  std::map<std::string, StepList> scripts;
  std::map<std::string, FeedbackQueue> feedbacks;
  std::vector<ReceivedPost> posts;
  // The accepted sends of send-and-fetch steps: by the route their fetches come to, then by serial number.
  std::map<std::string, std::map<std::string, LateAnswer>> sends;

  GatewayReply Answer(const GatewayRequest& request) {
    std::lock_guard lock(mutex);
    CheckedPost checked = CheckPost(request, applications, rtl::DateTimeToUnixMs(rtl::UtcNow()));
    GatewayReply reply = checked.verdict == SignatureVerdict::kValid
                             ? Scripted(request, checked.plainBody, applications.at(checked.appId).key)
                             : Refusal(checked.verdict);
    posts.push_back({request.path, request.headers, checked.appId, checked.plainBody, checked.verdict, reply.status});
    return reply;
  }

  GatewayReply Scripted(const GatewayRequest& request, const std::string& plainBody, const AesKey128& key) {
    if (!token.empty() && request.Header("token") != token) return CodedReply(Plain(ExpiredLoginAnswer("19009")), key);
    if (auto fetched = FetchOfSend(request.path, SerialOf(plainBody))) return CodedReply(*fetched, key);
    auto feedback = feedbacks.find(request.path);
    if (feedback != feedbacks.end()) return CodedReply(Poll(feedback->second, SerialOf(plainBody)), key);
    StepList& list = scripts.at(request.path);
    const ScriptStep& step = list.steps[std::min(list.next++, list.steps.size() - 1)];
    if (step.sendAndFetch) return CodedReply(AcceptSend(request.path, step, SerialOf(plainBody)), key);
    if (step.feedbackPath.empty()) return CodedReply(step, key);
    feedbacks[RoutePath(step.feedbackPath)].unclaimed.push_back({step.polls, step});
    return CodedReply(Plain(NotYetAnswer()), key);
  }

  // A send-and-fetch step's send: "10042", its reply kept for the fetches of the serial number.
  ScriptStep AcceptSend(const std::string& taskPath, const ScriptStep& step, const std::string& serial) {
    const std::string fetchPath = step.feedbackPath.empty() ? taskPath : RoutePath(step.feedbackPath);
    sends[fetchPath].insert_or_assign(serial, LateAnswer{step.polls, step});
    return Plain(NotYetAnswer());
  }

  // The answer to a fetch of an accepted send; nullopt when the post fetches no send of that route.
  std::optional<ScriptStep> FetchOfSend(const std::string& path, const std::string& serial) {
    auto route = sends.find(path);
    if (route == sends.end()) return std::nullopt;
    auto found = route->second.find(serial);
    if (found == route->second.end()) return std::nullopt;
    LateAnswer& late = found->second;
    if (late.step.neverAnswered) return Plain(NotYetAnswer());
    if (late.pollsLeft > 0) {
      --late.pollsLeft;
      return Plain(NotYetAnswer());
    }
    return late.step;
  }

  static ScriptStep Poll(FeedbackQueue& queue, const std::string& serial) {
    auto found = queue.bySerial.find(serial);
    if (found == queue.bySerial.end()) {
      if (queue.unclaimed.empty()) return Plain(UnknownSerialAnswer());
      found = queue.bySerial.emplace(serial, queue.unclaimed.front()).first;
      queue.unclaimed.pop_front();
    }
    LateAnswer& late = found->second;
    if (late.pollsLeft > 0) {
      --late.pollsLeft;
      return Plain(NotYetAnswer());
    }
    return late.step;
  }
};

std::string RoutePath(const std::string& url) { return "/" + (url.rfind('/', 0) == 0 ? url.substr(1) : url); }

GatewayProtocol::GatewayProtocol(RouteTable& routes) : routes_(routes), state_(std::make_shared<State>()) {}

void GatewayProtocol::AddApplication(const std::string& appId, const std::string& secret,
                                     const std::string& aesKeyText) {
  std::lock_guard lock(state_->mutex);
  state_->applications[appId] = {secret, AesKeyFromBase64(aesKeyText)};
}

void GatewayProtocol::RequireToken(const std::string& token) {
  std::lock_guard lock(state_->mutex);
  state_->token = token;
}

void GatewayProtocol::Script(const std::string& taskUrl, std::vector<ScriptStep> steps) {
  if (steps.empty()) steps.push_back(ScriptStep{});
  std::vector<std::string> paths{RoutePath(taskUrl)};
  for (const ScriptStep& step : steps) {
    if (!step.feedbackPath.empty()) paths.push_back(RoutePath(step.feedbackPath));
  }
  {
    std::lock_guard lock(state_->mutex);
    state_->scripts[paths.front()] = {std::move(steps), 0};
    for (size_t i = 1; i < paths.size(); ++i) state_->feedbacks[paths[i]];
  }
  std::shared_ptr<State> state = state_;
  for (const std::string& path : paths) {
    routes_.Add("POST", path, [state](const GatewayRequest& request) { return state->Answer(request); });
  }
}

std::vector<ReceivedPost> GatewayProtocol::Posts() const {
  std::lock_guard lock(state_->mutex);
  return state_->posts;
}

}  // namespace gateway
