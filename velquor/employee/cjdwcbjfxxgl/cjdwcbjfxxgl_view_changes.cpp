// The construction-unit view's release of ticked projects and the projects' information handed on.

#include "common/base_view_accessors.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_view.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

// The service's error text is appended straight after the closing colon.
constexpr char kProjectReleaseFailedPrefix[] = "工程项目参保关联登记解除失败，失败原因：";
constexpr char kProjectReleasedText[] = "工程项目参保关联登记信息解除成功";

// ordered_json writes members in the order they are first assigned, so the sequence of these
// lines, here and in the three builders below, is the order the receiver gets. Add or move a
// member only where its place in the output is meant to change.
nlohmann::ordered_json AmountObject(common::IGcxmcbxzjeItem& amount) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["djlx"] = amount.GetDjlx();
  object["zjjeId"] = amount.GetZjjeId();
  object["gczzj"] = amount.GetGczzj();
  object["zjje"] = amount.GetZjje();
  object["sbrq"] = amount.GetSbrq();
  return object;
}

nlohmann::ordered_json TypeObject(common::IGcxmcbxzItem& type) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["zsxmDm"] = type.GetZsxmDm();
  object["zspmDm"] = type.GetZspmDm();
  object["zszmDm"] = type.GetZszmDm();
  object["xzlxDm"] = type.GetXzlxDm();
  object["jfbl"] = type.GetJfbl();
  object["xmksrq"] = type.GetXmksrq();
  object["xmjsrq"] = type.GetXmjsrq();
  // Assigned before the loop so that a type without amounts still carries "jeList": [] instead of
  // lacking the member.
  object["jeList"] = nlohmann::ordered_json::array();
  rtl::ComPtr<common::IGcxmcbxzjeItems> amounts = type.GetGcxmCbxzJeList();
  // The null test sits in the loop condition, so a null list means no passes rather than a call on
  // null.
  for (int32_t i = 0; amounts && i < amounts->GetCount(); ++i) {
    object["jeList"].push_back(AmountObject(*amounts->GetGcxmcbxzjeItem(i)));
  }
  return object;
}

// Values go out as the record holds them, with no dictionary lookup or conversion; the agency is
// sent both as code and as name. The insurance types are nested through TypeObject, which in turn
// nests the amounts.
nlohmann::ordered_json ProjectObject(common::IGcxmcbxxItem& project) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["yxbz"] = project.GetYxbz();
  object["sbywxtbm"] = project.GetSbywxtbm();
  object["gcxmId"] = project.GetGcxmId();
  object["sbjbjgDm"] = project.GetSbjbjgDm();
  object["sbjbjgMc"] = project.GetSbjbjgMc();
  object["dwbh"] = project.GetDwbh();
  object["xmhtbh"] = project.GetXmhtbh();
  object["gcxmMc"] = project.GetGcxmMc();
  object["xmfzrMc"] = project.GetXmfzrMc();
  object["xmfzrdh"] = project.GetXmfzrdh();
  object["xmszdxzq"] = project.GetXmszdxzq();
  object["htje"] = project.GetHtje();
  object["lxrxm"] = project.GetLxrxm();
  object["lxdh"] = project.GetLxdh();
  object["lxdz"] = project.GetLxdz();
  object["yzbm"] = project.GetYzbm();
  object["xzxxList"] = nlohmann::ordered_json::array();
  rtl::ComPtr<common::IGcxmcbxzItems> types = project.GetGcxmCbxzList();
  for (int32_t i = 0; types && i < types->GetCount(); ++i) {
    object["xzxxList"].push_back(TypeObject(*types->GetGcxmcbxzItem(i)));
  }
  return object;
}

}  // namespace

