// The start of the regional wage adjustment view: the regional configuration, the insurance data, the
// declared wages and the pick maps are prepared; the staged rows are brought in step with the declared
// ones when the employee or wage data changed; the person-type choice follows the pick maps.
#include <exception>

#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/system_settings.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_tz_view.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/regional_adjust/regional_adjust_sync.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

// The view is disabled for the life of the scope.
class RegionalViewDisabled {
public:
  // The destructor enables the view again on every way out of the scope, exceptions included. It
  // sets true rather than the earlier state.
  explicit RegionalViewDisabled(vcl::TControl& view) : view_(view) { view_.SetEnabled(false); }
  ~RegionalViewDisabled() { view_.SetEnabled(true); }
  RegionalViewDisabled(const RegionalViewDisabled&) = delete;
  RegionalViewDisabled& operator=(const RegionalViewDisabled&) = delete;

private:
  vcl::TControl& view_;
};

}  // namespace

// Fills publicInstitution_ and maps_, which DealWithServerDataChange and SetViewWithData read, so
// it has to succeed before they run. Each step starts only after the one before it succeeded, and
// an exception is logged and returned as false.
bool TfrmJfgz_Nd_3300_TZ::SynServerData() {
  common::LogTrace trace("TfrmJfgz_Nd_3300_TZ.synServerData");
  std::string message, prepareError;
  bool result = false;
  try {
    common::TWaitHint hint("同步数据中，请稍候");
    RegionalViewDisabled disabled(*this);
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    rtl::ComPtr<host::IXjSyspzxxIntf> settings = GetIXjSyspzxxIntf();
    if (!settings->Load(nullptr)) {
      // The text is fetched here because settings goes out of scope with the try block.
      message = LastErrorText(*settings);
    } else if (common::GetIContributionInfoService()->PrepareInsuranceInfo(HostProgressView().Get(), prepareError)) {
      publicInstitution_ = GetICompanyInstitution()->IsPublicInstitution();
      // If the declared wages cannot be prepared, the pick maps are not loaded, so the error text
      // read below belongs to the call that failed.
      if (!service_->PrepareDeclaredWages(nullptr) ||
          !service_->LoadPickMaps(maps_.establishment, maps_.nonEstablishment, maps_.retirees, 0, nullptr)) {
        message = LastErrorText(*service_);
      } else {
        result = true;
      }
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfgz_Nd_3300_TZ.synServerData]") + e.what());
    result = false;
  }
  auto ui = common::GetIUIService();
  // The messages are shown after the try block, when the wait hint is gone and the view is enabled
  // again.
  if (!message.empty()) ui->ShowInfo(message, 0);
  if (!prepareError.empty()) ui->ShowInfo("参保信息预处理失败：" + prepareError, 0);
  return result;
}

bool TfrmJfgz_Nd_3300_TZ::DealWithServerDataChange() {
  common::LogTrace trace("TfrmJfgz_Nd_3300_TZ.dealWithServerDataChange");
  try {
    // The stamp is stored under a key that includes the value of GetZgswjg, so each such value has
    // its own stamp.
    const std::string stampKey = kRegionalStampPrefix + common::GetIKjywrInfo()->GetZgswjg();
    const std::string current =
        regional_adjust::DataStamp(SysParamValue("zg_last_gxsj"), SysParamValue("gz_last_gxsj"));
    // maps_ must already hold the declared rows, as they are what gets staged again. The lambda
    // may hold stampKey by reference because it is called only during this call.
    const auto outcome = regional_adjust::SyncStagedRows(
        *service_, maps_, SysParamValue(stampKey), current,
        [&stampKey](const std::string& stamp) { common::GetISysParamIntf()->SetValue(stampKey, stamp); });
    if (outcome == regional_adjust::SyncOutcome::LoadFailed) {
      common::GetIUIService()->ShowInfo(LastErrorText(*service_), 0);
    }
    // Unchanged data, an empty staging list and a finished restaging all count as success. Of the
    // two failures, only the failed load shows a message here.
    return outcome != regional_adjust::SyncOutcome::LoadFailed && outcome != regional_adjust::SyncOutcome::AddFailed;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfgz_Nd_3300_TZ.dealWithServerDataChange]") + e.what());
    return false;
  }
}

void TfrmJfgz_Nd_3300_TZ::SetViewWithData() {
  common::LogTrace trace("TfrmJfgz_Nd_3300_TZ.setViewWithData");
  cbxCbrylx->Items().Clear();
  for (const std::string& choice : regional_adjust::PersonTypeChoices(publicInstitution_, maps_)) {
    cbxCbrylx->Items().Add(choice);
  }
  // The first choice is selected, or none when the list is empty. This comes before the mode is
  // worked out, since WageModeOf reads the text of the box.
  cbxCbrylx->SetItemIndex(cbxCbrylx->Items().Count() > 0 ? 0 : -1);
  if (publicInstitution_) ApplyLayout(-1);
  // A public institution with establishment staff starts in mode 1, because that choice comes
  // first; one with only non-establishment staff starts in mode 0.
  ApplyLayout(regional_adjust::WageModeOf(publicInstitution_, maps_, cbxCbrylx->Text()));
}

}  // namespace velquor
