/*
 * Shows employee refund details in a grid and returns the chosen rows, in one of two modes set
 * before showing. SelectZgdjxx calls SetSearch, and the dialog then looks the rows up itself;
 * ViewZgdjxx calls SetPickRows with rows already at hand. FormShow branches on pickMode_: it
 * either posts a message that starts the first search, or hides the search panel and fills the
 * grid. btnOkClick builds result_ according to the mode, and RunZgdjxxDialog copies it out after
 * mrOk and frees the dialog.
 */
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSelectZgdjxx_bind.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/zgdjxx_filter.h"
#include "velquor/refund/zgdjxx_grid_cells.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Lies in the range from 0x8000 to 0xBFFF that Windows leaves to applications for private
// messages.
constexpr win::UINT kAutoSearchMessage = 0x8307;
constexpr uint32_t kAutoSearchPauseMs = 20;

}  // namespace

TFrmSelectZgdjxx::TFrmSelectZgdjxx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSelectZgdjxx(*this);
}

const vcl::TComponentClass& TFrmSelectZgdjxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSelectZgdjxx>("TFrmSelectZgdjxx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectZgdjxx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSelectZgdjxx::SetSearch(ZgdjxxSearchArguments arguments) {
  pickMode_ = false;
  arguments_ = std::move(arguments);
  // Read from arguments_, because the parameter has been moved from.
  selection_.wayCode = arguments_.wayCode;
  selection_.dwbh = arguments_.dwbh;
}

void TFrmSelectZgdjxx::SetPickRows(nlohmann::json rows) {
  pickMode_ = true;
  // Anything but an array becomes an empty one, so that later loops and size checks work on rows.
  shownRows_ = rows.is_array() ? std::move(rows) : nlohmann::json::array();
}

void TFrmSelectZgdjxx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  CreateGrid();
  for (controls::TjwQuillonDateEdit* month : {dtFkssqq, dtFkssqz}) {
    month->SetCalendarMode(controls::cmMonths);
    month->SetDateFmt("yyyy-mm");
    month->SetText("");
    month->Font().SetName("微软雅黑");
    month->Font().SetSize(10);
    month->Font().SetColor(3355443);
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // Area "31" decides the required marks here, the automatic search in WndProc and the choice of
  // rows in btnOkClick.
  area31_ = area == "31";
  for (vcl::TLabel* star : {lblXmStar, lblZjlxStar, lblZjhmStar}) star->SetVisible(area31_);
}

void TFrmSelectZgdjxx::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillFilterBoxes();
  SetUpGridEvents();
  if (!pickMode_) {
    // Posted rather than called, so that FormShow returns first and the search starts from the
    // message queue.
    win::PostMessage(Handle(), kAutoSearchMessage, 0, 0);
    return;
  }
  SetCaption("职工退费明细信息");
  lblSysTitle->SetCaption("职工退费明细信息");
  pnlSearch->SetVisible(false);
  grid_->SetColWidths(kZgdjxxGridColumns - 1, 0);
  common::TWaitHint hint("加载数据");
  FillGrid();
}

void TFrmSelectZgdjxx::WndProc(vcl::TMessage& message) {
  // Only the private message is handled here; the others must reach the inherited WndProc for the
  // window to work.
  if (message.Msg != kAutoSearchMessage) {
    dialogs::Tfrm_CustomedDlg::WndProc(message);
    return;
  }
  common::TCommonUtils::Delay(kAutoSearchPauseMs);
  // In area "31" name and ID are required, so the user starts the search.
  if (!area31_) Search();
}

void TFrmSelectZgdjxx::FormDestroy(vcl::TObject* sender) {
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSelectZgdjxxGridSection, ZgdjxxGridTitles());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSelectZgdjxx.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmSelectZgdjxx::btnSearchZgmxtfClick(vcl::TObject*) { Search(); }

