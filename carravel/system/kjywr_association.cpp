// Association registration at the gateway: the unit insurance registrations not yet associated
// (task "0122", by company or as a batch by unit numbers), the submission of applications ("0123", a
// batch) and their approval results ("0124").
#include <exception>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <nlohmann/json.hpp>

#include "carravel/system/application_materials.h"
#include "carravel/system/kjywr_batch.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/tax_ml.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kNetworkFault[] = "网络通讯异常";
constexpr char kParseFault[] = "反馈报文解析异常：";

constexpr const char* kUnitMembers[] = {"shxyDm", "zzjgDm", "dwMc",   "djxh", "sbywxtbm", "dwbh",     "pplx",    "xzqhDm",
                                        "xzqhMc", "lxrxm",  "lxdh",   "lxdz", "yzbm",     "tsdwlbDm", "tsdwlbMc"};
constexpr const char* kInsuranceMembers[] = {"sbjbjgDm", "sbjbjgMc", "xzlxDm", "tcqbm", "dwcbrq", "dwcbjfztDm"};
constexpr const char* kOptionalInsuranceMembers[] = {"xzlxMc", "tcqMc"};

// The child element of the name; rtl::Exception with the text given (or "未找到节点" + name) when
// there is none.
pugi::xml_node RequiredChild(const pugi::xml_node& parent, const char* name, const std::string& missing = "") {
  pugi::xml_node child = parent.child(name);
  if (!child) throw rtl::Exception(missing.empty() ? std::string("未找到节点") + name : missing);
  return child;
}

std::string RequiredText(const pugi::xml_node& parent, const char* name) {
  return RequiredChild(parent, name).text().get();
}

// The first child that is an element.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() == pugi::node_element) return child;
  }
  return {};
}

// The numbers of the list with their blanks trimmed, empty ones left out, each with its index.
std::vector<std::pair<int32_t, std::string>> Numbers(const std::vector<std::string>& list) {
  std::vector<std::pair<int32_t, std::string>> numbers;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string number = rtl::Trim(list[i]);
    if (!number.empty()) numbers.emplace_back(static_cast<int32_t>(i), std::move(number));
  }
  return numbers;
}

nlohmann::json Refused(const std::string& reason) { return {{"isOK", false}, {"Err", reason}}; }

