/*
 * Turns a scenario file into checked values. LoadScenario has the file's layers composed into one
 * text, ParseScenario reads that text member by member, and ApplyCompany lays the company over a
 * configuration when the caller asks for it. The first wrong member ends the parsing with an
 * exception, so a caller gets a whole Scenario or none. The source string is passed down only to
 * name the scenario in those messages.
 */
#include "scenario.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "scenario_layers.h"

namespace m7host {

namespace {

using nlohmann::json;

// A missing member gives nullopt, which ApplyCompany skips; an empty text is a value and
// overwrites the setting. A JSON null is no text and throws.
std::optional<std::string> OptionalText(const json& object, const char* name, const std::string& source) {
  auto member = object.find(name);
  if (member == object.end()) return std::nullopt;
  if (!member->is_string()) throw rtl::Exception(source + ": company." + name + " is not a text");
  return member->get<std::string>();
}

int32_t AnswerOf(const json& value, const std::string& source) {
  if (value.is_number_integer()) {
    int64_t number = value.get<int64_t>();
    // Checked before narrowing: 4294967297 would otherwise become 1, the answer for yes. It falls
    // through to the exception, as does 3.0, which JSON reads as a float.
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
  }
  if (value.is_string()) {
    if (auto answer = AnswerForWord(value.get<std::string>())) return *answer;
  }
  throw rtl::Exception(source + ": unknown answer " + value.dump());
}

}  // namespace

std::optional<int32_t> AnswerForWord(const std::string& word) {
  const std::pair<const char*, int32_t> words[] = {{"yes", 1}, {"no", 2}, {"cancel", 3}};
  for (const auto& [name, answer] : words) {
    if (rtl::SameText(word, name)) return answer;
  }
  return std::nullopt;
}

void Scenario::ApplyCompany(host::HostConfig& config) const {
  if (company.djxh) config.djxh = *company.djxh;
  if (company.nsrsbh) config.nsrsbh = *company.nsrsbh;
  if (company.nsrmc) config.nsrmc = *company.nsrmc;
  if (company.areaCode) config.areaCode = *company.areaCode;
}

Scenario ParseScenario(const std::string& text, const std::string& source) {
  json root = rtl::ParseJsonOrDiscarded(text);
  if (root.is_discarded() || !root.is_object()) throw rtl::Exception(source + ": not a JSON object");
  Scenario scenario;
  scenario.text = text;
  if (auto company = root.find("company"); company != root.end()) {
    if (!company->is_object()) throw rtl::Exception(source + ": company is not an object");
    // Filled by position, so the order must stay that of ScenarioCompany's fields; they share one
    // type, and a swap would still compile.
    scenario.company = {OptionalText(*company, "djxh", source), OptionalText(*company, "nsrsbh", source),
                        OptionalText(*company, "nsrmc", source), OptionalText(*company, "areaCode", source)};
  }
  if (auto answers = root.find("answers"); answers != root.end()) {
    if (!answers->is_array()) throw rtl::Exception(source + ": answers is not a list");
    for (const json& answer : *answers) scenario.answers.push_back(AnswerOf(answer, source));
  }
  if (auto settings = root.find("settings"); settings != root.end()) {
    if (!settings->is_object()) throw rtl::Exception(source + ": settings is not an object");
    // The JSON object iterates by sorted key, so the settings come out in that order and not as
    // the file lists them.
    for (const auto& [section, keys] : settings->items()) {
      if (!keys.is_object()) throw rtl::Exception(source + ": settings." + section + " is not an object");
      for (const auto& [key, value] : keys.items()) {
        if (!value.is_string()) throw rtl::Exception(source + ": settings." + section + "." + key + " is not a text");
        scenario.settings.push_back({section, key, value.get<std::string>()});
      }
    }
  }
  return scenario;
}

Scenario LoadScenario(const std::string& path) {
  // Opened only to tell a missing file, an EFileError, from a fault met while composing, which
  // goes on below as a plain rtl::Exception with the same message.
  if (!std::ifstream(path, std::ios::binary)) throw rtl::EFileError("Scenario file not found: " + path);
  std::string text;
  try {
    text = m7scenario::ComposedScenarioText(path);
  } catch (const std::exception& failure) {
    throw rtl::Exception(failure.what());
  }
  return ParseScenario(text, path);
}

}  // namespace m7host
