// The declaration deadline: tax-generated items may be declared only on the days their agency's rule
// permits for the insurance type and period.

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

struct DeadlineCase {
  std::string sbjbjgDm, xzlxDm, ssqq, ssqz;
  rtl::ComPtr<host::IRcsbMx> item;  // for the names of the line
};

// A rule's day: a number or a text of digits; anything else gives the default.
int RuleDay(const nlohmann::json& rule, const char* key, int defaultDay) {
  auto found = rule.find(key);
  if (found == rule.end()) return defaultDay;
  if (found->is_number_integer()) return found->get<int>();
  if (!found->is_string()) return defaultDay;
  const std::string text = found->get<std::string>();
  int day = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? day : defaultDay;
}

std::string FirstAgency(const nlohmann::json& rule) {
  auto list = rule.find("sbjbjgDmLb");
  if (list == rule.end() || !list->is_array() || list->empty() || !(*list)[0].is_string()) return "";
  return (*list)[0].get<std::string>();
}

bool RuleApplies(const std::string& sqxz, const DeadlineCase& c, const std::string& month) {
  if (sqxz == "00") return c.ssqq <= month && month <= c.ssqz;
  if (sqxz == "01") return c.ssqz < month;
  return sqxz == "02";
}

// The query array (agency list + type) and the cases (agency, type, period) of the tax-generated items.
void CollectDeadlineCases(const host::RcsbMxGroups& groups, nlohmann::json& queries, std::vector<DeadlineCase>& cases) {
  common::DictTable agencyLists;
  common::GetDictSbjbjgLb(agencyLists);
  rtl::ComPtr<host::ISbjbjgLbTable> lists = agencyLists != nullptr ? agencyLists.As<host::ISbjbjgLbTable>() : nullptr;
  std::set<std::string> pairs, quadruples;
  EveryGroupItem(groups, [&](host::IRcsbMx& item) {
    const std::string xzlx = ItemText(item, &host::IRcsbMx::GetXzlxDm);
    if (ItemText(item, &host::IRcsbMx::GetSjly) != "01" || xzlx.empty()) return true;
    DeadlineCase c{ItemText(item, &host::IRcsbMx::GetSbjbjgDm), xzlx, ItemText(item, &host::IRcsbMx::GetSsqq),
                   ItemText(item, &host::IRcsbMx::GetSsqz), rtl::ComPtr<host::IRcsbMx>(&item)};
    if (pairs.insert(c.sbjbjgDm + c.xzlxDm).second) {
      nlohmann::json agencies = nlohmann::json::array({c.sbjbjgDm});
      if (lists != nullptr) lists->GetSbjbjgDmLb(c.sbjbjgDm, agencies);
      queries.push_back({{"sbjbjgDmLb", agencies}, {"xzlxDm", c.xzlxDm}});
    }
    if (quadruples.insert(c.sbjbjgDm + c.xzlxDm + c.ssqq + c.ssqz).second) cases.push_back(std::move(c));
    return true;
  });
}

std::vector<std::string> DeadlineLines(const std::vector<DeadlineCase>& cases, const nlohmann::json& rules) {
  const std::string month = Today("yyyy-mm");
  const int day = std::stoi(Today("d"));
  HdsbRowNames names;
  std::vector<std::string> lines;
  for (const DeadlineCase& c : cases) {
    for (const nlohmann::json& rule : rules) {
      if (!rule.is_object() || FirstAgency(rule) != c.sbjbjgDm || rtl::JsonStringMember(rule, "xzlxDm") != c.xzlxDm) continue;
      if (!RuleApplies(rtl::JsonStringMember(rule, "sqxz"), c, month)) continue;
      const int first = RuleDay(rule, "yxsbjfrqq", 0);
      const int last = RuleDay(rule, "yxsbjfrqz", 31);
      if (day >= first && day <= last) continue;
      const std::string line =
          rtl::Format("%s下[%s]%s属期数据可申报时间为每个月%s-%s号",
                      {names.Agency(*c.item), names.InsuranceType(*c.item), c.ssqq + "至" + c.ssqz,
                       std::to_string(first), std::to_string(last)});
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

}  // namespace

bool TfrmHdsbbbtx::CheckSbjfqx(const host::RcsbMxGroups& groups) {
  common::TWaitHint hint("申报期限校验");
  nlohmann::json queries = nlohmann::json::array();
  std::vector<DeadlineCase> cases;
  CollectDeadlineCases(groups, queries, cases);
  if (queries.empty()) return true;
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  nlohmann::json rules = nlohmann::json::array();
  if (!manager->QuerySbqxRules(queries, rules)) {
    hint.Hide();
    std::string error;
    manager->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  const std::vector<std::string> lines = DeadlineLines(cases, rules.is_array() ? rules : nlohmann::json::array());
  if (lines.empty()) return true;
  hint.Hide();
  common::Warn(JoinLines(lines));
  return false;
}

}  // namespace velquor
