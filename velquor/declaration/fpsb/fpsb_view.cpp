/*
 * Runs the screen over the manager's kept declaration list: it fills the condition controls,
 * queries the manager and hands the result to the grid. Showing the form only posts a message, and
 * WndProc runs the first search when that message arrives. Searching and leaving the export dialog
 * both end in QueryFpsbRows, which replaces rows_, the manager's records, and lines_, the text
 * read from them, in one pass. The agency decides the units, and agency and unit together decide
 * the levy items, so a change higher up has to refill what lies below it.
 */
#include "velquor/declaration/fpsb/fpsb_view.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/frmFpsb_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/document_type_choices.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/fpsb/fpsb_export_dialog.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/load_on_show.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The lambda runs during static initialisation, so the view is registered under its menu code
// before main starts. StaticClass builds its object on first use, which makes its address valid
// even that early.
[[maybe_unused]] const bool fpsbViewRegistered = [] {
  RegisterViewClass(&TfrmFpsb::StaticClass(), ViewId(kFpsbMenuCode));
  return true;
}();

constexpr win::UINT kFpsbFirstLoadMessage = 0x8308;
// These two heights also carry the state: no flag says whether the conditions are open, and
// lblExpandClick and pnlHeadPaint both compare the panel's height with kHeadShown.
constexpr int kHeadShown = 219;
constexpr int kHeadHidden = 85;

}  // namespace

TfrmFpsb::TfrmFpsb(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmFpsb(*this);
}

const TViewClass& TfrmFpsb::StaticClass() {
  static const auto cls = MakeViewClass<TfrmFpsb>("TfrmFpsb", &Tfrm_ViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::IFpsbIntf> TfrmFpsb::Manager() const { return common::GetIFpsbIntf(); }

void TfrmFpsb::FormCreate(vcl::TObject*) {
  edtXm->SetMaxLength(100);
  edtZjhm->SetMaxLength(30);
  CreateGrid();
  CreateImportMenu();
  isDwbh->OnCompleteSelect = [this](vcl::TObject* sender, void*) { isDwbhCompleteSelect(sender); };
}

// The import entries come from a menu, as the pop control takes them.
void TfrmFpsb::CreateImportMenu() {
  pmImport_ = vcl::Create<vcl::TPopupMenu>(this);
  const std::pair<const char*, const char*> entries[] = {{"mniDownloadTemplate", "下载导入模板"},
                                                         {"mniImport", "导入文件"}};
  for (const auto& [name, caption] : entries) {
    auto* item = vcl::Create<vcl::TMenuItem>(this);
    item->SetName(name);
    item->SetCaption(caption);
    // The handler captures this flag by value, since entries and name are gone once the method
    // returns while the menu item lives on.
    const bool importing = std::string(name) == "mniImport";
    item->OnClick = [this, importing](vcl::TObject* sender) {
      importing ? mniImportClick(sender) : mniDownloadTemplateClick(sender);
    };
    pmImport_->Items().Add(item);
  }
  pc_Import = vcl::Create<controls::TPopControl>(this);
  pc_Import->SetName("pc_Import");
  pc_Import->SetParent(pnlHead);
  pc_Import->SetBounds(btnExport->Left() + btnExport->Width() + 10, btnExport->Top(), 90, btnExport->Height());
  pc_Import->SetText("导入");
  // The pop list is built from the menu's items, so this has to follow the loop that adds them.
  // FormDestroy frees the list.
  FillPopListFromMenu(importList_, *pmImport_, *pc_Import);
  pc_Import->OnPopSelect = [this](vcl::TObject*, const controls::TPopRec* entry) { ClickMenuItemByName(*this, entry); };
}

void TfrmFpsb::FormShow(vcl::TObject*) {
  FillDocumentTypeChoices(*cbbZjlx);
  AdjustComboDropWidth(*cbbZjlx);
  FillAgencyChoices(*cbbSbjbjg);
  cbbSbjbjg->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSbjbjg);
  // Called directly, so the units and levy items are filled for the first agency whether or not
  // setting the index raises a change event.
  cbbSbjbjgChange(cbbSbjbjg);
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz}) {
    ClearMonthEdit(*edit);
    edit->EditControl().SetEnabled(false);  // a period is picked from the calendar only
  }
  ascending_ = true;
  win::PostMessage(Handle(), kFpsbFirstLoadMessage, 0, 0);
}

