#pragma once
// Demo scenario data for the host program (--scenario FILE), a JSON object:
//
//   {
//     "company": {"djxh": "10114403000046211548", "nsrsbh": "91440300MA5FXK7Q2B",
//                 "nsrmc": "深圳市南山区云帆科技有限公司", "areaCode": "4403"},
//     "answers": ["yes", "no", 3],
//     "settings": {"sys": {"aqtx": ""}}
//   }
//
// "company" (optional) becomes the current company in place of the one of host.ini; members left out
// keep their settings. "answers" (optional) are queued in the UI service in order, each a word ("yes",
// "no", "cancel") or a number (1 yes, 2 no, 3 cancel, or a button's number). Other members belong to other
// parts of the demo and are ignored here. "settings" (optional) are values written, before anything runs,
// into the settings file of the running application (section, key, text value). "startSubApplication"
// (optional, false) has the host start the sub-application through the portal plug-in once a company is
// current ("currentCompany", or the one start-up makes current). A file may build on others ("extends",
// scenario_layers.h). resources/scenarios/demo.json is the demo's scenario.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host_config.h"

namespace m7host {

struct ScenarioCompany {
  std::optional<std::string> djxh;
  std::optional<std::string> nsrsbh;
  std::optional<std::string> nsrmc;
  std::optional<std::string> areaCode;
};

struct Scenario {
  ScenarioCompany company;
  std::vector<int32_t> answers;
  std::string text;  // the whole scenario, for the outside managers that read their own members
  struct Setting {
    std::string section, key, value;
  };
  std::vector<Setting> settings;

  // Makes the scenario's company the settings' current one.
  void ApplyCompany(host::HostConfig& config) const;
};

// rtl::EFileError when the file cannot be read; rtl::Exception naming the file and the fault when it is
// no JSON object or a member has the wrong type or an unknown answer.
Scenario LoadScenario(const std::string& path);
Scenario ParseScenario(const std::string& text, const std::string& source);

// The UI service's answer for "yes", "no" or "cancel" (any case); nullopt for another word.
std::optional<int32_t> AnswerForWord(const std::string& word);

}  // namespace m7host
