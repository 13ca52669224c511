// 提交申报: the chosen items grouped by tax office pass the chain of checks, in its fixed order, before
// the confirmation dialog submits them. The first check that stops ends the chain.

#include <algorithm>
#include <set>

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "host/rcsb_mx_items.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/offset_amount.h"
#include "velquor/core/row_names.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kOneSourceText[] = "单次只能申报一个数据来源的社保费，请核对后重新提交。";
constexpr char kOneNoticeText[] = "单笔只能申报一个征集通知流水号的社保费，请核对后重新提交。";

std::string Sjly(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSjly); }
std::string ItemPeriodKey(host::IRcsbMx& item) {
  return ItemText(item, &host::IRcsbMx::GetSsqq) + "|" + ItemText(item, &host::IRcsbMx::GetSsqz);
}
std::string Notice(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetZjtzlsh); }

// Whether every item of the group (of the data source, when one is given) has the first such item's value.
bool AllAlike(host::IRcsbMxItems& group, std::string (*value)(host::IRcsbMx&), const char* sjly = nullptr) {
  bool seen = false;
  std::string first;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = group.GetItem(i);
    if (sjly != nullptr && Sjly(*item) != sjly) continue;
    if (!seen) {
      first = value(*item);
      seen = true;
    } else if (value(*item) != first) {
      return false;
    }
  }
  return true;
}

int DistinctNotices(host::IRcsbMxItems& group) {
  std::set<std::string> notices;
  for (int32_t i = 0; i < group.GetCount(); ++i) notices.insert(Notice(*group.GetItem(i)));
  return static_cast<int>(notices.size());
}

// "RcsbCtrl": a group declares one period (of levy notices only when it holds several of them).
bool CrossesPeriods(host::IRcsbMxItems& group) {
  rtl::ComPtr<host::IRcsbMx> first = FirstItem(group);
  const std::string sjly = first != nullptr ? Sjly(*first) : std::string();
  if (sjly == "01") return !AllAlike(group, ItemPeriodKey);
  if (sjly == "03") return DistinctNotices(group) > 1 && !AllAlike(group, ItemPeriodKey);
  return false;
}

}  // namespace

void TfrmHdsbbbtx::btnTjsbClick(vcl::TObject*) {
  SetEnabled(false);
  try {
    HdsbSelection selection = SelectForDeclaration();
    if (!RunDeclarationChecks(selection)) {
      SetEnabled(true);
      return;
    }
    SetEnabled(true);
    if (ShowHdsbfsqr(selection.groups, submitted_, sbms_) > 0) AfterSubmission();
  } catch (...) {
    SetEnabled(true);
    throw;
  }
}

HdsbSelection TfrmHdsbbbtx::SelectForDeclaration() {
  HdsbSelection s;
  dayWindows_.clear();
  std::string earliestOpen = "9999-99", latestChosen = "0000-00";
  const std::string month = Today("yyyy-mm");
  std::vector<std::string> offices;
  for (int32_t i = 0; items_ != nullptr && i < items_->GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = items_->GetItem(i);
    const std::string ssqq = ItemText(*item, &host::IRcsbMx::GetSsqq);
    if (!item->GetSelected()) {
      if (Sjly(*item) == "01" && ssqq < earliestOpen) earliestOpen = ssqq;
      continue;
    }
    if (Sjly(*item) == "01" && ssqq > latestChosen) latestChosen = ssqq;
    if (!item->GetIsCurrent()) s.notCurrent = true;
    if (AmountOfText(ItemText(*item, &host::IRcsbMx::GetDjje)) > 0) s.offsetUsed = true;
    ++s.count;
    const std::string office = ItemText(*item, &host::IRcsbMx::GetSwjgDm);
    auto found = std::find(offices.begin(), offices.end(), office);
    if (found == offices.end()) {
      offices.push_back(office);
      s.groups.push_back(rtl::MakeCom<host::RcsbMxItems>());
      found = offices.end() - 1;
    }
    s.groups[found - offices.begin()]->Add(item.Get());
    if (ssqq == month || ItemText(*item, &host::IRcsbMx::GetSsqz) == month) s.currentMonth = true;
    if (!AskZqkz(*item, s.error)) {
      s.failed = true;
      return s;
    }
  }
  s.historyLeft = earliestOpen < latestChosen;
  return s;
}

// The levy-period control of one chosen item; a permitted day window is kept once per agency.
bool TfrmHdsbbbtx::AskZqkz(host::IRcsbMx& item, std::string& error) {
  const std::string agency = ItemText(item, &host::IRcsbMx::GetSbjbjgDm);
  common::DictTable table;
  common::GetDictSbjbjgLb(table);
  nlohmann::json agencies = nlohmann::json::array({agency});
  rtl::ComPtr<host::ISbjbjgLbTable> lists = table != nullptr ? table.As<host::ISbjbjgLbTable>() : nullptr;
  if (lists != nullptr) lists->GetSbjbjgDmLb(agency, agencies);
  std::string first, last;
  rtl::ComPtr<common::ISyspzxxIntf> settings = common::GetISyspzxxIntf();
  const int32_t answer = settings->CheckZqkz(zqkzTable_.get(), agencies, Sjly(item), "0", first, last);
  if (answer == -1) {
    rtl::ComPtr<common::IErrorInfo> info;
    settings->GetErrorInfo(info);
    error = info != nullptr ? info->GetMessage() : std::string();
    return false;
  }
  const bool known = std::any_of(dayWindows_.begin(), dayWindows_.end(), [&](const auto& w) { return w.first == agency; });
  if (answer == 1 && !known) dayWindows_.emplace_back(agency, first + "~" + last);
  return true;
}

