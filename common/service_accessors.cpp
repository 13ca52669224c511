/*
 * Keeps one lazily filled accessor per service and lets the GetI... functions hand out what it
 * holds. The first call of a getter asks the service library for a filed instance, has one created
 * and registered if there is none, and caches it; later calls return the cached one without going
 * to the library. Getters and ReleaseServiceAccessors share the single struct behind All(). A
 * release empties the caches but not the accessors, so a getter called afterwards starts a fresh
 * look-up. Callbacks added through OnReleaseServiceAccessors run at the end of each release.
 */
#include "common/service_accessors.h"

#include <functional>
#include <vector>

#include "common/service_accessor.h"

namespace common {

namespace {

// The plug-in's accessors in one place, so that unloading can release them all.
struct Accessors {
  // An accessor stores only the pointer to its failure text, so the text must outlive it; string
  // literals do. The same text is raised whether the library is missing or the creation fails.
  ServiceAccessor<IClassRepositoryService> classRepository{"创建ClassRepositoryService接口失败！"};
  // DefaultServiceAccessor keeps a bare pointer: the cached instance lives only as long as the
  // library's registration under "Default" holds it.
  DefaultServiceAccessor<host::IUIService> ui{"创建通用界面管理接口失败！"};
  DefaultServiceAccessor<host::IPlatformManager> platform{"创建门户代理平台组件接口失败！"};
  DefaultServiceAccessor<host::IBaseFuncs> baseFuncs{"创建公共函数集组件接口失败！"};
  ServiceAccessor<host::IDictionaryService> dictionary{"创建平台组件接口失败！"};
  ServiceAccessor<host::ISysParamIntf> sysParams{"创建系统参数组件接口失败！"};
  ServiceAccessor<IGroupService> groups{"创建平台组件接口[IGroupService]失败！"};
  ServiceAccessor<IKjywrInfo> company{"创建门户代理平台组件接口失败！"};
  ServiceAccessor<ISyspzxxIntf> syspzxx{"创建ISyspzxxIntf接口失败！"};
  ServiceAccessor<host::IEmployeeService> employees{"创建EmployeeService接口失败！"};
  ServiceAccessor<ISealService> seals{"创建平台组件接口ISealService失败！"};
  ServiceAccessor<ISbfjnService> feePayment{"创建平台组件接口ISbfjnService失败！"};
  ServiceAccessor<IKjywrService> accounts{"创建门户代理平台组件接口失败！"};
  ServiceAccessor<ISysDifferService> differ{"创建差异化接口失败！"};
  ServiceAccessor<IUserRightsService> userRights{"创建平台组件接口失败！"};
  ServiceAccessor<IWszmService> certificates{"创建平台组件接口IWszmService失败！"};
  ServiceAccessor<IYhxxServiceIntf> bankDictionaries{"创建平台组件接口IYhxxServiceIntf失败！"};
  ServiceAccessor<ISfxyServiceIntf> agreements{"创建平台组件接口ISfxyServiceIntf失败！"};
  ServiceAccessor<IZcptServiceIntf> supportPlatform{"创建平台组件接口IZcptServiceIntf失败！"};
  ServiceAccessor<host::IFpsbIntf> batchedDeclaration{"创建平台组件接口失败！"};
  ServiceAccessor<host::IJssbIntf> settlement{"创建平台组件接口[IJssbIntf]失败！"};
  ServiceAccessor<host::ICjdwSbfSbIntf> specialPayers{"创建平台组件接口失败！"};
  ServiceAccessor<host::IPtqyIntf> platformEnterprises{"创建平台组件接口失败！"};
  ServiceAccessor<host::ISxZynjjktzdService> annuityNotices{"创建平台组件接口ISxZynjjktzdService失败！"};
  ServiceAccessor<host::ICompanyService> companyService{"创建平台组件接口失败！"};
  DefaultServiceAccessor<host::IExcelService> excel{"创建Excel管理组件接口失败！"};
  ServiceAccessor<host::IDwcbxxService> unitRegistrations{"创建DwcbxxService接口失败！"};
  ServiceAccessor<host::InjfgzIntf> annualWages{"创建InjfgzIntf接口失败！"};
  ServiceAccessor<host::IHdsbMgr> declarations{"创建平台组件接口失败！"};
  ServiceAccessor<host::IPaymentMgr> payments{"创建平台组件接口失败！"};
  ServiceAccessor<host::IHdsbDAO> localDeclarations{"创建平台组件接口[IHdsbDAO]失败！"};
  ServiceAccessor<host::IPaymentDAO> localPayments{"创建平台组件接口[IPaymentDAO]失败！"};
  ServiceAccessor<host::IContributionInfoService> contributions{"创建接口失败！"};
  ServiceAccessor<host::IZgjfdjMgr> stagedRegistrations{"创建平台组件接口失败！"};
  ServiceAccessor<host::Injfgz_rc_aryIntf> newHireWages{"创建Injfgz_rc_aryIntf接口失败！"};
  ServiceAccessor<host::Injfgz_rc_axzIntf> newHireTypeWages{"创建Injfgz_rc_axzIntf接口失败！"};
  // Has the same failure text as ui but is a counted accessor filed under the interface's id, so
  // the two never share an instance name or a cache.
  ServiceAccessor<IUIExService> uiEx{"创建通用界面管理接口失败！"};
  ServiceAccessor<host::IDwgzzeManager> unitTotalWages{"创建IDwgzzeManager接口失败！"};
};

// Built by the first call, so no accessor exists before it is needed. Counted references still
// cached at static destruction would be given back only then; ReleaseServiceAccessors does it
// earlier, at a moment the plug-in chooses.
Accessors& All() {
  static Accessors accessors;
  return accessors;
}

// A function-local static, so that a feature may register from a static initialiser in another
// source file, whatever the initialisation order. The list is not emptied by a release.
std::vector<std::function<void()>>& FeatureReleases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}

}  // namespace

