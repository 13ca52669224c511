/*
 * Gives out prepared answers by operation name, each operation having its own steps and a cursor
 * that moves on with use. Load checks and stores the steps; Answer then records the call, works
 * off the step's running polls, hands out the step and keeps its error as the last failure. The
 * shorthands and the Out functions only read the step they get, so the rules of a script are
 * settled in ParseStep and Answer.
 */
#include "host/scripted/scripted_operations.h"

#include <limits>

#include "host/scripted/scenario_member.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr int32_t kRunning = 1;
constexpr char kStandInGap[] = "[stand-in] ";

ScriptStep ParseStep(const nlohmann::json& value, const std::string& path) {
  RequireObject(value, path);
  ScriptStep step;
  if (auto result = value.find("result"); result != value.end()) {
    // An explicit null passes and means success, as leaving the member out does; a text is
    // refused.
    if (!result->is_boolean() && !result->is_number() && !result->is_null()) {
      throw rtl::Exception("Scenario member \"" + path + ".result\" must be a flag or a number");
    }
    step.result = *result;
  }
  if (auto out = value.find("out"); out != value.end()) {
    RequireObject(*out, path + ".out");
    step.out = *out;
  }
  if (auto error = value.find("error"); error != value.end()) {
    if (!error->is_string()) throw rtl::Exception("Scenario member \"" + path + ".error\" must be a text");
    step.error = error->get<std::string>();
  }
  if (auto polls = value.find("polls"); polls != value.end()) {
    // The range is checked in 64 bits before narrowing. A value written as 2.0 is refused too,
    // since the parser holds it as a floating-point number.
    if (!polls->is_number_integer() || polls->get<int64_t>() < 0 ||
        polls->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      throw rtl::Exception("Scenario member \"" + path + ".polls\" must be a count");
    }
    step.polls = polls->get<int32_t>();
  }
  return step;
}

// Carries no error and no out values, so a running poll leaves the last failure and the caller's
// var JSON alone.
ScriptStep RunningStep() {
  ScriptStep step;
  step.result = kRunning;
  return step;
}

const nlohmann::json& NullJson() {
  static const nlohmann::json none;
  return none;
}

}  // namespace

bool ScriptStep::Succeeded() const {
  if (!scripted) return false;
  if (result.is_boolean()) return result.get<bool>();
  // Any number but 0 is a success here, even -1, so a negative result says failure only to callers
  // of Number.
  if (result.is_number()) return result.get<double>() != 0;
  return true;
}

// A number outside the 32-bit range answers 0, as no result does.
int32_t ScriptStep::Number() const {
  if (!scripted) return -1;
  if (result.is_boolean()) return result.get<bool>() ? 1 : 0;
  if (!result.is_number()) return 0;
  double value = result.get<double>();
  // Checked before the cast because converting a double that doesn't fit is undefined. A fraction
  // is cut off: 8.9 gives 8.
  bool fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
  return fits ? static_cast<int32_t>(value) : 0;
}

const nlohmann::json& ScriptStep::Out(const std::string& name) const {
  auto found = out.find(name);
  return found != out.end() ? *found : NullJson();
}

ScriptedOperations::ScriptedOperations(std::string component, std::shared_ptr<CallJournal> journal)
    : component_(std::move(component)), journal_(std::move(journal)) {}

void ScriptedOperations::Load(const nlohmann::json& member, const std::string& memberPath,
                              const std::set<std::string>& dataMembers) {
  RequireObject(member, memberPath);
  for (const auto& [operation, value] : member.items()) {
    if (dataMembers.count(operation) != 0) continue;
    const std::string path = memberPath + "." + operation;
    std::vector<ScriptStep> steps;
    if (value.is_array()) {
      for (size_t index = 0; index < value.size(); ++index) {
        steps.push_back(ParseStep(value[index], path + "[" + std::to_string(index) + "]"));
      }
    } else {
      steps.push_back(ParseStep(value, path));
    }
    // An operation's old steps go only after all its new ones have parsed, though operations
    // handled before a bad member are already replaced. An empty array leaves the operation
    // unscripted.
    SetSteps(operation, std::move(steps));
  }
}

