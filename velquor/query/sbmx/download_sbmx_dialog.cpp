/*
 * Lets the user tick declarations and fetches their employee details through the declaration
 * manager. Grid row r stands for declarations_[r - 1], and the painting, requesting and polling
 * code relies on that. A download first starts a request for each ticked row and stores its id in
 * the record, then polls until nothing is pending, a poll fails or the user stops waiting.
 * Finished declarations leave the list, the grid is rebuilt, and result_ tells the caller that
 * something changed.
 */
#include "velquor/query/sbmx/download_sbmx_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDownloadSbmx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/hdsb_mgr_intf.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/core/record_text.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"

namespace velquor {

namespace {

constexpr char kDownloadLayoutName[] = "view_xzsbmx";
constexpr char kWaitText[] = "下载职工明细";
constexpr char kDownloadFailure[] = "下载职工明细失败：";
constexpr vcl::TColor kDownloadedColor = vcl::clBtnFace;
constexpr int kLevyColumn = 7;
constexpr int kDownloadTypeColumn = 10;
constexpr int kLevyWidth = 180;

const common::TGridTitle kDownloadTitles[kSbmxDownloadColumns] = {
    {45, ""},          {45, "序号"},          {90, "缴费人数"},      {90, "应缴费额"},
    {90, "申报类型"},  {120, "费款所属期起"}, {120, "费款所属期止"}, {180, "征收项目"},
    {180, "征收品目"}, {180, "征收子目"},     {0, "险种类型"},       {180, "社保经办机构"},
};

std::string DeclarationManagerError() {
  std::string text;
  common::GetIHdsbMgr()->GetErrorText(text);
  return text;
}

// Only a JSON boolean true counts. A missing member, a number or the text "true" reads as not
// downloaded, and the type check keeps get from throwing.
bool Downloaded(const nlohmann::json& record) {
  auto found = record.find("downloaded");
  return found != record.end() && found->is_boolean() && found->get<bool>();
}

// The texts of a declaration's columns 2 to 11.
std::vector<std::string> DeclarationTexts(const nlohmann::json& record, HdsbRowNames& names) {
  const std::string zsxm = RecordText(record, "zsxmdm");
  const std::string zspm = RecordText(record, "zspmdm");
  const std::string zszm = RecordText(record, "zszmdm");
  std::string amount;
  // An amount that cannot be read or formatted leaves its cell empty and does not stop the filling
  // of the grid.
  try {
    amount = common::GroupedAmountText(SbmxNumber(record, "yjfe"));
  } catch (const std::exception&) {
  }
  // The position in this list plus 2 is the grid column, so the order must follow kDownloadTitles.
  return {RecordText(record, "jfrs"),
          amount,
          DeclTypeName(RecordInt(record, "sbms", -1)),
          RecordText(record, "ssqq"),
          RecordText(record, "ssqz"),
          names.LevyNames(zsxm, "", "")[0],
          names.LevyNames(zsxm, zspm, "")[1],
          names.LevyNames(zsxm, zspm, zszm)[2],
          names.InsuranceTypeName(RecordText(record, "xzlxdm"), RecordText(record, "sylxdm")),
          names.AgencyName(RecordText(record, "sbjbjgdm"))};
}

}  // namespace

TfrmDownloadSbmx::TfrmDownloadSbmx(vcl::TComponent* owner) : Tfrm_CustomedDlg(owner) {
  forms::BindfrmDownloadSbmx(*this);
}

const vcl::TComponentClass& TfrmDownloadSbmx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDownloadSbmx>("TfrmDownloadSbmx", &Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmDownloadSbmx::LoadLayout() { LoadVelquorLayout(*this); }

// The copy belongs to the dialog, so adding request ids and erasing finished entries does not
// touch the caller's list.
void TfrmDownloadSbmx::SetDeclarations(const nlohmann::json& declarations) {
  declarations_ = declarations.is_array() ? declarations : nlohmann::json::array();
}

void TfrmDownloadSbmx::FormCreate(vcl::TObject* sender) {
  Tfrm_CustomedDlg::FormCreate(sender);
  CreateGrid();
  ticked_ = 0;
  result_ = false;
}

void TfrmDownloadSbmx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetRowCount(1);
  grid_->SetColCount(kSbmxDownloadColumns);
  // The header is the only row at this point and so is not fixed; FillGrid fixes it once there are
  // rows below.
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  grid_->AddCheckBox(0, 0, false);
  common::ApplyGridTitles(*grid_, kDownloadLayoutName, kDownloadTitles);
  // Either the insurance type (column 10) or the three levy columns (7 to 9) are shown, the others
  // having width 0. This follows ApplyGridTitles so that these widths are the ones that stand.
  const bool byType = IsYes(DifferValue("showXzlx"));
  for (int col = kLevyColumn; col < kDownloadTypeColumn; ++col) grid_->SetColWidths(col, byType ? 0 : kLevyWidth);
  grid_->SetColWidths(kDownloadTypeColumn, byType ? kLevyWidth : 0);
  // This handler receives the row before the column, while OnCheckBoxClick receives the column
  // first.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col <= 1) h = vcl::taCenter;
    else if (col == 3) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    // The bounds check matters when the grid has more rows than the list, as between the erasing
    // in PollPending and the next FillGrid.
    const size_t index = static_cast<size_t>(row - 1);
    brush.SetColor(index < declarations_.size() && Downloaded(declarations_[index]) ? kDownloadedColor
                                                                                     : vcl::clWhite);
  };
  // Only the tick column can be changed, and the header's box only while there are rows below it.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && grid_->RowCount() > 1;
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    CheckBoxChanged(col, row, checked);
  };
}

