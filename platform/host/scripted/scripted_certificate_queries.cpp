/*
 * Plays the question-and-answer side of three query interfaces from scripted steps. The payment
 * queries run in two calls: a Start operation yields a serial, and the matching Fetch takes that
 * serial and returns a number, with records once it is 0. The employee look-ups answer in one call
 * and report their error text through an out parameter. Each class owns its script, which Load
 * fills with that class's operation names.
 */
#include "host/scripted/scripted_certificate_queries.h"

#include <initializer_list>

#include "host/text_contains.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace host {

namespace {

// Loads only the operations of this side interface from the component's member, whose other members
// belong to the component itself.
void LoadOwnOperations(ScriptedOperations& script, const nlohmann::json& member, const std::string& memberPath,
                       std::initializer_list<const char*> operations) {
  // A member that is no object is passed over silently, and the script stays as it was.
  if (!member.is_object()) return;
  nlohmann::json own = nlohmann::json::object();
  // Copies the listed operations that are present. A new operation of an interface must be added
  // to its class's list in Load, or its script never gets here.
  for (const char* operation : operations) {
    if (auto found = member.find(operation); found != member.end()) own[operation] = *found;
  }
  script.Load(own, memberPath, {});
}

// A fetch: the step's number, with the records when it says finished.
int32_t Fetch(ScriptedOperations& script, const std::string& operation, const std::string& serial,
              nlohmann::json& records) {
  // Asks for one step per fetch, so the number and the records come from the same step. The serial
  // is passed along as an argument and not compared here with the one Start gave.
  const ScriptStep step = script.Answer(operation, {serial});
  const int32_t answer = step.Number();
  // Any other number returns with the caller's records untouched. With 0, missing records become
  // an empty array, a list is copied, and an object such as {"a": 1} raises the exception.
  if (answer == 0) {
    // A scenario whose records are no list is a mistake of the scenario, not an empty answer.
    const nlohmann::json& scripted = step.Out("records");
    if (!scripted.is_null() && !scripted.is_array()) {
      throw rtl::Exception("Scenario member \"" + operation + ".out.records\" must be an array");
    }
    records = scripted.is_array() ? scripted : nlohmann::json::array();
  }
  return answer;
}

}  // namespace

void ScriptedPaymentRecordQuery::Load(const nlohmann::json& member, const std::string& memberPath) {
  LoadOwnOperations(script_, member, memberPath,
                    {"StartJfjlQuery", "FetchJfjlResult", "StartLsJfjlQuery", "FetchLsJfjlResult"});
}

bool ScriptedPaymentRecordQuery::StartJfjlQuery(const std::string& personId, const std::string& fkssqq,
                                                const std::string& fkssqz, std::string& serial) {
  return script_.AnswerText("StartJfjlQuery", {personId, fkssqq, fkssqz}, "serial", serial);
}

int32_t ScriptedPaymentRecordQuery::FetchJfjlResult(const std::string& serial, nlohmann::json& records) {
  return Fetch(script_, "FetchJfjlResult", serial, records);
}

// The same two-call pattern as StartJfjlQuery under its own operation names, so a scenario can
// script the two queries differently.
bool ScriptedPaymentRecordQuery::StartLsJfjlQuery(const std::string& personId, const std::string& first,
                                                  const std::string& last, std::string& serial) {
  return script_.AnswerText("StartLsJfjlQuery", {personId, first, last}, "serial", serial);
}

int32_t ScriptedPaymentRecordQuery::FetchLsJfjlResult(const std::string& serial, nlohmann::json& records) {
  return Fetch(script_, "FetchLsJfjlResult", serial, records);
}

void ScriptedEmployeeInsuredLookup::Load(const nlohmann::json& member, const std::string& memberPath) {
  LoadOwnOperations(script_, member, memberPath, {"QueryYgcbxx", "QueryYgDjxx"});
}

bool ScriptedEmployeeInsuredLookup::QueryYgcbxx(const std::string& djxh, const std::string& zjhm, const std::string& xm,
                                                nlohmann::json& persons, std::string& error) {
  const ScriptStep step = script_.Answer("QueryYgcbxx", {djxh, zjhm, xm});
  // Emptied before the outcome is known, so a failed query leaves no persons from an earlier call.
  persons = nlohmann::json::array();
  if (!step.Succeeded()) {
    error = script_.LastError();
    return false;
  }
  // The stand-in narrows the scripted persons as the service would: a name search also matches the
  // name's pinyin initials ("xmpy"), in either letter case.
  for (const auto& person : step.Out("persons")) {
    // A given zjhm decides alone and xm is then ignored. Otherwise xm may match the name or the
    // initials: "zs" finds a person whose "xmpy" is "ZS". The test for an empty xm keeps it from
    // being compared with the initials.
    const bool found = zjhm.empty() ? ContainsText(person.value("xm", ""), xm) ||
                                          (!xm.empty() && ContainsText(rtl::LowerCase(person.value("xmpy", "")),
                                                                   rtl::LowerCase(xm)))
                                    : ContainsText(person.value("zjhm", ""), zjhm);
    if (found) persons.push_back(person);
  }
  return true;
}

bool ScriptedEmployeeInsuredLookup::QueryYgDjxx(const std::string& djxh, nlohmann::json& person, std::string& error) {
  // The person goes in as an argument before the merge, in the state the caller passed it.
  const ScriptStep step = script_.Answer("QueryYgDjxx", {djxh, person});
  if (!step.Succeeded()) {
    error = script_.LastError();
    return false;
  }
  const nlohmann::json& answer = step.Out("person");
  // Overwrites members of the same name and keeps the rest: {"a": 1, "b": 2} updated with {"b": 3}
  // gives {"a": 1, "b": 3}. Without a scripted object the person stays unchanged and the call
  // still succeeds.
  if (answer.is_object()) person.update(answer);
  return true;
}

void ScriptedCompanyPaymentRecordQuery::Load(const nlohmann::json& member, const std::string& memberPath) {
  LoadOwnOperations(script_, member, memberPath, {"StartDwJfjlQuery", "FetchDwJfjlResult"});
}

bool ScriptedCompanyPaymentRecordQuery::StartDwJfjlQuery(const std::string& fkssqq, const std::string& fkssqz,
                                                         const std::string& jfrqq, const std::string& jfrqz,
                                                         const std::string& history, const nlohmann::json& kinds,
                                                         std::string& serial) {
  // The kinds go in as one nested JSON value, in sixth place after the five texts.
  return script_.AnswerText("StartDwJfjlQuery", {fkssqq, fkssqz, jfrqq, jfrqz, history, kinds}, "serial", serial);
}

int32_t ScriptedCompanyPaymentRecordQuery::FetchDwJfjlResult(const std::string& serial, nlohmann::json& records) {
  return Fetch(script_, "FetchDwJfjlResult", serial, records);
}

}  // namespace host