void TFrmSelectZgdjxx::btnOkClick(vcl::TObject*) {
  // Rebuilt on each click, since the dialog stays open after a warning or a No and the choice may
  // change.
  result_ = nlohmann::json::array();
  if (pickMode_) {
    // In area "31" the ticks are not consulted and the shown rows are taken as a whole.
    if (area31_) result_ = shownRows_;
    else RowsTicked(result_);
    if (result_.empty()) {
      common::GetIUIService()->ShowWarning("请选择待减员职工明细信息", 0);
      return;
    }
    SetModalResult(vcl::mrOk);
    return;
  }
  for (const auto& row : shownRows_) {
    // Kinds divisible by 10 are dropped: 10 % 10 = 0 is left out, 11 % 10 = 1 stays. If none is
    // dropped, the question below is skipped.
    if (ZgdjxxRowKind(row) % 10 != 0) result_.push_back(row);
  }
  // Rows without a tax receipt are left out of the application; the user agrees to that first.
  if (result_.size() == shownRows_.size() ||
      common::GetIUIService()->AskYesNo("存在未入库职工明细，将不提交退费申请，是否继续？", 0)) {
    SetModalResult(vcl::mrOk);
  }
}

void TFrmSelectZgdjxx::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TFrmSelectZgdjxx::pnl_BottomResize(vcl::TObject*) {
  // Centres the two buttons as a pair: a panel 600 wide and a pair 200 wide put btnCancel at (600
  // - 200) / 2 = 200, with btnOk to its right.
  const int width = btnCancel->Width() + kHouseButtonGap + btnOk->Width();
  const int left = (pnl_Bottom->Width() - width) / 2;
  btnCancel->SetLeft(left);
  btnOk->SetLeft(left + btnCancel->Width() + kHouseButtonGap);
}

void TFrmSelectZgdjxx::edtZjhmKeyPress(vcl::TObject*, char32_t& key) {
  constexpr char32_t kBackspace = 8;
  constexpr char32_t kPaste = 22;
  // Backspace must pass to keep deleting possible; paste passes because edtZjhmChange filters the
  // pasted text.
  if (key == kBackspace || key == kPaste) return;
  const bool letterOrDigit = (key >= U'0' && key <= U'9') || (key >= U'a' && key <= U'z') || (key >= U'A' && key <= U'Z');
  if (!letterOrDigit) key = 0;
}

void TFrmSelectZgdjxx::edtZjhmChange(vcl::TObject*) {
  const std::string kept = select_zgdjxx::KeepIdNumberCharacters(edtZjhm->Text());
  // Set only when filtering changed the text, so a change event raised by SetText itself does not
  // go round endlessly.
  if (kept != edtZjhm->Text()) edtZjhm->SetText(kept);
}

namespace {

// Takes over the dialog and frees it on the normal path and when ShowModal throws. rows is
// replaced only after mrOk; a cancel leaves the caller's value.
bool RunZgdjxxDialog(TFrmSelectZgdjxx* dialog, nlohmann::json& rows) {
  bool chosen = false;
  try {
    chosen = dialog->ShowModal() == vcl::mrOk;
  } catch (...) {
    dialog->Free();
    throw;
  }
  if (chosen) rows = dialog->Result();
  dialog->Free();
  return chosen;
}

}  // namespace

bool SelectZgdjxx(const ZgdjxxSearchArguments& arguments, nlohmann::json& rows) {
  auto* dialog = vcl::Create<TFrmSelectZgdjxx>(nullptr);
  dialog->SetSearch(arguments);
  return RunZgdjxxDialog(dialog, rows);
}

bool ViewZgdjxx(const nlohmann::json& given, nlohmann::json& rows) {
  auto* dialog = vcl::Create<TFrmSelectZgdjxx>(nullptr);
  // SetPickRows takes its rows by value, so given and rows may be the same object.
  dialog->SetPickRows(given);
  return RunZgdjxxDialog(dialog, rows);
}

}  // namespace velquor