void TfrmDownloadSbmx::CheckBoxChanged(int col, int row, bool checked) {
  // Synchronising may change other boxes, so the ticks are counted afresh afterwards. Counting
  // starts at row 1 to leave out the header's own box.
  common::SyncGridCheckBoxes(*grid_, col, row, checked);
  ticked_ = 0;
  for (int r = 1; r < grid_->RowCount(); ++r) {
    bool state = false;
    if (grid_->GetCheckBoxState(col, r, state) && state) ++ticked_;
  }
  btnDownload->SetEnabled(ticked_ > 0);
}

void TfrmDownloadSbmx::FormShow(vcl::TObject* sender) {
  Tfrm_CustomedDlg::FormShow(sender);
  FillGrid();
}

void TfrmDownloadSbmx::FormDestroy(vcl::TObject* sender) {
  // A failure to save the widths is logged here so that the base class's FormDestroy still runs.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kDownloadLayoutName, kDownloadTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDownloadSbmx.FormDestroy]") + e.what());
  }
  Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmDownloadSbmx::FillGrid() {
  rtl::UpdateScope update(*grid_);
  const int count = static_cast<int>(declarations_.size());
  // Old boxes are removed while the grid still has its old row count. Row 0 is left out: the
  // header's box stays and is only unticked below.
  for (int row = grid_->RowCount() - 1; row >= 1; --row) {
    if (grid_->HasCheckBox(0, row)) grid_->RemoveCheckBox(0, row);
  }
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  if (count > 0) grid_->ClearRows(1, count);
  grid_->SetCheckBoxState(0, 0, false);
  HdsbRowNames names;
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->AddCheckBox(0, row, false);
    grid_->SetCells(1, row, std::to_string(row));
    const std::vector<std::string> texts = DeclarationTexts(declarations_[static_cast<size_t>(i)], names);
    for (size_t col = 0; col < texts.size(); ++col) grid_->SetCells(static_cast<int>(col) + 2, row, texts[col]);
  }
  update.End();
  // The new boxes are all unticked, so the button starts disabled, even when a finished download
  // has just enabled it.
  ticked_ = 0;
  btnDownload->SetEnabled(false);
}

void TfrmDownloadSbmx::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmDownloadSbmx::Fail(common::TWaitHint& hint) {
  hint.Hide();
  common::GetIUIService()->ShowWarning(kDownloadFailure + DeclarationManagerError(), 0);
}

