/*
 * Builds a set of scripted components around one CallJournal, hands each to the registrar under
 * its interface id, and later seeds them from a JSON scenario. Register has to run before
 * LoadScenario, because loading writes through the component pointers that Register fills.
 * Components that work on common data are given the same shared store object. Some services have
 * no field in the struct; they are made for the journal and found again through it while loading.
 * The refund store is the one pointer Register leaves unset.
 */
#include "host/scripted/scripted_components.h"

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_dwgzze_book.h"
#include "host/scripted/scripted_home_host.h"
#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_regional_adjust.h"
#include "host/scripted/scripted_public_institution.h"
#include "host/scripted/scripted_company_dwxz.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/scripted/scripted_new_insured_wages.h"
#include "host/scripted/scripted_existing_annual_wages.h"

namespace host {

namespace {

// Casting to I* first makes the registrar's IInterface pointer the one reached through I, which
// matters when Impl has several interface bases that each bring their own. The cast does not
// compile for an unrelated Impl, which catches a wrong pairing of interface and component in
// Register.
template <class I, class Impl>
void File(const ComponentRegistrar& registrar, const rtl::ComPtr<Impl>& component) {
  registrar(I::IID, "", static_cast<I*>(component.Get()));
}

// Components whose member holds operation scripts only.
template <class Impl>
void LoadScripts(const nlohmann::json& holder, const std::string& prefix, const char* name,
                 const rtl::ComPtr<Impl>& component) {
  // A holder without the member leaves the component as it was. The empty list is the argument in
  // which ScriptedDwgzzeBook names its data keys, so this helper suits members that hold no data
  // of their own.
  auto member = holder.find(name);
  if (member != holder.end()) component->Script().Load(*member, prefix + name, {});
}

}  // namespace

ScriptedComponents ScriptedComponents::Register(const ComponentRegistrar& registrar) {
  ScriptedComponents components;
  const auto& journal = components.journal;
  components.companyService = rtl::MakeCom<ScriptedCompanyService>(journal);
  components.hdsbMgr = rtl::MakeCom<ScriptedHdsbMgr>(journal);
  components.paymentMgr = rtl::MakeCom<ScriptedPaymentMgr>(journal);
  components.paymentRecordQuery = rtl::MakeCom<ScriptedPaymentRecordQuery>(journal);
  components.employeeInsuredLookup = rtl::MakeCom<ScriptedEmployeeInsuredLookup>(journal);
  components.companyPaymentRecordQuery = rtl::MakeCom<ScriptedCompanyPaymentRecordQuery>(journal);
  components.voucherStore = rtl::MakeCom<ScriptedVoucherStore>(journal);
  components.dzjks32 = rtl::MakeCom<ScriptedDzjks32>(journal);
  components.fpsb = rtl::MakeCom<ScriptedFpsb>(journal);
  components.jssb = rtl::MakeCom<ScriptedJssb>(journal);
  components.cjdwSbfSb = rtl::MakeCom<ScriptedCjdwSbfSb>(journal);
  components.ptqy = rtl::MakeCom<ScriptedPtqy>(journal);
  components.sxZynjjktzd = rtl::MakeCom<ScriptedSxZynjjktzd>(journal);
  components.dwcbxx = rtl::MakeCom<ScriptedDwcbxx>(journal);
  // The wage components that take a store all get the same wageStore, which the struct's member
  // initialiser has already made. A separate store for one of them would cut it off from the
  // records LoadMembers loads into wageStore. The first-month pair shares firstMonthBook in the
  // same way, and the annual and adjustment pair shares annualWageSettings.
  components.njfgz = rtl::MakeCom<ScriptedNjfgz>(journal, components.wageStore);
  components.newHireWages = rtl::MakeCom<ScriptedNewHireWages>(journal, components.wageStore);
  components.newHireTypeWages = rtl::MakeCom<ScriptedNewHireTypeWages>(journal, components.wageStore);
  components.firstMonthWages =
      rtl::MakeCom<ScriptedFirstMonthWages>(journal, components.wageStore, components.firstMonthBook);
  components.firstMonthTypeWages =
      rtl::MakeCom<ScriptedFirstMonthTypeWages>(journal, components.wageStore, components.firstMonthBook);
  components.dwgzzeManager = rtl::MakeCom<ScriptedDwgzzeManager>(journal);
  components.annualWages =
      rtl::MakeCom<ScriptedAnnualWages>(journal, components.wageStore, components.annualWageSettings);
  components.adjustmentWages =
      rtl::MakeCom<ScriptedAdjustmentWages>(journal, components.wageStore, components.annualWageSettings);
  components.annualTypeWages = rtl::MakeCom<ScriptedAnnualTypeWages>(journal, components.wageStore);
  components.adjustmentTypeWages = rtl::MakeCom<ScriptedAdjustmentTypeWages>(journal, components.wageStore);
  components.pensionAmounts = rtl::MakeCom<ScriptedPensionAmounts>(journal);
  components.retireeWages = rtl::MakeCom<ScriptedRetireeWages>(journal, components.wageStore);
  components.hdsbDAO = rtl::MakeCom<ScriptedHdsbDAO>(journal);
  components.paymentDAO = rtl::MakeCom<ScriptedPaymentDAO>("IPaymentDAO", journal);
  components.contributionInfo = rtl::MakeCom<ScriptedContributionInfo>(journal);
  components.cfcbdj = rtl::MakeCom<ScriptedCfcbdj>(journal);
  components.dwtfgl = rtl::MakeCom<ScriptedDwtfgl>(journal);
  components.registrationManager = rtl::MakeCom<ScriptedZgjfdjMgr>(journal);
  components.projectInsured = rtl::MakeCom<ScriptedProjectInsured>(journal);
  components.ptqyInsured = rtl::MakeCom<ScriptedPtqyInsured>(journal);
  components.zjxxlr = rtl::MakeCom<ScriptedZjxxlr>(journal);
  components.feeInfoQuery = rtl::MakeCom<ScriptedFeeInfoQuery>(journal);
  components.arrivedFees = rtl::MakeCom<ScriptedArrivedFees>(journal);
  components.employeeFeeQueries = rtl::MakeCom<ScriptedEmployeeFeeQueries>(journal);
  File<ICompanyService>(registrar, components.companyService);
  File<IHdsbMgr>(registrar, components.hdsbMgr);
  File<IPaymentMgr>(registrar, components.paymentMgr);
  File<IPaymentRecordQuery>(registrar, components.paymentRecordQuery);
  File<IEmployeeInsuredLookup>(registrar, components.employeeInsuredLookup);
  File<ICompanyPaymentRecordQuery>(registrar, components.companyPaymentRecordQuery);
  File<IPaymentVoucherStore>(registrar, components.voucherStore);
  File<IDzjks32Service>(registrar, components.dzjks32);
  File<IFpsbIntf>(registrar, components.fpsb);
  File<IJssbIntf>(registrar, components.jssb);
  File<ICjdwSbfSbIntf>(registrar, components.cjdwSbfSb);
  File<IPtqyIntf>(registrar, components.ptqy);
  File<ISxZynjjktzdService>(registrar, components.sxZynjjktzd);
  File<IDwcbxxService>(registrar, components.dwcbxx);
  File<InjfgzIntf>(registrar, components.njfgz);
  File<IHdsbDAO>(registrar, components.hdsbDAO);
  File<IPaymentDAO>(registrar, components.paymentDAO);
  File<IContributionInfoService>(registrar, components.contributionInfo);
  File<ICfcbdjService>(registrar, components.cfcbdj);
  File<_DwtfglServiceIntf>(registrar, components.dwtfgl);
  File<IZgjfdjMgr>(registrar, components.registrationManager);
  File<IProjectInsuredRegistrations>(registrar, components.projectInsured);
  File<IPtqyInsuredRegistrations>(registrar, components.ptqyInsured);
  File<IZjxxlrServiceIntf>(registrar, components.zjxxlr);
  File<IFeeInfoQueryService>(registrar, components.feeInfoQuery);
  File<IArrivedFeeQuery>(registrar, components.arrivedFees);
  File<IEmployeeFeeQueries>(registrar, components.employeeFeeQueries);
  File<Injfgz_rc_aryIntf>(registrar, components.newHireWages);
  File<Injfgz_rc_axzIntf>(registrar, components.newHireTypeWages);
  File<Injfgz_syfqe_aryIntf>(registrar, components.firstMonthWages);
  File<Injfgz_syfqe_axzIntf>(registrar, components.firstMonthTypeWages);
  File<IDwgzzeManager>(registrar, components.dwgzzeManager);
  // The book has no field in the struct. MakeDwgzzeBook keeps it in a map under the journal, and
  // the ComPtr built here only fits File's parameter. LoadMembers finds the same book again
  // through DwgzzeBookOf. The JournalRegistry services below work alike, so adding one takes a
  // Make here and a matching Of in LoadMembers.
  File<IDwgzzeListManager>(registrar, rtl::ComPtr<ScriptedDwgzzeBook>(&MakeDwgzzeBook(journal)));
  File<IJfgztz_Nd_3300_ServiceIntf>(
      registrar, rtl::ComPtr<ScriptedRegionalAdjust>(&JournalRegistry<ScriptedRegionalAdjust>::Make(journal)));
  File<IXjSyspzxxIntf>(
      registrar, rtl::ComPtr<ScriptedRegionalSettings>(&JournalRegistry<ScriptedRegionalSettings>::Make(journal)));
  File<ICompanyInstitution>(
      registrar, rtl::ComPtr<ScriptedPublicInstitution>(&JournalRegistry<ScriptedPublicInstitution>::Make(journal)));
  File<ICompanyDwxz>(registrar,
                     rtl::ComPtr<ScriptedCompanyDwxz>(&JournalRegistry<ScriptedCompanyDwxz>::Make(journal)));
  File<IXcbygGzsbMgr>(
      registrar, rtl::ComPtr<ScriptedNewInsuredWages>(&JournalRegistry<ScriptedNewInsuredWages>::Make(journal)));
  File<IJfgz_Nd_Zjnb_ServiceIntf>(
      registrar, rtl::ComPtr<ScriptedExistingAnnualWages>(&JournalRegistry<ScriptedExistingAnnualWages>::Make(journal)));
  File<Injfgz_nd_aryIntf>(registrar, components.annualWages);
  File<Injfgztz_nd_aryIntf>(registrar, components.adjustmentWages);
  File<Injfgz_nd_axzIntf>(registrar, components.annualTypeWages);
  File<Injfgztz_nd_axzIntf>(registrar, components.adjustmentTypeWages);
  File<IjxyltxjIntf>(registrar, components.pensionAmounts);
  File<IhntxzggzIntf>(registrar, components.retireeWages);
  // One host object supplies the parts filed under the eight interfaces below. The struct keeps no
  // pointer to it, so LoadMembers asks HomeHostOf for it by journal.
  ScriptedHomeHost& home = MakeHomeHost(journal);
  File<IPlatformManagerHome>(registrar, home.platform);
  File<ICompanyUnitFacts>(registrar, home.company);
  File<IEmployeeUnitHooks>(registrar, home.employees);
  File<IRegistrationChoice>(registrar, home.registrations);
  File<IReminderDetails>(registrar, home.reminderDetails);
  File<IDeclarationUnitHooks>(registrar, home.declarationHooks);
  File<IPaymentUnitHooks>(registrar, home.paymentHooks);
  File<IWageUnitHooks>(registrar, home.wageHooks);
  // Returning the struct hands on the shared pointers, not copies of what they point to. The
  // CallJournal keeps its address, which DwgzzeBookOf uses as its key, so the book made above can
  // still be found.
  return components;
}

// Runs once for the scenario itself and once more for its hostComponents object, if there is one.
// The members are optional, and an absent one leaves its component as it was. The prefix goes
// before the member name to form the path given to Load, so hdsbMgr in the second run becomes
// hostComponents.hdsbMgr.
void ScriptedComponents::LoadMembers(const nlohmann::json& holder, const std::string& prefix) {
  if (auto member = holder.find("hdsbMgr"); member != holder.end()) hdsbMgr->Load(*member, prefix + "hdsbMgr");
  if (auto member = holder.find("registrationManager"); member != holder.end()) {
    registrationManager->Load(*member, prefix + "registrationManager");
  }
  // This member seeds several components: the company service, the project registrations and the
  // ScriptedCompanyDwxz service here, and companyPaymentRecordQuery further down. They all receive
  // the same object, so a key added for one of them also reaches the Load of the others.
  if (auto member = holder.find("companyService"); member != holder.end()) {
    companyService->Load(*member, prefix + "companyService");
    projectInsured->Load(*member, prefix + "companyService");
    if (auto* notes = JournalRegistry<ScriptedCompanyDwxz>::Of(*journal)) notes->Load(*member, prefix + "companyService");
  }
  LoadScripts(holder, prefix, "paymentMgr", paymentMgr);
  // The same member is read a second time, now by the record query, so one scenario member drives
  // both payment components.
  if (auto member = holder.find("paymentMgr"); member != holder.end()) {
    paymentRecordQuery->Load(*member, prefix + "paymentMgr");
  }
  if (auto member = holder.find("employeeService"); member != holder.end()) {
    employeeInsuredLookup->Load(*member, prefix + "employeeService");
  }
  if (auto member = holder.find("companyService"); member != holder.end()) {
    companyPaymentRecordQuery->Load(*member, prefix + "companyService");
  }
  if (auto member = holder.find("voucherStore"); member != holder.end()) {
    voucherStore->Load(*member, prefix + "voucherStore");
  }
  LoadScripts(holder, prefix, "dzjks32Service", dzjks32);
  LoadScripts(holder, prefix, "fpsbIntf", fpsb);
  if (auto member = holder.find("jssbIntf"); member != holder.end()) jssb->Load(*member, prefix + "jssbIntf");
  if (auto member = holder.find("cjdwSbfSbIntf"); member != holder.end()) {
    cjdwSbfSb->Load(*member, prefix + "cjdwSbfSbIntf");
  }
  if (auto member = holder.find("ptqyIntf"); member != holder.end()) ptqy->Load(*member, prefix + "ptqyIntf");
  if (auto member = holder.find("ptqyInsured"); member != holder.end()) {
    ptqyInsured->Load(*member, prefix + "ptqyInsured");
  }
  if (auto member = holder.find("zjxxlr"); member != holder.end()) zjxxlr->Load(*member, prefix + "zjxxlr");
  if (auto member = holder.find("feeInfoQueryService"); member != holder.end()) {
    feeInfoQuery->Load(*member, prefix + "feeInfoQueryService");
  }
  if (auto member = holder.find("arrivedFees"); member != holder.end()) arrivedFees->Load(*member, prefix + "arrivedFees");
  if (auto member = holder.find("employeeFeeQueries"); member != holder.end()) {
    employeeFeeQueries->Load(*member, prefix + "employeeFeeQueries");
  }
  LoadScripts(holder, prefix, "sxZynjjktzdService", sxZynjjktzd);
  if (auto member = holder.find("dwcbxxService"); member != holder.end()) {
    dwcbxx->Load(*member, prefix + "dwcbxxService");
  }
  LoadScripts(holder, prefix, "njfgzIntf", njfgz);
  if (auto member = holder.find("hdsbDAO"); member != holder.end()) hdsbDAO->Load(*member, prefix + "hdsbDAO");
  LoadScripts(holder, prefix, "paymentDAO", paymentDAO);
  LoadScripts(holder, prefix, "contributionInfoService", contributionInfo);
  if (auto member = holder.find("cfcbdjService"); member != holder.end()) cfcbdj->Load(*member, prefix + "cfcbdjService");
  LoadScripts(holder, prefix, "dwtfglService", dwtfgl);
  if (auto member = holder.find("wageServices"); member != holder.end()) {
    // The store, the settings, the first-month book and the retiree wages each read the whole
    // wageServices object, while the other wage kinds take their scripts from nested members named
    // after their interfaces. The dot at the end of the prefix completes those paths, as in
    // wageServices.Injfgz_rc_aryIntf.
    wageStore->Load(*member, prefix + "wageServices");
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_rc_aryIntf", newHireWages);
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_rc_axzIntf", newHireTypeWages);
    annualWageSettings->Load(*member, prefix + "wageServices");
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_nd_aryIntf", annualWages);
    LoadScripts(*member, prefix + "wageServices.", "Injfgztz_nd_aryIntf", adjustmentWages);
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_nd_axzIntf", annualTypeWages);
    LoadScripts(*member, prefix + "wageServices.", "Injfgztz_nd_axzIntf", adjustmentTypeWages);
    firstMonthBook->Load(*member, prefix + "wageServices");
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_syfqe_aryIntf", firstMonthWages);
    LoadScripts(*member, prefix + "wageServices.", "Injfgz_syfqe_axzIntf", firstMonthTypeWages);
    retireeWages->Load(*member, prefix + "wageServices");
    // DwgzzeBookOf returns null when no book was made for this journal, and the data is then
    // passed over. The path spells out both levels so that it matches where the data stands in the
    // scenario.
    if (auto totals = member->find("unitTotalWages"); totals != member->end()) {
      if (ScriptedDwgzzeBook* book = DwgzzeBookOf(*journal)) book->Load(*totals, prefix + "wageServices.unitTotalWages");
    }
    if (auto regional = member->find("regionalAdjustment"); regional != member->end()) {
      if (auto* service = JournalRegistry<ScriptedRegionalAdjust>::Of(*journal)) {
        service->Load(*regional, prefix + "wageServices.regionalAdjustment");
      }
    }
    // Unlike its neighbours, this service receives all of wageServices and not a member of its
    // own, so it is loaded whenever wageServices is present.
    if (auto* institution = JournalRegistry<ScriptedPublicInstitution>::Of(*journal)) {
      institution->Load(*member, prefix + "wageServices");
    }
    if (auto settings = member->find("regionalSettings"); settings != member->end()) {
      if (auto* service = JournalRegistry<ScriptedRegionalSettings>::Of(*journal)) {
        service->Load(*settings, prefix + "wageServices.regionalSettings");
      }
    }
    // As with the regional members, two independent conditions must hold: the scenario has the
    // member, and a service exists for the journal. If either is missing, only this step is
    // skipped and the load goes on.
    if (auto newInsured = member->find("newInsured"); newInsured != member->end()) {
      if (auto* service = JournalRegistry<ScriptedNewInsuredWages>::Of(*journal)) {
        service->Load(*newInsured, prefix + "wageServices.newInsured");
      }
    }
    if (auto annual = member->find("existingAnnual"); annual != member->end()) {
      if (auto* service = JournalRegistry<ScriptedExistingAnnualWages>::Of(*journal)) {
        service->Load(*annual, prefix + "wageServices.existingAnnual");
      }
    }
  }
  // This manager is seeded from the holder itself and is separate from the book, whose data
  // arrives through wageServices.unitTotalWages.
  LoadScripts(holder, prefix, "dwgzzeManager", dwgzzeManager);
  if (auto member = holder.find("jxyltxjIntf"); member != holder.end()) {
    pensionAmounts->Load(*member, prefix + "jxyltxjIntf");
  }
  // The home host gets the whole holder with its prefix, so its Load is called on both runs, even
  // when the holder has nothing for it.
  if (ScriptedHomeHost* home = HomeHostOf(*journal)) home->Load(holder, prefix);
  // Register leaves refundStore null, so it has to be set before LoadScenario for this member to
  // be read. While it is null, the condition fails and the member is ignored.
  if (auto member = holder.find("refundStore"); member != holder.end() && refundStore) {
    refundStore->Load(*member, prefix + "refundStore");
  }
}

void ScriptedComponents::LoadScenario(const nlohmann::json& scenario) {
  // A scenario that is null, an array or a plain value is accepted and seeds nothing, whereas a
  // hostComponents member has to pass RequireObject.
  if (!scenario.is_object()) return;
  // The order decides which data wins. For the book, a rows list under hostComponents replaces the
  // one from the top level, while a list it omits keeps its top-level content.
  LoadMembers(scenario, "");
  if (auto nested = scenario.find("hostComponents"); nested != scenario.end()) {
    RequireObject(*nested, "hostComponents");
    LoadMembers(*nested, "hostComponents.");
  }
}

}  // namespace host
