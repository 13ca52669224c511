// The unit view's changes: adding an association, releasing ticked registrations, and handing the
// unit's insurance information on after each.

#include "common/base_view_accessors.h"
#include "common/log.h"
#include "common/user_messages.h"
#include "rtl/strings.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "vcl/kernel/application.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/employee/association_grid.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_view.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

constexpr char kNothingTickedText[] = "请勾选列表中需要解除关联的单位参保信息";
constexpr char kMappingMissingText[] = "社保经办机构与社保业务系统编码对照表配置错误，请联系系统管理人员";
constexpr char kUnitReleaseFailedPrefix[] = "单位参保关联登记解除失败，失败原因：";
constexpr char kUnitReleasedText[] = "单位参保关联登记信息解除成功";
constexpr char kXjOption[] = "support_xj_V1.0.012";
// The refresh kind the company service is told.
constexpr int32_t kRegistrationRefresh = 33;

// An ordered_json keeps its members in the order they are assigned, so moving a line here or in
// the two helpers below changes the text produced.
void AddRegistrationMembers(nlohmann::ordered_json& row, common::IDwdjxxItem& registration) {
  row["zgswjg_dm"] = registration.GetZgswjgDm();
  row["zgswjgMc"] = registration.GetZgswjgMc();
  row["jfrzt_dm"] = registration.GetJfrztDm();
  row["zgswks_dm"] = registration.GetZgswksDm();
  row["zgswksmc"] = registration.GetZgswksMc();
  const std::string dwlx = registration.GetDwlxDm();
  // An empty code is written as the word "invalid", so the member never holds an empty string.
  row["dwlx_dm"] = dwlx.empty() ? "invalid" : dwlx;
}

void AddUnitMembers(nlohmann::ordered_json& row, common::IDwcbxxItem& unit) {
  row["yxbz"] = unit.GetYxbz();
  row["sbjbjg_dm"] = unit.GetSbjbjgDm();
  row["sbjbjgMc"] = unit.GetSbjbjgMc();
  row["dwsbbm"] = unit.GetDwsbbm();
  row["xzqh_dm"] = unit.GetXzqhDm();
  row["xzqhmc"] = unit.GetXzqhMc();
  row["lxrxm"] = unit.GetLxrxm();
  row["lxdh"] = unit.GetLxdh();
  row["lxdz"] = unit.GetLxdz();
  row["yzbm"] = unit.GetYzbm();
  row["dwcbzt"] = unit.GetDwcbztDm();
  row["dwcbztmc"] = unit.GetDwcbztMc();
  row["dwtslb"] = unit.GetTsdwlbDm();
  row["dwtslbmc"] = unit.GetTsdwlbMc();
  row["djzclx"] = unit.GetDjzclxDm();
  row["sshy"] = unit.GetSshyDm();
  row["sbdjxh"] = unit.GetSbdjxh();
}

// Several keys differ from their getters: ksjfrq takes GetKsjfyf, tzjfrq takes GetTzjfyf and
// xzcbzt takes GetDwcbjfztDm. Go by the assignment, not by the likeness of the names.
void AddTypeMembers(nlohmann::ordered_json& row, common::IDwcbxzItem& type) {
  row["zsxm_dm"] = type.GetZsxmDm();
  row["zspm_dm"] = type.GetZspmDm();
  row["zszm_dm"] = type.GetZszmDm();
  row["tcqbm"] = type.GetTcqBm();
  row["tcqmc"] = type.GetTcqMc();
  row["xzcbzt"] = type.GetDwcbjfztDm();
  row["xzcbztmc"] = type.GetDwcbjfztMc();
  row["dwcbtslb"] = type.GetDwcbtslbDm();
  row["dwcbtslbmc"] = type.GetDwcbtslbMc();
  row["jsbz"] = type.GetJsbzDm();
  row["ksjfrq"] = type.GetKsjfyf();
  row["tzjfrq"] = type.GetTzjfyf();
  row["xzlx_dm"] = type.GetXzlxDm();
  row["cbxz_id"] = type.GetCbxzId();
}

}  // namespace

// Flattens the tree of registrations, units and insurance types into one row for each type,
// repeating the members of its registration and unit. A registration with two units of three types
// and one type gives four rows; a unit without types gives none. Nothing is filtered, so a unit
// whose yxbz is not "Y" goes along with its flag, although Search keeps it out of the grid.
nlohmann::ordered_json UnitInsuranceArray(common::IDwdjxxItems& registrations) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (int32_t r = 0; r < registrations.GetCount(); ++r) {
    rtl::ComPtr<common::IDwdjxxItem> registration = registrations.GetDwdjxxItem(r);
    rtl::ComPtr<common::IDwcbxxItems> units = registration->GetDwCbxxList();
    for (int32_t u = 0; units && u < units->GetCount(); ++u) {
      rtl::ComPtr<common::IDwcbxxItem> unit = units->GetDwcbxxItem(u);
      rtl::ComPtr<common::IDwcbxzItems> types = unit->GetDwCbxzlist();
      for (int32_t t = 0; types && t < types->GetCount(); ++t) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        AddRegistrationMembers(row, *registration);
        AddUnitMembers(row, *unit);
        AddTypeMembers(row, *types->GetDwcbxzItem(t));
        array.push_back(std::move(row));
      }
    }
  }
  return array;
}