// For this and the other getters, a filed instance that lacks the interface raises EIntfCastError
// instead of EServiceAccessError. Either way the cache stays empty and the next call tries again.
rtl::ComPtr<IClassRepositoryService> GetIClassRepositoryService() { return All().classRepository.Get(); }
rtl::ComPtr<host::IUIService> GetIUIService() { return All().ui.Get(); }
rtl::ComPtr<host::IPlatformManager> GetIPlatformManager() { return All().platform.Get(); }
rtl::ComPtr<host::IBaseFuncs> GetIBaseFuncs() { return All().baseFuncs.Get(); }
rtl::ComPtr<host::IDictionaryService> GetIDictionaryService() { return All().dictionary.Get(); }
rtl::ComPtr<host::ISysParamIntf> GetISysParamIntf() { return All().sysParams.Get(); }
rtl::ComPtr<IGroupService> GetIGroupService() { return All().groups.Get(); }
// Sharing comes from the look-up order: Query runs before Create, so if another plug-in has
// already registered the object under this id, that one is cached here and no second one is made.
rtl::ComPtr<IKjywrInfo> GetIKjywrInfo() { return All().company.Get(); }
rtl::ComPtr<ISyspzxxIntf> GetISyspzxxIntf() { return All().syspzxx.Get(); }
rtl::ComPtr<host::IEmployeeService> GetIEmployeeService() { return All().employees.Get(); }
rtl::ComPtr<ISealService> GetISealService() { return All().seals.Get(); }
rtl::ComPtr<ISbfjnService> GetISbfjnService() { return All().feePayment.Get(); }
rtl::ComPtr<IKjywrService> GetIKjywrService() { return All().accounts.Get(); }
rtl::ComPtr<ISysDifferService> GetISysDifferService() { return All().differ.Get(); }
rtl::ComPtr<IUserRightsService> GetIUserRightsService() { return All().userRights.Get(); }
rtl::ComPtr<IWszmService> GetIWszmService() { return All().certificates.Get(); }
rtl::ComPtr<IYhxxServiceIntf> GetIYhxxServiceIntf() { return All().bankDictionaries.Get(); }
rtl::ComPtr<ISfxyServiceIntf> GetISfxyServiceIntf() { return All().agreements.Get(); }
rtl::ComPtr<IZcptServiceIntf> GetIZcptServiceIntf() { return All().supportPlatform.Get(); }
rtl::ComPtr<host::IFpsbIntf> GetIFpsbIntf() { return All().batchedDeclaration.Get(); }
rtl::ComPtr<host::IJssbIntf> GetIJssbIntf() { return All().settlement.Get(); }
rtl::ComPtr<host::ICjdwSbfSbIntf> GetICjdwSbfSbIntf() { return All().specialPayers.Get(); }
rtl::ComPtr<host::IPtqyIntf> GetIPtqyIntf() { return All().platformEnterprises.Get(); }
rtl::ComPtr<host::ISxZynjjktzdService> GetISxZynjjktzdService() { return All().annuityNotices.Get(); }
rtl::ComPtr<host::ICompanyService> GetICompanyService() { return All().companyService.Get(); }
rtl::ComPtr<host::IExcelService> GetIExcelService() { return All().excel.Get(); }
rtl::ComPtr<host::IDwcbxxService> GetIDwcbxxService() { return All().unitRegistrations.Get(); }
rtl::ComPtr<host::InjfgzIntf> GetInjfgzIntf() { return All().annualWages.Get(); }
rtl::ComPtr<host::IHdsbMgr> GetIHdsbMgr() { return All().declarations.Get(); }
rtl::ComPtr<host::IPaymentMgr> GetIPaymentMgr() { return All().payments.Get(); }
rtl::ComPtr<host::IHdsbDAO> GetIHdsbDAO() { return All().localDeclarations.Get(); }
rtl::ComPtr<host::IPaymentDAO> GetIPaymentDAO() { return All().localPayments.Get(); }
rtl::ComPtr<host::IContributionInfoService> GetIContributionInfoService() { return All().contributions.Get(); }
rtl::ComPtr<host::IZgjfdjMgr> GetIZgjfdjMgr() { return All().stagedRegistrations.Get(); }
rtl::ComPtr<host::Injfgz_rc_aryIntf> GetInjfgz_rc_aryIntf() { return All().newHireWages.Get(); }
rtl::ComPtr<host::Injfgz_rc_axzIntf> GetInjfgz_rc_axzIntf() { return All().newHireTypeWages.Get(); }
rtl::ComPtr<IUIExService> GetIUIExService() { return All().uiEx.Get(); }
rtl::ComPtr<host::IDwgzzeManager> GetIDwgzzeManager() { return All().unitTotalWages.Get(); }