// Only the first insurance type is looked at; dates of further types are ignored. Both outputs are
// overwritten in either case, so a project without a type list, or with a null first entry, yields
// two empty strings rather than the caller's old values.
void FirstTypeDates(common::IGcxmcbxxItem& project, std::string& start, std::string& end) {
  rtl::ComPtr<common::IGcxmcbxzItems> types = project.GetGcxmCbxzList();
  rtl::ComPtr<common::IGcxmcbxzItem> first = types ? types->GetGcxmcbxzItem(0) : nullptr;
  start = first ? first->GetXmksrq() : std::string();
  end = first ? first->GetXmjsrq() : std::string();
}

// Entry r of the array belongs to registration r. Two registrations, the first with three projects
// and the second with a null project list, give two objects whose "cbxxList" hold 3 and 0 entries;
// an empty collection gives an empty array, not null.
nlohmann::ordered_json ProjectInsuranceArray(common::IGcxmdjxxItems& registrations) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (int32_t r = 0; r < registrations.GetCount(); ++r) {
    rtl::ComPtr<common::IGcxmdjxxItem> registration = registrations.GetGcxmdjxxItem(r);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["zgswjgDm"] = registration->GetZgswjgDm();
    object["zgswjgMc"] = registration->GetZgswjgMc();
    object["zgswksDm"] = registration->GetZgswksDm();
    object["zgswksMc"] = registration->GetZgswksMc();
    object["jfrztDm"] = registration->GetJfrztDm();
    object["cbxxList"] = nlohmann::ordered_json::array();
    rtl::ComPtr<common::IGcxmcbxxItems> projects = registration->GetGcxmCbxxList();
    for (int32_t p = 0; projects && p < projects->GetCount(); ++p) {
      object["cbxxList"].push_back(ProjectObject(*projects->GetGcxmcbxxItem(p)));
    }
    // The object is made afresh on each pass, so it can be moved, which spares a copy of the whole
    // nested tree.
    array.push_back(std::move(object));
  }
  return array;
}

// Sends the ticked projects in one request and tells two kinds of failure apart: a false return
// means the call as a whole failed, while after a true return single entries may still have been
// refused and are counted on the list that was sent.
void TfrmCjdwcbjfxxglView::Release(common::IGcxmcbxxItems& ticked) {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IGcxmjcgltjItems> releases = service->NewGcxmjcgltjItems();
  for (int32_t i = 0; i < ticked.GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmcbxxItem> entry = ticked.GetGcxmcbxxItem(i);
    rtl::ComPtr<common::IGcxmjcgltjItem> release = service->NewGcxmjcgltjItem();
    // These four codes are what the request says of a project. Entries are added in the order of
    // the ticked ones, so both lists run in parallel.
    release->SetSbywxtbm(entry->GetSbywxtbm());
    release->SetDwbh(entry->GetDwbh());
    release->SetSbjbjgDm(entry->GetSbjbjgDm());
    release->SetGcxmid(entry->GetGcxmId());
    releases->Add(release.Get());
  }
  // Held in a local pointer so that the progress view stays alive for the whole call, which
  // receives only the raw pointer.
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synGcxmjcglsqxxtj(common::GetIKjywrInfo()->GetDjxh(), releases.Get(), progress.Get())) {
    common::Warn(kProjectReleaseFailedPrefix + ServiceErrorText(*service));
    return;
  }
  // With three ticked and one refused, the result dialog opens with both lists; with none refused,
  // the plain success message is enough.
  if (releases->CountFailed() >= 1) ShowCjdwReleaseResult(*releases, ticked);
  else common::Inform(kProjectReleasedText);
  // Also reached when some entries were refused, since the others may have been released. A call
  // that failed as a whole has returned above and refreshes nothing.
  AfterChange();
}

// Hands on the registrations held in all_, not just the ones shown or ticked. Before a list has
// been loaded all_ is null and nothing is sent.
void TfrmCjdwcbjfxxglView::RefreshContributionInfo() {
  if (!all_) return;
  // Lives until the method returns, so it spans both the building of the array and the saving.
  ProgressDisplay progress("参保登记信息更新中", 100);
  std::string text;
  common::GetIContributionInfoService()->SaveProjectInsuranceInfo(ProjectInsuranceArray(*all_), text);
}

}  // namespace velquor
