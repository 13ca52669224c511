#pragma once
// The scripted outside components of the declaration, payment and portal views, filed in the service
// library by their interface ids (the unnamed registration), with the journal of every call they get.
// A scenario seeds them from its members, one per component:
//   "companyService", "hdsbMgr", "paymentMgr", "fpsbIntf", "jssbIntf", "cjdwSbfSbIntf", "ptqyIntf",
//   "sxZynjjktzdService", "dwcbxxService", "njfgzIntf", "hdsbDAO", "paymentDAO",
//   "contributionInfoService", "cfcbdjService", "dwtfglService", "registrationManager", "wageServices",
//   "dwgzzeManager", "jxyltxjIntf", "ptqyInsured", "zjxxlr", "feeInfoQueryService", "arrivedFees",
//   "employeeFeeQueries"
// each an object of operation scripts (scripted_operations.h) and the component's data (hdsbMgr:
// scripted_hdsb_mgr.h, registrationManager: scripted_zgjfdj_mgr.h, jssbIntf: jssb_store.h, wageServices:
// wage_store.h and first_month_book.h, jxyltxjIntf: scripted_pension_amounts.h). A member
// "hostComponents", when present, is an object holding members of the
// same names, read after the top-level ones (its scripts replace theirs operation by operation).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/refund_store/refund_store.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_annual_type_wages.h"
#include "host/scripted/scripted_annual_wages.h"
#include "host/scripted/scripted_arrived_fees.h"
#include "host/scripted/scripted_certificate_queries.h"
#include "host/scripted/scripted_voucher_store.h"
#include "host/scripted/scripted_dzjks32.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_dwgzze_manager.h"
#include "host/scripted/scripted_employee_fee_queries.h"
#include "host/scripted/scripted_fee_info_query.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_first_month_type_wages.h"
#include "host/scripted/scripted_first_month_wages.h"
#include "host/scripted/scripted_fpsb.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "host/scripted/scripted_jssb.h"
#include "host/scripted/scripted_new_hire_type_wages.h"
#include "host/scripted/scripted_new_hire_wages.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "host/scripted/scripted_pension_amounts.h"
#include "host/scripted/scripted_portal_components.h"
#include "host/scripted/scripted_project_insured.h"
#include "host/scripted/scripted_ptqy.h"
#include "host/scripted/scripted_ptqy_insured.h"
#include "host/scripted/scripted_zjxxlr.h"
#include "host/scripted/scripted_registrations.h"
#include "host/scripted/scripted_retiree_wages.h"
#include "host/scripted/scripted_sx_zynjjktzd.h"
#include "host/scripted/scripted_zgjfdj_mgr.h"
#include "host/scripted/wage_family.h"
#include "rtl/guid.h"
#include "rtl/interface.h"

namespace host {

using ComponentRegistrar =
    std::function<void(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance)>;

struct ScriptedComponents {
  std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
  rtl::ComPtr<ScriptedCompanyService> companyService;
  rtl::ComPtr<ScriptedHdsbMgr> hdsbMgr;
  rtl::ComPtr<ScriptedPaymentMgr> paymentMgr;
  // The side interfaces that the payment certificates ask, scripted from the same members.
  rtl::ComPtr<ScriptedPaymentRecordQuery> paymentRecordQuery;
  rtl::ComPtr<ScriptedEmployeeInsuredLookup> employeeInsuredLookup;
  rtl::ComPtr<ScriptedCompanyPaymentRecordQuery> companyPaymentRecordQuery;
  // The payment manager's voucher store, scripted from the member "voucherStore".
  rtl::ComPtr<ScriptedVoucherStore> voucherStore;
  // The payment-document component, scripted from the member "dzjks32Service".
  rtl::ComPtr<ScriptedDzjks32> dzjks32;
  rtl::ComPtr<ScriptedFpsb> fpsb;
  rtl::ComPtr<ScriptedJssb> jssb;
  rtl::ComPtr<ScriptedCjdwSbfSb> cjdwSbfSb;
  rtl::ComPtr<ScriptedPtqy> ptqy;
  rtl::ComPtr<ScriptedSxZynjjktzd> sxZynjjktzd;
  rtl::ComPtr<ScriptedDwcbxx> dwcbxx;
  rtl::ComPtr<ScriptedNjfgz> njfgz;
  rtl::ComPtr<ScriptedHdsbDAO> hdsbDAO;
  rtl::ComPtr<ScriptedPaymentDAO> paymentDAO;
  rtl::ComPtr<ScriptedContributionInfo> contributionInfo;
  rtl::ComPtr<ScriptedCfcbdj> cfcbdj;
  rtl::ComPtr<ScriptedDwtfgl> dwtfgl;
  rtl::ComPtr<ScriptedZgjfdjMgr> registrationManager;
  // The company service's construction-project registrations, seeded from "companyService" too.
  rtl::ComPtr<ScriptedProjectInsured> projectInsured;
  rtl::ComPtr<ScriptedPtqyInsured> ptqyInsured;
  rtl::ComPtr<ScriptedZjxxlr> zjxxlr;
  rtl::ComPtr<ScriptedFeeInfoQuery> feeInfoQuery;
  rtl::ComPtr<ScriptedArrivedFees> arrivedFees;
  rtl::ComPtr<ScriptedEmployeeFeeQueries> employeeFeeQueries;
  // The contribution-wage family shares one store: the common interface and the kinds.
  std::shared_ptr<WageStore> wageStore = std::make_shared<WageStore>();
  rtl::ComPtr<ScriptedNewHireWages> newHireWages;
  rtl::ComPtr<ScriptedNewHireTypeWages> newHireTypeWages;
  std::shared_ptr<FirstMonthBook> firstMonthBook = std::make_shared<FirstMonthBook>();
  rtl::ComPtr<ScriptedFirstMonthWages> firstMonthWages;
  rtl::ComPtr<ScriptedFirstMonthTypeWages> firstMonthTypeWages;
  rtl::ComPtr<ScriptedPensionAmounts> pensionAmounts;
  // The retirees' wages, seeded from "wageServices" (scripted_retiree_wages.h); records in wageStore.
  rtl::ComPtr<ScriptedRetireeWages> retireeWages;
  rtl::ComPtr<ScriptedDwgzzeManager> dwgzzeManager;
  // The annual and adjustment kinds by person, with their settings from "wageServices" too.
  std::shared_ptr<AnnualWageSettings> annualWageSettings = std::make_shared<AnnualWageSettings>();
  rtl::ComPtr<ScriptedAnnualWages> annualWages;
  rtl::ComPtr<ScriptedAdjustmentWages> adjustmentWages;
  // Their by-type twins.
  rtl::ComPtr<ScriptedAnnualTypeWages> annualTypeWages;
  rtl::ComPtr<ScriptedAdjustmentTypeWages> adjustmentTypeWages;
  // The refund local store (a real table, not scripted), seeded from "refundStore"; set by the host
  // services, which know the connection.
  rtl::ComPtr<RefundStore> refundStore;

  // Makes every component (unscripted) and files each through the registrar.
  static ScriptedComponents Register(const ComponentRegistrar& registrar);
  // Seeds the components from the scenario's members; rtl::Exception naming a member of the wrong type
  // (earlier members stay seeded).
  void LoadScenario(const nlohmann::json& scenario);

private:
  void LoadMembers(const nlohmann::json& holder, const std::string& prefix);
};

}  // namespace host