bool TfrmHdsbbbtx::RunDeclarationChecks(const HdsbSelection& s) {
  if (s.failed) return Refuse(s.error);
  if (s.count == 0) return Refuse("请选择需要申报的数据。");
  if (s.notCurrent) {
    common::Warn("系统暂不支持申报非本月生成的征集信息，请核对后重新提交。如需申报非本月生成的征集信息，请至税务大厅办理。");
    return false;
  }
  if (!Manager()->CheckSbxx(s.groups)) {
    std::string error;
    Manager()->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  if (IsYes(SystemValue("ENABLE_SBJFQXJK", "")) && !CheckSbjfqx(s.groups)) return false;
  if (!CheckSingleValues(s) || !CheckAreaRules(s)) return false;
  if (!dayWindows_.empty() && !CheckDayWindow()) return false;
  if (!CheckTdrygsbx(s.groups) || !TellNotices()) return false;
  if (!CheckNdjfgz(s.groups) || !qyjfgzsbjk(s.groups)) return false;
  if (s.historyLeft && sbms_ == 0 && !common::Ask("该单位存在历史属期的未申报数据，请确认是否继续申报？")) return false;
  TellLeftoverBalance(s);
  if (!CheckSbfcfsb(s.groups)) return false;
  if (s.offsetUsed) {
    SetEnabled(true);
    common::Inform("本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。如本次申报实缴费额为0，一旦确认不允许作废申报。");
  }
  return true;
}

// One data source a group; area "31" one period or notice; the period rules; one notice; one period.
bool TfrmHdsbbbtx::CheckSingleValues(const HdsbSelection& s) {
  for (const auto& group : s.groups) {
    if (!AllAlike(*group, Sjly)) return Refuse(kOneSourceText);
  }
  if (area_ == "31" && sbms_ == 0) {
    for (const auto& group : s.groups) {
      if (!AllAlike(*group, ItemPeriodKey, "01")) return Refuse("单笔只能申报同一属期的社保费，请核对后重新提交。");
      if (!AllAlike(*group, Notice, "03")) return Refuse(kOneNoticeText);
    }
  }
  if (IsYes(DifferValue("EnableSbfsbqxkz")) && !CheckSBYXQ(s.groups)) return false;
  if (area_ == "63" || area_ == "31" || area_ == "4403") {
    for (const auto& group : s.groups) {
      if (!AllAlike(*group, Notice)) return Refuse(kOneNoticeText);
    }
  }
  if (IsYes(DifferValue("RcsbCtrl"))) {
    for (const auto& group : s.groups) {
      if (CrossesPeriods(*group)) {
        common::Warn("本次提交的社保费存在跨属期，单次只能提交一个费款所属期的社保费，请核对后重新提交。");
        return false;
      }
    }
  }
  return true;
}

// Area "54": one agency a tax-generated declaration; area "33": no periods up to 2021-12.
bool TfrmHdsbbbtx::CheckAreaRules(const HdsbSelection& s) {
  if (area_ == "54" && sbms_ == 0) {
    for (const auto& group : s.groups) {
      rtl::ComPtr<host::IRcsbMx> first = FirstItem(*group);
      if (first == nullptr || Sjly(*first) != "01") continue;
      if (!AllAlike(*group, [](host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSbjbjgDm); })) {
        common::Warn("根据人社和医保部门相关规定，不同社保经办机构的社保费应缴信息需要分开申报，请选择社保经办机构查询条件，分开提交申报。");
        return false;
      }
    }
  }
  if (area_ == "33" && sbms_ == 0) {
    const bool old = !EveryGroupItem(s.groups, [](host::IRcsbMx& item) {
      const std::string sjly = Sjly(item);
      return !((sjly == "01" || sjly == "03") && ItemText(item, &host::IRcsbMx::GetSsqq) <= "2021-12");
    });
    if (old) return Refuse("不可申报费款所属期起≤2021年12月的未申报数据，请核对后再提交！");
  }
  return true;
}

bool TfrmHdsbbbtx::CheckDayWindow() {
  std::string text;
  for (const auto& [agency, window] : dayWindows_) {
    if (!text.empty()) text += "\r\n";
    text += AgencyName(agency) + "可申报时间为每个月" + window + "号";
  }
  common::Warn(text + "\r\n" + "不在申报时间内不允许申报社保费");
  return false;
}

bool TfrmHdsbbbtx::TellNotices() {
  if (area_ == "62") {
    return common::Ask("请比对电子信息与人社医保部门出具的缴费通知书是否完全一致（缴费险种、缴费基数、缴费人数、缴费金额等）。 如不一致，请先联系缴费通知书出具部门予以处理，再进行申报操作！");
  }
  if (sbms_ != 1 && area_ != "46") {
    common::Inform("请核对缴费人数，如需做职工减员操作，请先去相关部门办理减员后再进行社保费申报！");
  }
  return true;
}

}  // namespace velquor
