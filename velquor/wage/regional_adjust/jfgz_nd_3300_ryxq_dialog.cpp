/*
 * Lets the user search, page through and stage employees for one person type of the regional wage
 * adjustment. SetChoice must run before the dialog is shown, because showing it posts a message
 * whose handler waits briefly and then starts the search by itself. The search fills offered_ with
 * person keys, GotoPage draws one slice of them, and both add buttons turn keys back into declared
 * rows through map_ and hand these to the service. Grid row r stands for
 * offered_[FirstRowIndex(FCurPage) + r - 1], so drawing and reading the ticks must keep to the
 * same formula.
 */
#include "velquor/wage/regional_adjust/jfgz_nd_3300_ryxq_dialog.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/frmJfgz_Nd_3300_RYXQ_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_tz_view.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"
#include "velquor/wage/wage_grid_look.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr char kPickerSection[] = "Jfgz_Nd_3300_ZGXQ_View";
const common::TGridTitle kPickerTitles[] = {{40, ""}, {60, "序号"}, {120, "姓名"}, {160, "证件类型"}, {180, "证件号码"}};
constexpr uint32_t kPickerLoadDelayMs = 100;

}  // namespace

TfrmJfgz_Nd_3300_RYXQ::TfrmJfgz_Nd_3300_RYXQ(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindfrmJfgz_Nd_3300_RYXQ(*this);
}

const vcl::TComponentClass& TfrmJfgz_Nd_3300_RYXQ::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmJfgz_Nd_3300_RYXQ>("TfrmJfgz_Nd_3300_RYXQ", &TFrmPageDlgBase::StaticClass());
  return cls;
}

void TfrmJfgz_Nd_3300_RYXQ::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  service_ = GetIJfgztz_Nd_3300_ServiceIntf();
  edtXMHM->SetText(kRegionalFilterPlaceholder);
  if (service_->IsFeeDeclaredRule()) lblHint->SetCaption("温馨提示：展示本年度已经申报过工资，且已经办理社保费申报的员工，供选取。");
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridPick");
  common::InitGridStyle(*grid_, pnlGrid, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kPickerTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kPickerSection, kPickerTitles);
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The condition groups as (row == 0 || col <= 1): the header, the boxes and the numbers are
    // centred, while a name in row 3, column 2 is left-aligned.
    h = row == 0 || col <= 1 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kWageGridHeaderColor : vcl::clWhite);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) {
    // Of the cells only the boxes react to the user. A row that has no box, such as the one kept
    // on an empty page, cannot be ticked.
    can = col == 0 && grid_->HasCheckBox(0, row);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
  };
  ResetToHiddenDataRow(*grid_);
}

void TfrmJfgz_Nd_3300_RYXQ::SetChoice(const host::RegionalPickMap& map, const std::set<std::string>& stagedKeys,
                                      const std::string& code) {
  // The dialog keeps copies, so it does not depend on the caller's map and set staying unchanged
  // while it is open.
  map_ = map;
  stagedKeys_ = stagedKeys;
  code_ = code;
}

void TfrmJfgz_Nd_3300_RYXQ::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  // Posted rather than called, so FormShow returns before the search begins. The search may end in
  // a message box, which would otherwise open in the middle of showing the form.
  win::PostMessage(Handle(), kRegionalPickerLoadMessage, 0, 0);
}

void TfrmJfgz_Nd_3300_RYXQ::WndProc(vcl::TMessage& message) {
  if (message.Msg != kRegionalPickerLoadMessage) return TFrmPageDlgBase::WndProc(message);
  common::TCommonUtils::Delay(kPickerLoadDelayMs);
  btnSearchClick(this);
}

void TfrmJfgz_Nd_3300_RYXQ::FormDestroy(vcl::TObject* sender) {
  // grid_ is null when FormCreate did not get as far as making it. The widths are saved under the
  // same section and titles that ApplyGridTitles was given.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kPickerSection, kPickerTitles);
  TFrmPageDlgBase::FormDestroy(sender);
}

void TfrmJfgz_Nd_3300_RYXQ::btnSearchClick(vcl::TObject*) {
  {
    common::TWaitHint hint("数据加载中...");
    std::string filter = rtl::Trim(edtXMHM->Text());
    // The placeholder is ordinary text of the edit. Left in, it would be taken as a name to look
    // for and not as "no filter".
    if (filter == kRegionalFilterPlaceholder) filter.clear();
    offered_ = regional_adjust::OfferedPersonKeys(
        map_, stagedKeys_, code_, filter,
        [this](const std::string& key, host::RegionalPerson& person) { return service_->GetPerson(key, person); });
    lblZgzrs->SetCaption(std::to_string(offered_.size()) + "人");
    // The record count comes before CalcPageCount and the page count before GotoPage, so that
    // paging follows this search and not the one before. Page 1 is chosen because the page shown
    // earlier may not exist in the new result.
    FRecordCount = static_cast<int32_t>(offered_.size());
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    CalcPageCount();
    GotoPage(1);
  }
  // Asked after the inner block has closed, so the wait hint is gone before the message opens.
  if (offered_.empty()) common::GetIUIService()->ShowInfo("未查询到可调整工资的员工参保信息。", 0);
}

