// The annual contribution wage: once the year's wages take effect, a tax-generated item needs the
// company's declared annual wage of its year.

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "host/njfgz_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/core/last_error_text.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// The month the year's wages take effect: "sxyf" as a month of the period's year, or a whole "yyyy-mm".
std::string EffectiveMonth(const nlohmann::json& row, const std::string& ssqz) {
  const std::string sxyf = rtl::JsonStringMember(row, "sxyf");
  return sxyf.size() == 2 ? ssqz.substr(0, 4) + "-" + sxyf : sxyf;
}

class AnnualWageCheck {
public:
  AnnualWageCheck() {
    common::DictTable months, windows;
    common::GetDictPairItems(months);
    common::GetDictAreaItems(windows);
    if (months != nullptr) months_ = months.As<host::IJfgzSxyfTable>();
    if (windows != nullptr) windows_ = windows.As<host::INdjfgzSbsjTable>();
  }

  bool Item(host::IRcsbMx& item) {
    if (ItemText(item, &host::IRcsbMx::GetSjly) != "01") return true;
    const std::string swjg = ItemText(item, &host::IRcsbMx::GetSwjgDm);
    const std::string ssqz = ItemText(item, &host::IRcsbMx::GetSsqz);
    nlohmann::json month;
    if (months_ == nullptr || !months_->Find(swjg, ItemText(item, &host::IRcsbMx::GetXzlxDm), month)) {
      common::Warn("未获取到缴费工资生效月份配置表，请联系配置人员进行配置！");
      return false;
    }
    if (ssqz < EffectiveMonth(month, ssqz)) return true;
    nlohmann::json window;
    if (windows_ == nullptr || !windows_->Find(swjg, window)) {
      common::Warn("未获取到年度缴费工资申报时间配置表，请联系配置人员进行配置！");
      return false;
    }
    const std::string start = rtl::JsonStringMember(window, "kssj");
    if (today_ < start) return true;
    bool declared = false;
    if (!QueryDeclared(start, ssqz, declared)) return false;
    if (declared) return true;
    common::Warn(start <= today_ && today_ <= rtl::JsonStringMember(window, "jssj")
                 ? "您单位尚未申报年度缴费工资，请先前往《年度缴费工资申报》功能申报当前年度缴费工资。"
                 : "您单位尚未申报年度缴费工资，本年度缴费工资申报时间已过，暂无法申报年度缴费工资，可前往税务大厅补申报当年年度缴费工资。");
    return false;
  }

private:
  // False (warned) when the records cannot be read.
  bool QueryDeclared(const std::string& start, const std::string& ssqz, bool& declared) {
    rtl::ComPtr<host::InjfgzIntf> wages = common::GetInjfgzIntf();
    rtl::ComPtr<host::IJfgzSqjlList> records;
    common::TWaitHint hint("正在处理，请稍等");
    const bool queried = wages->QueryJfgzSqjl(start + " 00:00:00", today_ + " 23:59:59", 0, records);
    hint.Hide();
    if (!queried || records == nullptr) {
      common::Warn("单位缴费工资申请记录查询失败：" + LastErrorText(*wages));
      return false;
    }
    nlohmann::json record;
    int32_t year = 0;
    try {
      year = std::stoi(ssqz.substr(0, 4));
    } catch (const std::exception&) {
      year = 0;
    }
    declared = records->Find("01", "10", record, year);
    return true;
  }

  rtl::ComPtr<host::IJfgzSxyfTable> months_;
  rtl::ComPtr<host::INdjfgzSbsjTable> windows_;
  std::string today_ = Today("yyyy-mm-dd");
};

}  // namespace

bool TfrmHdsbbbtx::CheckNdjfgz(const host::RcsbMxGroups& groups) {
  rtl::ComPtr<common::ISyspzxxIntf> settings = common::GetISyspzxxIntf();
  if (!settings->IsNdjfgzSbf() || !settings->IsFunctionEnabled("M7300-01-03-01-02") ||
      !settings->IsFunctionEnabled("NONFUNCTION001")) {
    return true;
  }
  AnnualWageCheck check;
  return EveryGroupItem(groups, [&](host::IRcsbMx& item) { return check.Item(item); });
}

}  // namespace velquor
