/*
 * Turns the scenario's notice records into entities and hands them to the notice service in one
 * call; the records are all read before the service is looked up, so a malformed entry throws with
 * nothing stored.
 */
#include "scenario_notices.h"

#include <nlohmann/json.hpp>

#include "common/intf/tzgg_intf.h"
#include "plugin_service.h"
#include "rtl/exception.h"

namespace m7host {

namespace {

common::TTzggEntity NoticeOf(const nlohmann::json& record) {
  if (!record.is_object()) throw rtl::Exception("notices: an entry is no object");
  common::TTzggEntity notice;
  // A missing member takes the default given here, but one of the wrong type, such as "djs": "3",
  // throws the JSON library's own type error and not an rtl::Exception.
  notice.xxId = record.value("xxId", "");
  notice.bt = record.value("bt", "");
  notice.lx = record.value("lx", "");
  notice.nr = record.value("nr", "");
  notice.yxqq = record.value("yxqq", "");
  notice.yxqz = record.value("yxqz", "");
  notice.fbgxsj = record.value("fbgxsj", "");
  notice.djs = record.value("djs", 0);
  notice.sftc = record.value("sftc", 0);
  notice.sfyd = record.value("sfyd", 0);
  return notice;
}

}  // namespace

bool StoreScenarioNotices(host::HostApplication& application, const nlohmann::json& scenario, std::string& why) {
  auto member = scenario.find("notices");
  if (member == scenario.end()) return true;
  if (!member->is_array()) throw rtl::Exception("notices is not an array");
  common::TTzggEntities notices;
  for (const nlohmann::json& record : *member) notices.push_back(NoticeOf(record));
  auto service = PluginService<common::ITzggService>(application.Runtime().Library());
  if (service == nullptr) {
    why = "no notice service";
    return false;
  }
  // An empty list still reaches the service, and its answer and reason are passed on unchanged.
  return service->addOrUpdateData(notices, why);
}

}  // namespace m7host