// The flat unit-and-agency rows of a "0122" reply; in unit-number mode only the units of that number.
nlohmann::json UnitRows(const pugi::xml_node& units, const std::string* unitNumber) {
  nlohmann::json rows = nlohmann::json::array();
  for (const pugi::xml_node& unit : units.children()) {
    if (unit.type() != pugi::node_element) continue;
    if (unitNumber != nullptr && RequiredText(unit, "dwbh") != *unitNumber) continue;
    nlohmann::json members = nlohmann::json::object();
    for (const char* name : kUnitMembers) members[name] = RequiredText(unit, name);
    const pugi::xml_node insurances = RequiredChild(unit, "dwCbxxList", "缺少dwCbxxList");
    for (const pugi::xml_node& insurance : insurances.children()) {
      if (insurance.type() != pugi::node_element) continue;
      nlohmann::json row = members;
      for (const char* name : kInsuranceMembers) row[name] = RequiredText(insurance, name);
      for (const char* name : kOptionalInsuranceMembers) row[name] = insurance.child(name).text().get();
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// Reads a "0122" reply into result[key]; see the association registration rules.
bool ReadUnregisteredUnits(const std::string& data, const std::string& key, bool unitMode, nlohmann::json& result,
                           std::string& error) {
  try {
    TaxMlReply reply(data);
    const pugi::xml_node root = reply.Root();
    const std::string code = RequiredChild(root, "code", "缺少Code").text().get();
    if (code != "00000") {
      error = "[" + code + "]" + reply.Node("message").text().get();
      result[key] = Refused(error);
      return code == "2C006";
    }
    const pugi::xml_node units = RequiredChild(root, "dwJcxxList", "缺少dwJcxxList");
    nlohmann::json rows = UnitRows(units, unitMode ? &key : nullptr);
    bool matched = !unitMode;
    if (unitMode) {
      for (const pugi::xml_node& unit : units.children()) matched = matched || unit.child("dwbh").text().get() == key;
    }
    result[key] = matched ? nlohmann::json{{"isOK", true}, {"Data", std::move(rows)}}
                          : Refused("获取单位信息失败,未查询到此单位编号!");
    return true;
  } catch (const std::exception& e) {
    error = kParseFault + std::string(e.what());
    result[key] = Refused(error);
  }
  return false;
}

std::string ApplicationKey(const nlohmann::json& application) {
  return rtl::Trim(rtl::JsonMemberText(application, "dwbh")) + "_" + rtl::JsonMemberText(application, "sbjbjg");
}

// Marks the application refused for the reason.
void FailApplication(nlohmann::json& application, const std::string& reason) {
  application["tjzt"] = 2;
  application["sbyy"] = reason;
}

// Reads a "0123" reply for its application; true once the reply's code was read.
bool ReadSubmission(const std::string& data, nlohmann::json& application, nlohmann::json& result) {
  nlohmann::json entry = {{"isOK", false}};
  application["spyj"] = "";
  application["spzt"] = 0;
  FailApplication(application, "网络异常");
  application["tjsj"] = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  if (rtl::JsonMemberText(application, "DataState") == "0") application["DataState"] = 2;
  bool codeRead = false;
  try {
    TaxMlReply reply(data);
    const pugi::xml_node root = reply.Root();
    const std::string code = RequiredChild(root, "code", "缺少Code").text().get();
    codeRead = true;
    if (code == "00000") {
      const pugi::xml_node first = FirstElement(RequiredChild(root, "cbxxList", "缺少cbxxList"));
      const std::string unitCode = RequiredText(first, "code");
      const std::string message = RequiredText(first, "message");
      if (unitCode == "00000") {
        const std::string sqdh = first.child("sqdh").text().get();
        entry["isOK"] = true;
        entry["sqdh"] = sqdh;
        application["tjzt"] = 1;
        application["sbyy"] = "";
        application["sqdh"] = sqdh;
      } else {
        entry["Err"] = "[" + unitCode + "]" + message;
        FailApplication(application, entry["Err"]);
      }
    } else {
      entry["Err"] = "[" + code + "]" + reply.Node("message").text().get();
      FailApplication(application, entry["Err"]);
    }
  } catch (const std::exception& e) {
    entry["isOK"] = false;
    entry["Err"] = kParseFault + std::string(e.what());
    FailApplication(application, entry["Err"]);
  }
  result[ApplicationKey(application)] = entry;
  return codeRead;
}

// The message of one application; rtl::Exception when a material cannot be sent.
std::string SubmissionMessage(const std::string& sqrmc, const std::string& sqrsjhm, const std::string& djxh,
                              const nlohmann::json& application) {
  auto member = [&](const char* name) { return rtl::JsonMemberText(application, name); };
  std::vector<std::string> lines = {TaxMlOpening("0123"),
                                    TaxMlElement("djxh", djxh),
                                    TaxMlWireElement("sqrxm", sqrmc),
                                    TaxMlWireElement("sqrsjhm", sqrsjhm),
                                    "<cbxxList>",
                                    "<cbxxSqDTO> ",
                                    "  " + TaxMlElement("sbywxtbm", member("sbywxtbm")),
                                    "  " + TaxMlElement("dwbh", member("dwbh")) + " ",
                                    "  " + TaxMlElement("sbjbjgDm", member("sbjbjg")) + " ",
                                    " <sqzlList> "};
  for (const auto& [folder, list] : {std::pair{"picPath1", "gldjsqb"}, {"picPath2", "yyzz"}, {"picPath3", "shbxdj"}}) {
    AppendMaterialLines(member(folder), member(list), lines);
  }
  lines.insert(lines.end(), {"  </sqzlList> ", " </cbxxSqDTO> ", "</cbxxList></taxML>"});
  return TaxMlData(lines);
}

}  // namespace

bool TKjywrServiceImpl::synDwwglcbxxCx(const std::string& djxh, const std::vector<std::string>& dwbhList,
                                       nlohmann::json& result, std::string& error) {
  KjywrTraced traced("synDwwglcbxxCx");
  if (!result.is_object()) result = nlohmann::json::object();
  if (!djxh.empty()) {
    result[djxh] = Refused(kNetworkFault);
    rtl::ComPtr<common::TRequest> request =
        CallKjywrTask("0122", TaxMlData({TaxMlOpening("0122"), TaxMlElement("djxh", djxh), "</taxML>"}), error);
    return request != nullptr && ReadUnregisteredUnits(request->GetReplyData(), djxh, false, result, error);
  }
  const auto numbers = Numbers(dwbhList);
  KjywrBatch batch;
  for (const auto& [index, number] : numbers) {
    result[number] = Refused(kNetworkFault);
    const std::string data = TaxMlData({TaxMlOpening("0122"), TaxMlElement("dwbh", number), "</taxML>"});
    if (!batch.Add(*NewKjywrTaskRequest("0122", data), index)) {
      error = "获取未关联参保信息失败";
      return false;
    }
  }
  while (rtl::ComPtr<common::TRequest> answered = batch.Next()) {
    const int32_t tag = answered->GetTag();
    if (tag < 0 || static_cast<size_t>(tag) >= dwbhList.size()) continue;
    std::string ignored;
    ReadUnregisteredUnits(answered->GetReplyData(), rtl::Trim(dwbhList[static_cast<size_t>(tag)]), true, result,
                          ignored);
  }
  return true;
}

bool TKjywrServiceImpl::synDwgldjsqtj(const std::string& sqrmc, const std::string& sqrsjhm, const std::string& djxh,
                                      nlohmann::json& applications, nlohmann::json& result, std::string& error) {
  KjywrTraced traced("synDwgldjsqtj");
  result = nlohmann::json::object();
  if (!applications.is_array()) return false;
  try {
    KjywrBatch batch;
    for (size_t i = 0; i < applications.size(); ++i) {
      nlohmann::json& application = applications[i];
      if (rtl::JsonMemberText(application, "DataState") == "3") continue;
      const std::string key = ApplicationKey(application);
      result[key] = Refused(kNetworkFault);
      FailApplication(application, kNetworkFault);
      std::string data;
      try {
        data = SubmissionMessage(sqrmc, sqrsjhm, djxh, application);
      } catch (const rtl::Exception& e) {
        result[key]["Err"] = std::string("提交失败：") + e.what();
        application["sbyy"] = result[key]["Err"];
        continue;
      }
      if (!batch.Add(*NewKjywrTaskRequest("0123", data), static_cast<int32_t>(i))) {
        error = "提交关联参保信息失败!";
        return false;
      }
    }
    bool anyRead = false;
    while (rtl::ComPtr<common::TRequest> answered = batch.Next()) {
      const int32_t tag = answered->GetTag();
      if (tag < 0 || static_cast<size_t>(tag) >= applications.size()) continue;
      anyRead = ReadSubmission(answered->GetReplyData(), applications[static_cast<size_t>(tag)], result) || anyRead;
    }
    return anyRead;
  } catch (const std::exception& e) {
    error = std::string("提交关联申请失败：") + e.what();
  }
  return false;
}

bool TKjywrServiceImpl::synDwgldjspjgCx(const std::vector<std::string>& sqdhList, nlohmann::json& result,
                                        std::string& error) {
  KjywrTraced traced("synDwgldjspjgCx");
  result = nlohmann::json::object();
  std::vector<std::string> lines = {TaxMlOpening("0124"), "<sqdhList>"};
  for (const auto& [index, number] : Numbers(sqdhList)) lines.push_back(TaxMlElement("sqdh", number));
  lines.push_back("</sqdhList></taxML>");
  rtl::ComPtr<common::TRequest> request = CallKjywrTask("0124", TaxMlData(lines), error);
  if (request == nullptr) return false;
  bool codeRead = false;
  try {
    TaxMlReply reply(request->GetReplyData());
    const pugi::xml_node root = reply.Root();
    const std::string code = RequiredChild(root, "code", "缺少Code").text().get();
    codeRead = true;
    if (code != "00000") {
      error = "[" + code + "]" + reply.Node("message").text().get();
      return true;
    }
    nlohmann::json read = nlohmann::json::object();
    for (const pugi::xml_node& application : RequiredChild(root, "sqxxList", "缺少sqxxList").children()) {
      if (application.type() != pugi::node_element) continue;
      const std::string sqdh = RequiredText(application, "sqdh");
      const std::string outcome = RequiredText(application, "cljgcode");
      if (outcome == "00000") {
        read[sqdh] = {{"isOk", true},
                      {"spjg", application.child("spjg").text().get()},
                      {"spyj", application.child("shyj").text().get()}};
      } else {
        const std::string reason = "[" + outcome + "]" + application.child("sbyy").text().get();
        read[sqdh] = {{"isOk", false}, {"sbyy", reason}, {"spyj", reason}};
      }
    }
    result = std::move(read);
  } catch (const std::exception& e) {
    error = kParseFault + std::string(e.what());
  }
  return codeRead;
}

}  // namespace carravel
