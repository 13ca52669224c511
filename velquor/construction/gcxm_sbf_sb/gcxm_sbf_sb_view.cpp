/*
 * Drives the form from opening to a displayed project. FormShow loads the assessed project ids and
 * starts a timer; its tick reads the configuration and runs the download, which fills the two
 * combo boxes and queries the chosen project. Query is the gate: it turns away assessed or
 * undeclarable projects and otherwise shows what it has stored in details_ and mode_. A new choice
 * in either combo box clears the old project's data before it queries again.
 */
#include "velquor/construction/gcxm_sbf_sb/gcxm_sbf_sb_view.h"

#include <algorithm>

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/Frm_GcxmSbfSB_bind.h"
#include "host/company_service_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/kernel/timer.h"
#include "velquor/construction/cjdw_component_error.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/widgets/item_view_parts.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// The initialiser runs for its side effect, registering the class under its menu code during
// static initialisation; the constant itself is not read.
[[maybe_unused]] const bool gcxmSbfSbViewRegistered = [] {
  RegisterViewClass(&TFrm_GcxmSbfSB::StaticClass(), ViewId(kGcxmSbfSbMenuCode));
  return true;
}();

constexpr char kNothingToDeclare[] = "无可申报的工程项目信息。";

std::string CompanyServiceError() {
  std::string text;
  common::GetICompanyService()->GetErrorText(text);
  return text;
}

bool NonEmptyList(const nlohmann::json& project, const char* key) {
  auto found = project.find(key);
  return found != project.end() && found->is_array() && !found->empty();
}

}  // namespace

TFrm_GcxmSbfSB::TFrm_GcxmSbfSB(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrm_GcxmSbfSB(*this);
}

const TViewClass& TFrm_GcxmSbfSB::StaticClass() {
  // A function-local static is built on first use, so the registration above can call this
  // whatever the order in which other static objects are initialised.
  static const auto cls = MakeViewClass<TFrm_GcxmSbfSB>("TFrm_GcxmSbfSB", &Tfrm_ViewBase::StaticClass());
  return cls;
}

// The pointer leads into details_ and is invalid once Query assigns a new array. It is null when
// the reply was no array, was empty or did not start with an object.
nlohmann::json* TFrm_GcxmSbfSB::Project() {
  if (!details_.is_array() || details_.empty() || !details_[0].is_object()) return nullptr;
  return &details_[0];
}

void TFrm_GcxmSbfSB::FormCreate(vcl::TObject*) {
  RunLogged("[TFrm_GcxmSbfSB.InitGridPj]", [this] { InitGridPj(); });
  RunLogged("[TFrm_GcxmSbfSB.InitGridPay]", [this] { InitGridPay(); });
  open_ = GcxmOpenEntries();
  amountRows_ = 0;
  scrlMain->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int delta, int, int, bool& handled) {
    // A positive delta means the wheel turned up, so it is subtracted: one usual notch of 120
    // moves the position by 12.
    scrlMain->VertScrollBar().SetPosition(scrlMain->VertScrollBar().Position() - delta / 10);
    handled = true;
  };
}

void TFrm_GcxmSbfSB::FormShow(vcl::TObject*) {
  assessedIds_ = nlohmann::json::array();
  RunLogged("[TFrm_GcxmSbfSB.FormShow]", [this] {
    // For other areas the list stays empty, so IsAssessed answers false for each id.
    if (CompanyArea() != "31") return;
    bool found = false;
    {
      // The inner block ends the progress display before a warning can appear.
      ProgressDisplay progress("正在查询核定信息", 100);
      found = common::GetICjdwSbfSbIntf()->QueryAssessedProjectIds({{"djxh", common::GetIKjywrInfo()->GetDjxh()}},
                                                                   assessedIds_, progress.View(), 100);
    }
    if (!found) {
      common::Warn("核定信息查询失败，失败原因：" + CjdwComponentError());
      // The close is posted, not carried out here, so this handler finishes before the window
      // handles it.
      win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
    }
  });
  // The query writes into assessedIds_ directly; this restores the array that IsAssessed goes
  // through.
  if (!assessedIds_.is_array()) assessedIds_ = nlohmann::json::array();
  tmrInit->SetEnabled(true);
}