void TfrmFpsb::FormDestroy(vcl::TObject*) {
  FreePopList(importList_);
  rows_ = nullptr;
  lines_.clear();
  query_ = nullptr;
  // The records are released before this point, so they go even when no grid was ever created.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kFpsbLayout, FpsbColumnTitles());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsb.FormDestroy]") + e.what());
  }
}

void TfrmFpsb::WndProc(vcl::TMessage& message) {
  if (message.Msg == kFpsbFirstLoadMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    ShowUpdateYgcbxxIfNeeded(true, false, false);
    btnSearchClick(this);
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TfrmFpsb::cbbSbjbjgChange(vcl::TObject*) {
  FillUnitChoices(*isDwbh, ChosenRelatedCode(*cbbSbjbjg));
  isDwbhCompleteSelect(isDwbh);
}

void TfrmFpsb::isDwbhCompleteSelect(vcl::TObject*) {
  FillLevyItemChoices(*cbbZsxm, ChosenRelatedCode(*cbbSbjbjg), ChosenUnit(*isDwbh));
}

void TfrmFpsb::btnSearchClick(vcl::TObject*) {
  RunGuarded("TfrmFpsb.btnSearchClick", [this] { QueryFpsbRows(); });
}

void TfrmFpsb::QueryFpsbRows() {
  // The old result goes before the manager is asked. If the query throws, the user sees an empty
  // grid and a disabled submit button, not rows that belong to an earlier condition.
  rows_ = nullptr;
  lines_.clear();
  ShowFpsbGrid();  // empty, until the manager answers
  btnSubmit->SetEnabled(false);
  Manager()->NewFpsbQuery(query_);
  query_->SetXm(rtl::Trim(edtXm->Text()));
  query_->SetSfzjlxDm(ChosenRelatedItem(*cbbZjlx));
  query_->SetSfzjhm(rtl::Trim(edtZjhm->Text()));
  // Index 0 means no choice, so the agency is left unset in the query. The levy item below follows
  // the same rule.
  if (cbbSbjbjg->ItemIndex() > 0) query_->SetSbjbjgDm(ChosenRelatedCode(*cbbSbjbjg));
  query_->SetDwbh(ChosenUnit(*isDwbh));
  if (cbbZsxm->ItemIndex() > 0) query_->SetZsxmDm(ChosenRelatedItem(*cbbZsxm));
  query_->SetSsqq(MonthOfEdit(*dtFkssqq));
  query_->SetSsqz(MonthOfEdit(*dtFkssqz));
  query_->SetSort(ascending_);
  // The records arrive in a local pointer and reach rows_ only after their lines are read, so
  // rows_ stays null if the manager throws.
  rtl::ComPtr<host::IFpsbItems> rows;
  Manager()->NewFpsbItems(rows);
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  Manager()->QueryFpsbList(query_.Get(), rows.Get(), progress.Get());
  ReadFpsbLines(rows.Get(), lines_);
  rows_ = std::move(rows);
  ShowFpsbGrid();
}

void TfrmFpsb::btnExportClick(vcl::TObject*) {
  RunGuarded("TfrmFpsb.btnExportClick", [this] {
    rtl::ComPtr<host::IFpsbItems> selection;
    ShowFpsbExport(selection, [this] { return CheckPendingList(); });
    // The conditions are cleared before the query, as a leftover one could hide rows the dialog
    // has just added.
    btnResetClick(this);
    QueryFpsbRows();
  });
}

// The grid is not queried again.
void TfrmFpsb::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  ClearMonthEdit(*dtFkssqq);
  ClearMonthEdit(*dtFkssqz);
  cbbZjlx->SetItemIndex(0);
  cbbSbjbjg->SetItemIndex(0);
  cbbSbjbjgChange(cbbSbjbjg);
}

void TfrmFpsb::lblExpandClick(vcl::TObject*) {
  // Any height other than 219 counts as hidden: a click at 85 opens the panel to 219, and the next
  // click brings it back to 85.
  const bool show = pnlHead->Height() != kHeadShown;
  pnlHead->SetHeight(show ? kHeadShown : kHeadHidden);
  lblExpand->SetCaption(show ? "收起查询条件" : "展开查询条件");
}

void TfrmFpsb::pnlHeadPaint(vcl::TObject*) {
  if (vcl::TCanvas* canvas = pnlHead->Canvas()) {
    DrawHeaderFrame(*canvas, pnlHead->Height() == kHeadShown, lblExpand->BoundsRect(), pnlHead->ClientRect());
  }
}

}  // namespace velquor