// Collects in pending the list indexes of the requests started. The first request that fails to
// start shows the error and answers false, and btnDownloadClick then does not poll.
bool TfrmDownloadSbmx::RequestTicked(common::TWaitHint& hint, std::vector<size_t>& pending) {
  auto manager = common::GetIHdsbMgr();
  for (int row = 1; row < grid_->RowCount() && static_cast<size_t>(row) <= declarations_.size(); ++row) {
    bool ticked = false;
    if (!grid_->GetCheckBoxState(0, row, ticked) || !ticked) continue;
    nlohmann::json& record = declarations_[static_cast<size_t>(row - 1)];
    std::string requestId;
    if (!manager->StartSbmxDownload(RecordText(record, "yzpzxh"), RecordText(record, "sblsh"),
                                    RecordText(record, "xxh"), requestId)) {
      Fail(hint);
      return false;
    }
    // PollPending reads the request id back from this member.
    record["yblsh"] = requestId;
    pending.push_back(static_cast<size_t>(row - 1));
  }
  return true;
}

// Answers whether at least one declaration finished, also when a later one failed or the user gave
// up waiting. The indexes in pending refer to declarations_, so nothing may be erased from it
// before polling ends; finished collects them until then.
bool TfrmDownloadSbmx::PollPending(common::TWaitHint& hint, std::vector<size_t>& pending) {
  auto manager = common::GetIHdsbMgr();
  std::vector<size_t> finished;
  const auto dropFinished = [&] {
    // From the last index, so that the earlier ones stay valid.
    std::sort(finished.rbegin(), finished.rend());
    // With 1 and 3 finished, 3 is erased first; erasing 1 first would move the old entry 3 to
    // index 2.
    for (size_t index : finished) declarations_.erase(declarations_.begin() + static_cast<std::ptrdiff_t>(index));
    return !finished.empty();
  };
  for (;;) {
    // One round polls the pending requests up to kSbmxPollPasses times with a pause after each
    // pass. If some are still open, the user is asked, and a yes starts another full round.
    for (int pass = 1; pass <= kSbmxPollPasses; ++pass) {
      // Going backwards lets an entry be erased without shifting those still to be visited. For
      // three entries i takes 2, 1 and 0, and the test before the decrement keeps the unsigned
      // index from wrapping.
      for (size_t i = pending.size(); i-- > 0;) {
        const nlohmann::json& record = declarations_[pending[i]];
        std::string value;
        const int32_t state = manager->PollSbmxDownload(RecordText(record, "yblsh"), RecordText(record, "dwhdid"),
                                                        RecordInt(record, "ID"), value);
        // State 0 is finished and -1 ends the polling with an error; any other state stays pending
        // for the next pass.
        if (state == 0) {
          finished.push_back(pending[i]);
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (state == -1) {
          Fail(hint);
          return dropFinished();
        }
      }
      if (pending.empty()) return dropFinished();
      common::TCommonUtils::Delay(kSbmxPollIntervalMs);
    }
    hint.Hide();
    if (!common::GetIUIService()->AskYesNo("下载职工明细超时，是否继续等待？", 0)) return dropFinished();
    hint.Show(kWaitText);
  }
}

void TfrmDownloadSbmx::btnDownloadClick(vcl::TObject*) {
  btnDownload->SetEnabled(false);
  // Disabling the whole form keeps the user from changing ticks or closing it while pending holds
  // indexes into the list.
  SetEnabled(false);
  bool finished = false;
  common::TWaitHint hint(kWaitText);
  // Runs on the normal way out and before an exception is passed on. FillGrid comes last because
  // it disables the button again; without a finished download the grid and its ticks stay, ready
  // for another try.
  const auto restore = [&] {
    SetEnabled(true);
    btnDownload->SetEnabled(true);
    hint.Hide();
    if (finished) FillGrid();
  };
  try {
    std::vector<size_t> pending;
    if (RequestTicked(hint, pending)) finished = PollPending(hint, pending);
  } catch (...) {
    restore();
    throw;
  }
  // Some details changed: the view searches again.
  if (finished) result_ = true;
  restore();
}

bool ShowDownloadSbmx(const nlohmann::json& declarations) {
  std::unique_ptr<TfrmDownloadSbmx, vcl::Freer> dialog(vcl::Create<TfrmDownloadSbmx>(nullptr));
  dialog->SetDeclarations(declarations);
  dialog->ShowModal();
  // The answer does not depend on how the dialog was closed, so cancelling after a finished
  // download still reports the change.
  return dialog->Result();
}

}  // namespace velquor