void TFrm_GcxmSbfSB::tmrInitTimer(vcl::TObject*) {
  // Stopped before the slow work, so a further tick cannot start the initialisation a second time.
  tmrInit->SetEnabled(false);
  std::string enabled;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_CJDWCJGCZJ", "", enabled);
  if (enabled == "Y") {
    ProgressDisplay progress("正在查询配置信息", 100);
    if (!common::GetISyspzxxIntf()->synCxkxtcsCx(progress.View(), false)) {
      // The display is still in scope here, so it is closed by hand before the message.
      progress.Close();
      rtl::ComPtr<common::IErrorInfo> error;
      common::GetISyspzxxIntf()->GetErrorInfo(error);
      common::Inform(error != nullptr ? error->GetMessage() : std::string());
      win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
    }
  }
  // Adding and cost editing stay closed until a project has been queried and shown.
  btnAdd->SetVisible(false);
  edtXmZj->SetReadOnly(true);
  btnDownloadClick(this);
}

void TFrm_GcxmSbfSB::btnDownloadClick(vcl::TObject*) {
  btnDownload->SetEnabled(false);
  // The destructor enables the button again on each way out, including the early return after a
  // failed update.
  struct EnableAgain {
    controls::TNuvSpeedButton& button;
    ~EnableAgain() { button.SetEnabled(true); }
  } enableAgain{*btnDownload};
  RunGuarded("TFrm_GcxmSbfSB.btnDownloadClick", [this] {
    bool updated = false;
    {
      ProgressDisplay progress("正在更新工程项目信息", 100);
      updated = common::GetICompanyService()->UpdateConstructionProjects(progress.View(), 100, 0, 0);
    }
    if (!updated) {
      const std::string error = CompanyServiceError();
      common::Warn(error.empty() ? "更新失败。" : error);
      return;
    }
    RunLogged("[TFrm_GcxmSbfSB.InitUI]", [this] { InitUI(); });
    RunLogged("[TFrm_GcxmSbfSB.ClearUI]", [this] { ClearUI(); });
    // With exactly one project the combo boxes already stand on it and it is queried at once. With
    // several they stand on the choose text, and Query stops after disabling btnTjsb.
    btnSearchClick(nullptr);
  });
}

void TFrm_GcxmSbfSB::InitUI() {
  nlohmann::json projects;
  common::GetICompanyService()->GetConstructionProjects(nullptr, nullptr, projects);
  projects_ = projects.is_array() ? projects : nlohmann::json::array();
  cbbGcxmId->Items().Clear();
  cbbGcxmMc->Items().Clear();
  for (const auto& project : projects_) {
    cbbGcxmId->Items().Add(rtl::JsonMemberText(project, "gcxmId"));
    cbbGcxmMc->Items().Add(rtl::JsonMemberText(project, "gcxmMc"));
  }
  // The choose text goes into both boxes at position 0, which keeps their indices parallel. It
  // also shifts them by one against projects_, so a project is identified by its id text, not by
  // the index.
  if (projects_.size() > 1) {
    cbbGcxmId->Items().Insert(0, kChooseText);
    cbbGcxmMc->Items().Insert(0, kChooseText);
  }
  for (controls::TNuvComboBox* box : {cbbGcxmId, cbbGcxmMc}) {
    box->SetItemIndex(0);
    AdjustComboDropWidth(*box);
  }
  btnSearch->SetEnabled(!projects_.empty());
  if (projects_.empty()) common::Inform(kNothingToDeclare);
  UpdateHistoryButton();
}

std::string TFrm_GcxmSbfSB::ChosenProjectId() const {
  const std::string id = cbbGcxmId->ItemIndex() >= 0 ? cbbGcxmId->Text() : "";
  return id == kChooseText ? "" : id;
}

void TFrm_GcxmSbfSB::UpdateHistoryButton() { btnHistory->SetEnabled(!ChosenProjectId().empty()); }

