#pragma once
// The scripted answers of one outside component. Its scenario member is an object whose members are
// operation names; each holds one step or an array of steps:
//   {"DownloadUndeclaredItems": [{"polls": 2, "result": 8}, {"result": -1, "error": "10042 超时"}],
//    "GetSbjbjgList": {"result": true, "out": {"list": ["14403050000", "14403060000"]}}}
// A step: "result" (the answer: a flag or a number; absent means success), "out" (an object of the out
// values by parameter name, as JSON), "error" (the text the component keeps as its last failure) and
// "polls" (n: the first n calls of this step answer "running", 1, before the step's own answer). Steps
// are used one call each, the last repeated. An operation without steps fails: false or -1, with the
// last failure "[stand-in] <interface>.<operation> not scripted". Every call is recorded in the journal.
// Members that are not operation names (data such as "items") are read by the component itself and
// passed over here.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/scripted/call_journal.h"

namespace host {

struct ScriptStep {
  nlohmann::json result;  // null: success
  nlohmann::json out = nlohmann::json::object();
  std::string error;
  int32_t polls = 0;
  bool scripted = true;

  bool Succeeded() const;
  // The answer as a number: a number as it is, a flag 1 or 0, no result 0 (-1 when unscripted).
  int32_t Number() const;
  // The out value of that name; null when the step has none.
  const nlohmann::json& Out(const std::string& name) const;
};

class ScriptedOperations {
public:
  ScriptedOperations(std::string component, std::shared_ptr<CallJournal> journal);

  // Replaces the steps of the operations the member names; dataMembers are left to the component.
  // A member of the wrong type raises rtl::Exception naming it (memberPath.operation[index]).
  void Load(const nlohmann::json& member, const std::string& memberPath, const std::set<std::string>& dataMembers);
  void SetSteps(const std::string& operation, std::vector<ScriptStep> steps);
  // Whether the operation has steps (a component that answers by itself lets steps override it).
  bool Scripted(const std::string& operation) const;

  // Records the call and gives its step; keeps the step's error (or the "not scripted" text) as the last
  // failure.
  ScriptStep Answer(const std::string& operation, nlohmann::json arguments);
  // Records a call that the component answers itself.
  void Record(const std::string& operation, nlohmann::json arguments);

  // Shorthands over Answer.
  bool AnswerFlag(const std::string& operation, nlohmann::json arguments);
  int32_t AnswerNumber(const std::string& operation, nlohmann::json arguments);
  // The answer as a flag, with the out value of that name into a var JSON parameter (left as it is when
  // the step has none) or into an out text.
  bool AnswerJson(const std::string& operation, nlohmann::json arguments, const char* outName, nlohmann::json& value);
  bool AnswerText(const std::string& operation, nlohmann::json arguments, const char* outName, std::string& text);

  const std::string& LastError() const { return lastError_; }
  void SetLastError(std::string text) { lastError_ = std::move(text); }
  const std::string& Component() const { return component_; }
  const std::shared_ptr<CallJournal>& Journal() const { return journal_; }

private:
  struct Script {
    std::vector<ScriptStep> steps;
    size_t next = 0;
    int32_t pollsGiven = 0;
  };

  std::string component_;
  std::shared_ptr<CallJournal> journal_;
  std::map<std::string, Script> scripts_;
  std::string lastError_;
};

// Out values: the text, list or JSON of the step's out member of that name, or the empty value when the
// step has none.
void OutText(const ScriptStep& step, const std::string& name, std::string& text);
void OutJson(const ScriptStep& step, const std::string& name, nlohmann::json& value);
void OutCodes(const ScriptStep& step, const std::string& name, std::vector<std::string>& codes);
// For var parameters: changed only when the step has the value.
void UpdateJson(const ScriptStep& step, const std::string& name, nlohmann::json& value);

}  // namespace host