// Fetches the unassociated registrations and lets the dialog associate one with current_. A failed
// query, an empty list or a false answer from the dialog ends it with nothing reloaded.
void TfrmDwcbjfxxgl::AddAssociation() {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwwgljcxxItems> list = service->NewDwwgljcxxItems();
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synYrdwwglcbxxCx(common::GetIKjywrInfo()->GetDjxh(), list, progress.Get())) {
    common::Inform(ServiceErrorText(*service));
    return;
  }
  if (list->GetCount() == 0) {
    common::Inform(kNoUnassociatedText);
    return;
  }
  if (!AddDwAssociation(current_.Get(), *list)) return;
  // RefreshContributionInfo sends whatever all_ holds at that moment, so it has to follow the
  // reload.
  ReloadAll();
  RefreshContributionInfo();
}

void TfrmDwcbjfxxgl::ReleaseTicked() {
  common::LogEnter("TfrmDwcbjfxxgl.btnJcglClick");
  rtl::ComPtr<common::IDwcbxxItems> ticked = CollectChecked();
  // Evaluated left to right: a declined confirmation runs no check, and a failed check sends
  // nothing.
  if (ConfirmDwRelease(*ticked) && CheckRelease(*ticked)) Release(*ticked);
  common::LogLeave("TfrmDwcbjfxxgl.btnJcglClick");
}

// All or nothing: a single agency without a business system code stops the whole release before
// anything is sent.
bool TfrmDwcbjfxxgl::CheckRelease(common::IDwcbxxItems& ticked) const {
  if (ticked.GetCount() == 0) {
    common::Inform(kNothingTickedText);
    return false;
  }
  for (int32_t i = 0; i < ticked.GetCount(); ++i) {
    std::string sbywxtbm;
    if (!AgencyBusinessSystem(ticked.GetDwcbxxItem(i)->GetSbjbjgDm(), sbywxtbm)) {
      common::Inform(kMappingMissingText);
      return false;
    }
  }
  return true;
}

// Sends one release item for each ticked unit in a single request. Relies on CheckRelease having
// passed for the same list.
void TfrmDwcbjfxxgl::Release(common::IDwcbxxItems& ticked) {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwjcgltjItems> releases = service->NewDwjcgltjItems();
  for (int32_t i = 0; i < ticked.GetCount(); ++i) {
    rtl::ComPtr<common::IDwcbxxItem> entry = ticked.GetDwcbxxItem(i);
    rtl::ComPtr<common::IDwjcgltjItem> release = service->NewDwjcgltjItem();
    std::string sbywxtbm;
    // The result is not tested here because CheckRelease has already looked up each agency of the
    // list.
    AgencyBusinessSystem(entry->GetSbjbjgDm(), sbywxtbm);
    release->SetSbywxtbm(sbywxtbm);
    release->SetDwbh(entry->GetDwsbbm());
    release->SetSbjbjgDm(entry->GetSbjbjgDm());
    releases->Add(release.Get());
  }
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  // When the request itself fails there are no outcomes to show, so the view stays as it was,
  // without a reload.
  if (!service->synYrdwcbjfxxgljctj(common::GetIKjywrInfo()->GetDjxh(), releases.Get(), progress.Get())) {
    common::Warn(kUnitReleaseFailedPrefix + ServiceErrorText(*service));
    return;
  }
  // An answered request can still hold refused items. With three sent and one refused, the item
  // list is shown instead of the success text, and the reload below still runs because the other
  // two have changed.
  if (releases->CountFailed() >= 1) ShowDwReleaseResult(*releases);
  else common::Inform(kUnitReleasedText);
  ReloadAll();
  RefreshContributionInfo();
}

// Turns all_ into the flat array, has the contribution service save it and give back a text, and
// passes that text to the company service. Does nothing before a first successful load, when all_
// is still null.
void TfrmDwcbjfxxgl::RefreshContributionInfo() {
  if (!all_) return;
  ProgressDisplay progress("参保登记信息更新中", 100);
  // View() may be null, hence the test before each use of the bar.
  if (progress.View()) progress.View()->SetPosition(0);
  std::string text;
  common::GetIContributionInfoService()->SaveUnitInsuranceInfo(UnitInsuranceArray(*all_), text);
  auto companies = common::GetICompanyService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  // The second update runs only when the first succeeded and the area's option reads "Y" in either
  // case; the body is entered only when that second update fails. The refresh kind stands last in
  // the first call but before the two zeros in the second.
  if (companies->UpdateInsuranceRegistration(djxh, text, progress.View(), 0, 0, kRegistrationRefresh) &&
      rtl::SameText(AreaDifferValue(kXjOption), "Y") &&
      !companies->UpdateInsuranceRegistrationEx(djxh, nullptr, progress.View(), kRegistrationRefresh, 0, 0)) {
    // The reason is fetched as the host expects, not shown.
    std::string reason;
    companies->GetErrorText(reason);
  }
  if (progress.View()) progress.View()->SetPosition(100);
  // Handles the waiting window messages, so the full bar can be painted before the progress
  // display goes out of scope.
  vcl::Application->ProcessMessages();
}

}  // namespace velquor
