/*
 * Keeps the scenario's projects and collect mode, and computes payment rows. List and Detail read
 * the kept array, whereas Calculate works on the object the caller passes, so changes made there
 * count and the kept project stays as loaded. Calculate sums the open amounts, checks them, builds
 * the rows and stores them last, which leaves the object untouched on failure.
 */
#include "host/scripted/construction_projects.h"

#include <cmath>

#include "host/scripted/scenario_member.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"

namespace host {

namespace {

constexpr double kDefaultRate = 0.005;

bool IsOpen(const nlohmann::json& entry) {
  const std::string sbrq = rtl::JsonMemberText(entry, "sbrq");
  // The text "null" counts as no sbrq, so such an entry is still open.
  return sbrq.empty() || sbrq == "null";
}

// std::round takes halves away from zero: 0.125 becomes 12.5, then 13, and prints as 0.13.
std::string Cents(double value) { return rtl::Format("%.2f", {std::round(value * 100) / 100}); }

nlohmann::json PaymentRow(const std::string& from, const std::string& to, double base, double rate) {
  // The amount comes from the unrounded base, and one text serves both yjfe and ybtfe, so the two
  // cannot differ.
  const std::string due = Cents(base * rate);
  return {{"fkssqq", from}, {"fkssqz", to},   {"jfjs", Cents(base)}, {"jfbl", rtl::FloatToStr(rate)},
          {"yjfe", due},    {"jmje", "0.00"}, {"ybtfe", due}};
}

double OpenCost(const nlohmann::json& entry, const nlohmann::json& project) {
  const std::string zjje = rtl::JsonMemberText(entry, "zjje");
  return zjje.empty() || zjje == "-1" ? RowNumber(project, "gczzj") : RowNumber(entry, "zjje");
}

}  // namespace

void ConstructionProjects::Load(const nlohmann::json& member, const std::string& memberPath) {
  // Both members are optional; a missing one leaves the value already held.
  if (auto projects = member.find("constructionProjects"); projects != member.end()) {
    RequireArrayOfObjects(*projects, memberPath + ".constructionProjects");
    projects_ = *projects;
  }
  if (auto mode = member.find("projectCollectMode"); mode != member.end()) {
    collectMode_ = static_cast<int32_t>(RowNumber(member, "projectCollectMode"));
  }
}

nlohmann::json ConstructionProjects::List() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& project : projects_) {
    list.push_back({{"gcxmId", rtl::JsonMemberText(project, "gcxmId")}, {"gcxmMc", rtl::JsonMemberText(project, "gcxmMc")}});
  }
  return list;
}

nlohmann::json ConstructionProjects::Detail(const std::string& gcxmId) const {
  for (const auto& project : projects_) {
    if (rtl::JsonMemberText(project, "gcxmId") == gcxmId) return nlohmann::json::array({project});
  }
  return nlohmann::json::array();
}

bool ConstructionProjects::Calculate(nlohmann::json& project, std::string& error) const {
  // The default applies only when jfbl is absent; a jfbl of 0 stays 0.
  const double rate = project.contains("jfbl") ? RowNumber(project, "jfbl") : kDefaultRate;
  double base = 0, added = 0;
  bool addedOpen = false;
  if (auto amounts = project.find("jeList"); amounts != project.end() && amounts->is_array()) {
    for (const auto& entry : *amounts) {
      if (!IsOpen(entry)) continue;
      const std::string kind = rtl::JsonMemberText(entry, "djlx");
      if (kind == "02") {
        addedOpen = true;
        added += RowNumber(entry, "zjje");
      } else if (kind == "01" || kind == "05") {
        base += OpenCost(entry, project);
      }
    }
  }
  // The flag tells "no open 02 entry" from "open ones that sum to 0", and only the latter fails.
  // The sum is tested, not each entry, so 500 and -200 pass as 300.
  if (addedOpen && added <= 0) {
    error = "追加金额必须大于0";
    return false;
  }
  nlohmann::json rows = nlohmann::json::array();
  // Both sums share one row: 1000000 and 200000 at 0.005 give jfjs 1200000.00 and yjfe 6000.00. A
  // total of 0 or less adds no row, but open delays may still do so.
  if (base + added > 0) {
    rows.push_back(PaymentRow(rtl::JsonMemberText(project, "xmksrq"), rtl::JsonMemberText(project, "xmjsrq"), base + added, rate));
  }
  if (auto delays = project.find("yqList"); delays != project.end() && delays->is_array()) {
    for (const auto& delay : *delays) {
      if (IsOpen(delay)) {
        rows.push_back(PaymentRow(rtl::JsonMemberText(delay, "yqksrq"), rtl::JsonMemberText(delay, "yqzzrq"), RowNumber(project, "gczzj"), rate));
      }
    }
  }
  if (rows.empty()) {
    error = "工程项目没有待申报的金额或延期信息";
    return false;
  }
  // Assigning replaces an earlier list, so a repeated calculation does not pile up rows.
  project["ysbxxlist"] = rows;
  return true;
}

}  // namespace host