// Each member of Accessors needs its line here: a counted one left out would keep its reference
// until static destruction, an uncounted one would keep a pointer the library may no longer back.
// Clearing an accessor that was never used does nothing.
void ReleaseServiceAccessors() {
  Accessors& accessors = All();
  accessors.classRepository.Clear();
  // Only sets the pointer to null; no reference is given back, because none was taken for the
  // cache.
  accessors.ui.Clear();
  accessors.platform.Clear();
  accessors.baseFuncs.Clear();
  accessors.dictionary.Clear();
  accessors.sysParams.Clear();
  accessors.groups.Clear();
  accessors.company.Clear();
  accessors.syspzxx.Clear();
  accessors.employees.Clear();
  accessors.seals.Clear();
  accessors.feePayment.Clear();
  accessors.accounts.Clear();
  accessors.differ.Clear();
  accessors.userRights.Clear();
  accessors.certificates.Clear();
  accessors.bankDictionaries.Clear();
  accessors.agreements.Clear();
  accessors.supportPlatform.Clear();
  accessors.batchedDeclaration.Clear();
  accessors.settlement.Clear();
  accessors.specialPayers.Clear();
  accessors.platformEnterprises.Clear();
  accessors.annuityNotices.Clear();
  accessors.companyService.Clear();
  accessors.excel.Clear();
  accessors.unitRegistrations.Clear();
  accessors.annualWages.Clear();
  accessors.declarations.Clear();
  accessors.payments.Clear();
  accessors.localDeclarations.Clear();
  accessors.localPayments.Clear();
  accessors.contributions.Clear();
  accessors.stagedRegistrations.Clear();
  accessors.newHireWages.Clear();
  accessors.newHireTypeWages.Clear();
  accessors.uiEx.Clear();
  accessors.unitTotalWages.Clear();
  // Callbacks run in the order they were added. One must not add another callback here, since
  // growing the vector invalidates the loop's iterators, and must not throw, or those after it are
  // skipped. A callback that calls a getter fills a cache that was just cleared, and it stays
  // filled until the next release.
  for (const std::function<void()>& release : FeatureReleases()) release();
}

// No check for duplicates: a callback added twice runs twice per release. It stays listed
// afterwards, so it must cope with being run again when nothing is left to free.
void OnReleaseServiceAccessors(std::function<void()> release) { FeatureReleases().push_back(std::move(release)); }

}  // namespace common