void ScriptedOperations::SetSteps(const std::string& operation, std::vector<ScriptStep> steps) {
  // A fresh Script also puts the cursor and the poll count back to zero.
  scripts_[operation] = Script{std::move(steps)};
}

bool ScriptedOperations::Scripted(const std::string& operation) const {
  auto found = scripts_.find(operation);
  return found != scripts_.end() && !found->second.steps.empty();
}

void ScriptedOperations::Record(const std::string& operation, nlohmann::json arguments) {
  if (journal_) journal_->Record(RecordedCall{component_, operation, std::move(arguments)});
}

ScriptStep ScriptedOperations::Answer(const std::string& operation, nlohmann::json arguments) {
  Record(operation, std::move(arguments));
  auto found = scripts_.find(operation);
  if (found == scripts_.end() || found->second.steps.empty()) {
    ScriptStep failed;
    failed.scripted = false;
    // Marked as the stand-in's own: a view shows the text as it shows a failure of the real component.
    failed.error = kStandInGap + component_ + "." + operation + " not scripted";
    lastError_ = failed.error;
    return failed;
  }
  Script& script = found->second;
  // The index can't run past the end, because it moves only when another step follows.
  ScriptStep& step = script.steps[script.next];
  // With polls 2 and result 8, the first two calls give 1 and the third gives 8. The last step's
  // poll count isn't reset, so its later calls give 8 at once.
  if (script.pollsGiven < step.polls) {
    ++script.pollsGiven;
    return RunningStep();
  }
  // A step is used once, except the last, which answers every later call too.
  const bool repeated = script.next + 1 == script.steps.size();
  // A step that won't be used again is moved out; the last must be copied, or the next call would
  // find it emptied.
  ScriptStep answer = repeated ? step : std::move(step);
  if (!repeated) {
    ++script.next;
    script.pollsGiven = 0;
  }
  // A step without an error leaves the earlier failure text in place.
  if (!answer.error.empty()) lastError_ = answer.error;
  return answer;
}

bool ScriptedOperations::AnswerFlag(const std::string& operation, nlohmann::json arguments) {
  return Answer(operation, std::move(arguments)).Succeeded();
}

int32_t ScriptedOperations::AnswerNumber(const std::string& operation, nlohmann::json arguments) {
  return Answer(operation, std::move(arguments)).Number();
}

// The answer is the caller's own copy: its value is moved on, not copied again.
bool ScriptedOperations::AnswerJson(const std::string& operation, nlohmann::json arguments, const char* outName,
                                    nlohmann::json& value) {
  ScriptStep step = Answer(operation, std::move(arguments));
  auto found = step.out.find(outName);
  if (found != step.out.end() && !found->is_null()) value = std::move(*found);
  return step.Succeeded();
}

bool ScriptedOperations::AnswerText(const std::string& operation, nlohmann::json arguments, const char* outName,
                                    std::string& text) {
  ScriptStep step = Answer(operation, std::move(arguments));
  // Unlike AnswerJson, this empties the caller's text when the step has no such value.
  OutText(step, outName, text);
  return step.Succeeded();
}

void OutText(const ScriptStep& step, const std::string& name, std::string& text) {
  const nlohmann::json& value = step.Out(name);
  text = value.is_null() ? std::string() : rtl::JsonValueText(value);
}

void OutJson(const ScriptStep& step, const std::string& name, nlohmann::json& value) { value = step.Out(name); }

void OutCodes(const ScriptStep& step, const std::string& name, std::vector<std::string>& codes) {
  codes.clear();
  const nlohmann::json& value = step.Out(name);
  // The codes are already cleared, so a value that isn't an array gives an empty list.
  if (!value.is_array()) return;
  for (const auto& code : value) codes.push_back(rtl::JsonValueText(code));
}

void UpdateJson(const ScriptStep& step, const std::string& name, nlohmann::json& value) {
  const nlohmann::json& scripted = step.Out(name);
  if (!scripted.is_null()) value = scripted;
}

}  // namespace host
