/*
 * Chooses one social-insurance registration of the current company. SelectFzchXX queries the
 * registrations, reports a failed or empty query, takes a single result directly and opens the
 * dialog for several. SetDataList must come before ShowModal, since it stores the list and builds
 * and fills the grid. From then on list_ and the grid run in parallel, row r showing list_[r - 1],
 * and chosen_ holds a copy of the ticked entry or null. Confirming is accepted only while chosen_
 * is not null.
 */
#include "velquor/employee/select_sbf_fzch_jc_dialog.h"

#include <memory>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_SelectSbfFzchJc_bind.h"
#include "grid/adv_string_grid.h"
#include "host/dwcbxx_service_intf.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/sbf_fzch_jc_view.h"
#include "velquor/employee/fzch_release_rules.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"

namespace velquor {

namespace {

constexpr char kAbnormalUnitChoiceSection[] = "FrmSelectSbfFzchJc";
const common::TGridTitle kChoiceTitles[] = {{60, "选择"},    {120, "缴费人识别号"}, {180, "缴费人名称"},
                                            {160, "主管税务机关"}, {160, "主管税务所（科、分局）"}, {80, "缴费人状态"}};

// Prefixes the routine's name with the class, so InitGrid is passed to RunLogged as
// "[Tfrm_SelectSbfFzchJc.InitGrid]".
void GuardedChoice(const char* name, const std::function<void()>& routine) {
  RunLogged(("[Tfrm_SelectSbfFzchJc." + std::string(name) + "]").c_str(), routine);
}

}  // namespace

Tfrm_SelectSbfFzchJc::Tfrm_SelectSbfFzchJc(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_SelectSbfFzchJc(*this);
}

const vcl::TComponentClass& Tfrm_SelectSbfFzchJc::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<Tfrm_SelectSbfFzchJc>(
      "Tfrm_SelectSbfFzchJc", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_SelectSbfFzchJc::LoadLayout() { LoadVelquorLayout(*this); }

// Anything but an array is stored as an empty array, so list_.size() can serve as the row count.
// The grid has to exist before InitGridData, which dereferences it.
void Tfrm_SelectSbfFzchJc::SetDataList(const nlohmann::json& registrations) {
  list_ = registrations.is_array() ? registrations : nlohmann::json::array();
  GuardedChoice("InitGrid", [this] { InitGrid(); });
  GuardedChoice("InitGridData", [this] { InitGridData(); });
}

void Tfrm_SelectSbfFzchJc::InitGrid() {
  // A repeated SetDataList keeps the existing grid and only fills it again.
  if (grid_ != nullptr) return;
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridChoice");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(std::size(kChoiceTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kAbnormalUnitChoiceSection, kChoiceTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& can) { can = col == 0 && row > 0; };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    GuardedChoice("DoCheckBoxChange", [&] { DoCheckBoxChange(col, row, checked); });
  };
}

// Number and name come from the current company and repeat on each row; only the tax authority,
// the tax office and the status differ by registration.
void Tfrm_SelectSbfFzchJc::InitGridData() {
  auto company = common::GetIKjywrInfo();
  const std::string number = company->GetKjywrbm();
  const std::string name = company->GetKjywrmc();
  FillPageGrid(*grid_, list_, 40, [&](const nlohmann::json& registration, int r) {
    grid_->AddCheckBox(0, r, false);
    grid_->SetCells(1, r, number);
    grid_->SetCells(2, r, name);
    grid_->SetCells(3, r, CodeName(common::GetDictSwjg, RecordText(registration, "swjgdm")));
    grid_->SetCells(4, r, RecordText(registration, "zgswksMc"));
    grid_->SetCells(5, r, ReleasePayerStatusName(RecordText(registration, "jfrztDm")));
  });
}

// Makes the check boxes behave like radio buttons. Ticking row 2 of three unticks rows 1 and 3 and
// copies list_[1]; unticking a row leaves nothing chosen.
void Tfrm_SelectSbfFzchJc::DoCheckBoxChange(int col, int row, bool checked) {
  if (col != 0 || row < 1 || row > static_cast<int>(list_.size())) return;
  if (!checked) {
    chosen_ = nullptr;
    return;
  }
  for (int other = 1; other <= static_cast<int>(list_.size()); ++other) {
    if (other != row) grid_->SetCheckBoxState(0, other, false);
  }
  // Assigned after the loop, so that even if unticking another row came back here and cleared
  // chosen_, the new choice would stand.
  chosen_ = list_[static_cast<size_t>(row - 1)];
}

void Tfrm_SelectSbfFzchJc::btnConfirmClick(vcl::TObject*) {
  GuardedChoice("btnConfirmClick", [this] {
    // Without a tick the user is told to choose and the dialog stays open, because no modal result
    // is set.
    if (chosen_.is_null()) {
      common::GetIUIService()->ShowInfo("请选择记录", 0);
      return;
    }
    SetModalResult(vcl::mrOk);
  });
}

void Tfrm_SelectSbfFzchJc::btnCancelClick(vcl::TObject*) {
  GuardedChoice("btnCancelClick", [this] { SetModalResult(vcl::mrCancel); });
}

// The result starts as false and turns true only after registration has been written, so each
// early return leaves the caller's value untouched and reports no choice.
bool SelectFzchXX(nlohmann::json& registration) {
  bool chosen = false;
  RunLogged("[SelectFzchXX]", [&] {
    auto company = common::GetIKjywrInfo();
    nlohmann::json list;
    std::string message;
    rtl::ComPtr<host::IProgressView> progress;
    common::GetIUIService()->GetProgress(progress);
    auto ui = common::GetIUIService();
    if (!common::GetIDwcbxxService()->QueryUnitRegistrations(company->GetDjxh(), company->GetZgswjg(), list, message,
                                                             progress.Get())) {
      ui->ShowInfo(message, 0);
      return;
    }
    if (!list.is_array() || list.empty()) {
      ui->ShowInfo("未查询到单位参保登记信息。", 0);
      return;
    }
    // A single registration leaves nothing to decide, so no dialog is created.
    if (list.size() == 1) {
      registration = list[0];
      chosen = true;
      return;
    }
    // The holder frees the dialog on each way out, including cancel; registration therefore
    // receives a copy before the scope ends.
    std::unique_ptr<Tfrm_SelectSbfFzchJc, vcl::Freer> dialog(vcl::Create<Tfrm_SelectSbfFzchJc>(nullptr));
    dialog->SetDataList(list);
    if (dialog->ShowModal() != vcl::mrOk) return;
    registration = dialog->Chosen();
    chosen = true;
  });
  return chosen;
}

}  // namespace velquor
