#include "gateway/gateway_protocol.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "gateway/gateway_reply_coding.h"
#include "gateway/post_body.h"
#include "rtl/clock.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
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
  nlohmann::json body = rtl::ParseJsonOrDiscarded(plainBody);
  if (!body.is_object() || !body.contains("yblsh")) return "";
  return rtl::JsonValueText(body["yblsh"]);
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

// The steps of one "when" of a URL, answered in turn apart from the URL's other steps.
struct ChosenSteps {
  std::map<std::string, std::string> when;
  StepList list;
};

// Moves the steps with a "when" out of steps, grouped by their condition in the order of first sight.
std::vector<ChosenSteps> TakeChosenSteps(std::vector<ScriptStep>& steps) {
  std::vector<ChosenSteps> chosen;
  std::vector<ScriptStep> others;
  for (ScriptStep& step : steps) {
    if (step.when.empty()) {
      others.push_back(std::move(step));
      continue;
    }
    auto group = std::find_if(chosen.begin(), chosen.end(), [&](const ChosenSteps& c) { return c.when == step.when; });
    if (group == chosen.end()) group = chosen.insert(chosen.end(), ChosenSteps{step.when, {}});
    group->list.steps.push_back(std::move(step));
  }
  steps = std::move(others);
  return chosen;
}

// Every member of when is in the body with its text (a member that is no text as its JSON text).
bool Meets(const std::map<std::string, std::string>& when, const nlohmann::json& body) {
  if (!body.is_object()) return false;
  return std::all_of(when.begin(), when.end(), [&](const auto& member) {
    auto found = body.find(member.first);
    if (found == body.end()) return false;
    return rtl::JsonValueText(*found) == member.second;
  });
}

const ScriptStep& NextStep(StepList& list) { return list.steps[std::min(list.next++, list.steps.size() - 1)]; }

}  // namespace

struct GatewayProtocol::State {
  mutable std::mutex mutex;
  GatewayApplications applications;
  std::string token;
  std::map<std::string, StepList> scripts;
  std::map<std::string, FeedbackQueue> feedbacks;
  std::vector<ReceivedPost> posts;
  std::map<std::string, std::vector<ChosenSteps>> chosen;  // by task path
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
    const ScriptStep* step = ChosenStep(request.path, plainBody);
    if (step == nullptr) {
      StepList& list = scripts.at(request.path);
      step = &list.steps[std::min(list.next++, list.steps.size() - 1)];
    }
    return StepReply(request.path, MadeFor(*step, plainBody), SerialOf(plainBody), key);
  }

  // The step with the answer its maker makes from this post's body; late answers keep it so.
  static ScriptStep MadeFor(const ScriptStep& scripted, const std::string& plainBody) {
    ScriptStep step = scripted;
    if (step.makeAnswer) step.answer = step.makeAnswer(plainBody, scripted.answer);
    return step;
  }

  // The next step of the first condition of the path that the body meets; null when it meets none.
  const ScriptStep* ChosenStep(const std::string& path, const std::string& plainBody) {
    auto groups = chosen.find(path);
    if (groups == chosen.end() || groups->second.empty()) return nullptr;
    const nlohmann::json body = PostBodyJson(plainBody);
    for (ChosenSteps& group : groups->second) {
      if (Meets(group.when, body)) return &NextStep(group.list);
    }
    return nullptr;
  }

  // The step's reply, or "10042" with its answer promised to the feedback URL or to the send's fetches.
  GatewayReply StepReply(const std::string& path, const ScriptStep& step, const std::string& serial,
                         const AesKey128& key) {
    if (step.sendAndFetch) return CodedReply(AcceptSend(path, step, serial), key);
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
  std::vector<ChosenSteps> chosen = TakeChosenSteps(steps);
  if (steps.empty()) steps.push_back(ScriptStep{});
  std::vector<std::string> paths{RoutePath(taskUrl)};
  for (const ScriptStep& step : steps) {
    if (!step.feedbackPath.empty()) paths.push_back(RoutePath(step.feedbackPath));
  }
  for (const ChosenSteps& group : chosen) {
    for (const ScriptStep& step : group.list.steps) {
      if (!step.feedbackPath.empty()) paths.push_back(RoutePath(step.feedbackPath));
    }
  }
  {
    std::lock_guard lock(state_->mutex);
    state_->scripts[paths.front()] = {std::move(steps), 0};
    state_->chosen[paths.front()] = std::move(chosen);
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