void TFrm_GcxmSbfSB::cbbGcxmIdChange(vcl::TObject*) { ChooseProject(*cbbGcxmId, *cbbGcxmMc); }
void TFrm_GcxmSbfSB::cbbGcxmMcChange(vcl::TObject*) { ChooseProject(*cbbGcxmMc, *cbbGcxmId); }

void TFrm_GcxmSbfSB::ChooseProject(vcl::TCustomComboBox& changed, vcl::TCustomComboBox& other) {
  // Equal indices mean the same project in both boxes, so nothing is reloaded. The test also ends
  // the exchange should setting the other index call that box's handler.
  if (changed.ItemIndex() != other.ItemIndex()) {
    other.SetItemIndex(changed.ItemIndex());
    RunLogged("[TFrm_GcxmSbfSB.ClearUI]", [this] { ClearUI(); });
    btnSearchClick(nullptr);
  }
  UpdateHistoryButton();
}

void TFrm_GcxmSbfSB::ClearUI() {
  btnCalc->SetEnabled(false);
  btnAdd->SetVisible(false);
  edtXmZj->SetReadOnly(true);
  for (controls::TNuvEdit* edit : {edtXmId, edtXmMC, edtHtBh, edtDwBh, edtKsrq, edtJgrq, edtSbJbJg, edtXmDz, edtXmZj}) {
    edit->SetText("");
  }
  if (nlohmann::json* project = Project()) {
    // The project object stays in details_ with its three lists emptied, or created empty if
    // absent, before the panels are shown again.
    for (const char* key : {"jeList", "yqList", "ysbxxlist"}) (*project)[key] = nlohmann::json::array();
  }
  // These are positions in "jeList", which has just been emptied, so they would point past its
  // end.
  addedAmounts_.clear();
  amountRows_ = 0;
  ShowGcxmGridPj(false);
  ShowGcxmGridPay();
}

bool TFrm_GcxmSbfSB::IsAssessed(const std::string& id) const {
  bool assessed = false;
  RunLogged("[existInHdxx]", [&] {
    // The type test comes first because get<std::string>() throws on another JSON type; a numeric
    // id therefore never matches.
    assessed = std::any_of(assessedIds_.begin(), assessedIds_.end(),
                           [&](const nlohmann::json& each) { return each.is_string() && each.get<std::string>() == id; });
  });
  return assessed;
}

void TFrm_GcxmSbfSB::btnSearchClick(vcl::TObject*) {
  RunLogged("[TFrm_GcxmSbfSB.btnSearchClick]", [this] { Query(); });
}

void TFrm_GcxmSbfSB::Query() {
  // Disabled before any check, so each early return below leaves declaring switched off.
  btnTjsb->SetEnabled(false);
  const std::string id = ChosenProjectId();
  if (id.empty()) return;
  if (IsAssessed(id)) {
    common::Warn("该工程项目存在征集信息，不支持自行申报。");
    return;
  }
  nlohmann::json details;
  common::GetICompanyService()->GetConstructionProjectDetail({{"gcxmId", id}}, details);
  // A reply that is no array becomes an empty one, which makes Project() null and leads to the
  // refusal below.
  details_ = details.is_array() ? details : nlohmann::json::array();
  mode_ = CollectMode(common::GetICompanyService()->GetProjectCollectMode());
  nlohmann::json* project = Project();
  // Needed besides CanDeclareProject, which would accept a project with two empty lists in modes 2
  // and 3, as it finds no "05" entry there.
  const bool hasEntries = project != nullptr && (NonEmptyList(*project, "jeList") || NonEmptyList(*project, "yqList"));
  if (!hasEntries || !CanDeclareProject(*project, mode_, [](const std::string& line) { common::LogInfo(line); })) {
    common::Inform(kNothingToDeclare);
    return;
  }
  ShowProject(true);
}

void TFrm_GcxmSbfSB::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrm_GcxmSbfSB::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

void TFrm_GcxmSbfSB::pnlPjMainMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  // A click on the panel passes the focus to the cost field, asked first because a hidden or
  // disabled field cannot take it.
  if (edtXmZj->CanFocus()) edtXmZj->SetFocus();
}

}  // namespace velquor