bool TfrmJfgz_Nd_3300_RYXQ::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  const int64_t total = static_cast<int64_t>(offered_.size());
  // With 23 keys, a page size of 10 and a first index of 20, count becomes min(10, 3) = 3. An
  // empty result gives first 0 and count 0, and the clamp keeps an index past the end from making
  // count negative.
  const int64_t first = std::clamp<int64_t>(FirstRowIndex(FCurPage), 0, total);
  const int64_t count = std::min<int64_t>(FPageSize, total - first);
  rtl::UpdateScope update(*grid_);
  ResetToHiddenDataRow(*grid_);
  // Row 1 may still carry the box of the page before. On an empty page it would offer a tick with
  // no person behind it; rows with data get their box in the loop below.
  if (grid_->HasCheckBox(0, 1)) grid_->RemoveCheckBox(0, 1);
  // Ticks do not carry over from page to page, so the header box starts clear as well.
  grid_->SetCheckBoxState(0, 0, false);
  if (count > 0) grid_->SetRowCount(static_cast<int>(count) + 1);
  for (int64_t index = 0; index < count; ++index) {
    const int r = static_cast<int>(index) + 1;
    grid_->SetRowHeights(r, kWageGridRowHeight);
    grid_->AddCheckBox(0, r, false);
    grid_->SetCells(1, r, std::to_string(r));
    host::RegionalPerson person;
    // A person the service cannot read keeps the number and the box. The row can still be added,
    // since btnAddClick goes by the key and not by the cell texts.
    if (!service_->GetPerson(offered_[static_cast<size_t>(first + index)], person)) continue;
    grid_->SetCells(2, r, person.name);
    grid_->SetCells(3, r, CodeName(common::GetDictZjlx, person.idTypeCode));
    grid_->SetCells(4, r, person.idNumber);
  }
  return true;
}

void TfrmJfgz_Nd_3300_RYXQ::btnAddClick(vcl::TObject*) {
  std::vector<std::string> keys;
  const int64_t first = FirstRowIndex(FCurPage);
  for (int r = 1; r < grid_->RowCount(); ++r) {
    bool state = false;
    // Grid row 1 is the first key of the page: with first 20, row 3 gives index 22. The size test
    // below drops a row that has no key.
    const int64_t index = first + r - 1;
    if (grid_->HasCheckBox(0, r) && grid_->GetCheckBoxState(0, r, state) && state &&
        index < static_cast<int64_t>(offered_.size())) {
      keys.push_back(offered_[static_cast<size_t>(index)]);
    }
  }
  if (keys.empty()) {
    common::GetIUIService()->ShowInfo("请先选择要添加的数据。", 0);
    return;
  }
  AddJfgzTzData(keys);
}

void TfrmJfgz_Nd_3300_RYXQ::btnAddAllClick(vcl::TObject*) {
  if (offered_.empty()) {
    common::GetIUIService()->ShowInfo("没有可添加的数据。", 0);
    return;
  }
  // Takes the keys of every page of the last search, whatever is ticked; a filter typed since then
  // has no effect until the next search.
  AddJfgzTzData(offered_);
}

void TfrmJfgz_Nd_3300_RYXQ::AddJfgzTzData(const std::vector<std::string>& keys) {
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo(rtl::Format("共[%d]条数据，是否确认添加？", {static_cast<int32_t>(keys.size())}), 0)) return;
  bool added = false;
  try {
    // Switched off while the service works and switched on again on both ways out, in the catch
    // block and after it.
    btnAddAll->SetEnabled(false);
    common::TWaitHint hint("正在处理，请稍候");
    host::RegionalAdjustRows rows;
    for (const std::string& key : keys) {
      // A key stands for a person, who may have several declared rows: two keys with 3 and 1 rows
      // add 4 rows, although the question named 2. A key that is not in the map adds nothing.
      if (auto found = map_.find(key); found != map_.end()) rows.insert(rows.end(), found->second.begin(), found->second.end());
    }
    added = service_->AddRows(rows, nullptr);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfgz_Nd_3300_RYXQ.addJfgzTzData]") + e.what());
    btnAddAll->SetEnabled(true);
    return;
  }
  btnAddAll->SetEnabled(true);
  if (added) {
    // Only a success closes the dialog. After a refusal or an exception it stays open with its
    // ticks, so the user can try again.
    SetModalResult(vcl::mrOk);
  } else {
    ui->ShowInfo(LastErrorText(*service_), 0);
  }
}

void TfrmJfgz_Nd_3300_RYXQ::btnCancleClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmJfgz_Nd_3300_RYXQ::btnResetClick(vcl::TObject*) { edtXMHM->SetText(kRegionalFilterPlaceholder); }

void TfrmJfgz_Nd_3300_RYXQ::edtXMHMEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtXMHM, kRegionalFilterPlaceholder); }

void TfrmJfgz_Nd_3300_RYXQ::edtXMHMExit(vcl::TObject*) { controls::SwitchPlaceholder(edtXMHM, kRegionalFilterPlaceholder); }

bool ExecJfgzNd3300Ryxq(const host::RegionalPickMap& map, const std::set<std::string>& stagedKeys,
                        const std::string& code) {
  // The dialog has no owner, so this pointer is what frees it, after ShowModal has returned its
  // result.
  std::unique_ptr<TfrmJfgz_Nd_3300_RYXQ, vcl::Freer> dialog(vcl::Create<TfrmJfgz_Nd_3300_RYXQ>(nullptr));
  dialog->SetChoice(map, stagedKeys, code);
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace velquor
