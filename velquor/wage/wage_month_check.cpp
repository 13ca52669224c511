/*
 * Decides whether an effective month may be taken, and tells the user why not. Both checks run the
 * past-year rule first, then the service's check of the person, then the test that applies only to
 * some kinds, and stop at the first refusal. A false result has therefore already been shown to
 * the user.
 */
#include "velquor/wage/wage_month_check.h"

#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr char kPastYearRefused[] = "客户端不支持申报往年工资，若需要申报往年工资，请前往大厅进行申报";
constexpr char kDuplicateMonth[] = "列表中已存在该职工重复生效年月的缴费工资待申报数据，不可重复添加。";

bool PastYearsRefused() {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_YDWNGZ", "", value);
  // Only "N" refuses; with another value past years are allowed.
  return value == "N";
}

}  // namespace

bool RefusePastYearMonth(const std::string& month) {
  const std::string january = rtl::FormatDateTime("yyyy", rtl::Now()) + "-01";
  // Zero-padded "yyyy-mm" texts sort like dates, so a plain comparison is enough: in 2024,
  // "2023-12" lies before "2024-01" and is refused, while "2024-01" itself passes.
  if (!PastYearsRefused() || month >= january) return false;
  common::GetIUIService()->ShowInfo(kPastYearRefused, 0);
  return true;
}

bool CheckWageMonth(host::Injfgz_rc_aryIntf& wages, const WageMonthCheck& check) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (RefusePastYearMonth(check.month)) return false;
  if (!wages.CheckPersonEffectiveMonth(check.month, check.personId, "0")) {
    ui->ShowInfo(WageServiceError(wages), 0);
    return false;
  }
  // The staged rows are counted only when the month is a first month, the caller wants the test
  // and the kind checks duplicates.
  if (!check.firstMonth || !check.testDuplicates || !wages.ChecksDuplicateMonths()) return true;
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages.NewQueryCondition(condition);
  condition->SetPersonId(check.personId);
  condition->SetMonthFromFilter(check.month);
  if (wages.CountStagedRows(condition.Get()) == 0) return true;
  ui->ShowWarning(kDuplicateMonth, 0);
  return false;
}

bool CheckWageTypeMonth(host::InjfgzIntf& wages, const WageTypeMonthCheck& check) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (RefusePastYearMonth(check.month)) return false;
  if (!wages.CheckPersonEffectiveMonth(check.month, check.personId, check.typeCode)) {
    check.warnPersonRefusal ? ui->ShowWarning(WageServiceError(wages), 0) : ui->ShowInfo(WageServiceError(wages), 0);
    return false;
  }
  // The unit's month is checked last, and only on request, after the person's month has passed.
  if (!check.unitMonth || wages.CheckUnitEffectiveMonth(check.month, HostProgressView().Get())) return true;
  ui->ShowInfo(WageServiceError(wages), 0);
  return false;
}

void NoticeBackPay(const std::string& month) {
  // The current month itself gives no notice, only an earlier one.
  if (month >= rtl::FormatDateTime("yyyy-mm", rtl::Now())) return;
  common::GetIUIService()->ShowInfo("调增缴费工资时，若生效年月早于当前月份将产生补缴信息，请确认！", 0);
}

}  // namespace velquor
