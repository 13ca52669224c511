/*
 * Shows one person's pension items in a grid and lets the user search, add and revoke them.
 * FormCreate obtains the service, creates the item list and wires the grid; FormShow fills the
 * document-type combo and resets the inputs. Every listing goes through QueryItems, which fills
 * items_ from the current inputs, and ShowGridData, which redraws the grid from items_. Grid row n
 * stands for item n-1, and ItemAt does that mapping for clicks and cursor changes. Adding and
 * revoking both end in a new query, so the grid is not patched by hand.
 */
#include "velquor/wage/jxyltxj/jxyltxj_view.h"

#include <iterator>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmJxyltxj_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/cursor.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/getter_text.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/wage/jxyltxj/jxyltxj_xz_dialog.h"
#include "velquor/wage/pension_accessor.h"
#include "velquor/wage/pension_texts.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

// The lambda runs during static initialization, so the class is registered under its menu code
// before a lookup needs it; the bool exists only to trigger that call.
[[maybe_unused]] const bool jxyltxjViewRegistered = [] {
  RegisterViewClass(&TfrmJxyltxj::StaticClass(), ViewId(kJxyltxjMenuCode));
  return true;
}();

constexpr char kPensionGridSection[] = "TfrmJxyltxj";
const common::TGridTitle kPensionTitles[] = {{60, "序号"},         {100, "姓名"},       {200, "证件类型"}, {160, "证件号码"},
                                             {200, "社保经办机构"}, {100, "养老退休金"}, {120, "有效期起"}, {120, "有效期止"},
                                             {200, "经办时间"},     {120, "操作"}};
// Zero-based positions in kPensionTitles: 5 is "养老退休金" and 9 is "操作". Inserting or moving a title
// means changing these and the order of texts in ShowGridData.
constexpr int kPensionAmountColumn = 5;
constexpr int kRevokeColumn = 9;
constexpr WageHeaderHeights kPensionHeaderHeights{109, 63};

}  // namespace

TfrmJxyltxj::TfrmJxyltxj(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmJxyltxj(*this);
}

const TViewClass& TfrmJxyltxj::StaticClass() {
  static const auto cls = MakeViewClass<TfrmJxyltxj>("TfrmJxyltxj", &Tfrm_ViewBase::StaticClass());
  return cls;
}

// The order matters here: items_ must come from service_ before ShowGridData reads its count, and
// the column count is set before the titles are applied.
void TfrmJxyltxj::FormCreate(vcl::TObject*) {
  service_ = GetIjxyltxjIntf();
  service_->NewItems(items_);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridPension");
  common::InitGridStyle(*grid_, pnlGrid, kWageGridRowHeight, kWageGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kPensionTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kPensionGridSection, kPensionTitles);
  // Row 0 and the link column are centred, amounts are right-aligned and the remaining cells are
  // left-aligned. The header test comes first, so the amount title is centred too.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kRevokeColumn ? vcl::taCenter
        : col == kPensionAmountColumn          ? vcl::taRightJustify
                                        : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kWageGridHeaderColor : vcl::clWhite);
    if (row > 0 && col == kRevokeColumn) font.SetColor(common::kGridLinkColor);
  };
  // This checks only the position of the click; whether the item may be revoked is decided in
  // RevokeItem, so a click on a blank cell of this column does nothing.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row > 0 && col == kRevokeColumn) RevokeItem(row);
  };
  grid_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    int col = 0, row = 0;
    grid_->MouseToCell(x, y, col, row);
    // The item is fetched only over the link column, and the hand cursor appears only where a
    // click would really lead to the revoke question.
    rtl::ComPtr<host::Ijxyltxj_item> item = col == kRevokeColumn ? ItemAt(row) : nullptr;
    grid_->SetCursor(item && GetterText(*item, &host::Ijxyltxj_item::GetRevocable) == "Y" ? vcl::crHandPoint
                                                                                          : vcl::crDefault);
  };
  ShowGridData();
  edtXm->SetMaxLength(100);
  edtZjhm->SetMaxLength(30);
  edtXm->OnEnter = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtXm, kEnterName); };
  edtXm->OnExit = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtXm, kEnterName); };
  edtZjhm->OnEnter = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kEnterIdNumber); };
  edtZjhm->OnExit = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kEnterIdNumber); };
}

// The combo must be filled before the reset, which selects entry 0, or -1 when the code table is
// empty.
void TfrmJxyltxj::FormShow(vcl::TObject*) {
  FillCodeCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  cbbZjlx->SetItemIndex(cbbZjlx->Items().Count() > 0 ? 0 : -1);
  btnResetClick(nullptr);
}

void TfrmJxyltxj::FormDestroy(vcl::TObject*) {
  // grid_ is still null if FormCreate did not get as far as creating it.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kPensionGridSection, kPensionTitles);
}

// PersonRefusal returns the first failed check as text, or null when name, document type and
// number pass. The message is shown here, so callers only need the result.
bool TfrmJxyltxj::CheckQuery() {
  const char* refusal = PersonRefusal(edtXm->Text(), cbbZjlx->ItemIndex(), edtZjhm->Text());
  if (refusal == nullptr) return true;
  common::GetIUIService()->ShowInfo(refusal, 0);
  return false;
}

void TfrmJxyltxj::btnSearchClick(vcl::TObject*) {
  if (CheckQuery()) QueryItems();
}

// Needs a selected document type, because the combo index is used directly to look up the code.
// btnSearchClick ensures this through CheckQuery.
void TfrmJxyltxj::QueryItems() {
  // Old rows are removed before the call, so the previous person's items are not on display while
  // the new query runs or after it fails.
  items_->Clear();
  ShowGridData();
  rtl::ComPtr<host::Ijxyltxj_qc> condition;
  service_->NewCondition(condition);
  condition->SetName(rtl::Trim(edtXm->Text()));
  condition->SetIdTypeCode(cbbZjlx->RelateItems()[cbbZjlx->ItemIndex()]);
  condition->SetIdNumber(rtl::Trim(edtZjhm->Text()));
  if (service_->Query(condition.Get(), items_.Get(), HostProgressView().Get())) {
    ShowGridData();
    return;
  }
  // The grid is already blank at this point; clearing items_ as well drops whatever a failed query
  // may have put there and keeps both in step.
  items_->Clear();
  common::GetIUIService()->ShowInfo("查询养老金信息失败：" + PensionServiceError(*service_), 0);
}

// Rebuilds the grid from items_ alone. With no items it stays as ResetToHiddenDataRow leaves it,
// with data row 1 at height 0.
void TfrmJxyltxj::ShowGridData() {
  rtl::UpdateScope update(*grid_);
  ResetToHiddenDataRow(*grid_);
  const int32_t count = items_ ? items_->GetCount() : 0;
  // One extra row for the header: two items give three rows, with data in rows 1 and 2.
  if (count > 0) grid_->SetRowCount(count + 1);
  for (int32_t i = 0; i < count; ++i) {
    rtl::ComPtr<host::Ijxyltxj_item> item;
    items_->GetItem(i, item);
    const int row = i + 1;
    // Gives the row its normal height again, since the reset may have collapsed row 1 to zero.
    grid_->SetRowHeights(row, kWageGridRowHeight);
    // One text per column, in the order of kPensionTitles. Codes are turned into names for
    // display, and the last cell carries the link text only for items flagged "Y".
    const std::vector<std::string> texts{
        std::to_string(row),
        GetterText(*item, &host::Ijxyltxj_item::GetName),
        CodeName(common::GetDictZjlx, GetterText(*item, &host::Ijxyltxj_item::GetIdTypeCode)),
        GetterText(*item, &host::Ijxyltxj_item::GetIdNumber),
        CodeName(common::GetDictSbjbjg, GetterText(*item, &host::Ijxyltxj_item::GetAgencyCode)),
        GetterText(*item, &host::Ijxyltxj_item::GetAmount),
        GetterText(*item, &host::Ijxyltxj_item::GetMonthFrom),
        GetterText(*item, &host::Ijxyltxj_item::GetMonthTo),
        GetterText(*item, &host::Ijxyltxj_item::GetHandlingTime),
        GetterText(*item, &host::Ijxyltxj_item::GetRevocable) == "Y" ? "撤销" : ""};
    for (size_t col = 0; col < texts.size(); ++col) grid_->SetCells(static_cast<int>(col), row, texts[col]);
  }
}

// Returns null for the header (row 0) and for negative rows; row 1 maps to item 0.
rtl::ComPtr<host::Ijxyltxj_item> TfrmJxyltxj::ItemAt(int row) const {
  rtl::ComPtr<host::Ijxyltxj_item> item;
  if (items_ && row >= 1) items_->GetItem(row - 1, item);
  return item;
}

// The flag is checked again here because the click handler does not look at it and the method is
// public.
void TfrmJxyltxj::RevokeItem(int row) {
  rtl::ComPtr<host::Ijxyltxj_item> item = ItemAt(row);
  if (!item || GetterText(*item, &host::Ijxyltxj_item::GetRevocable) != "Y") return;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (!ui->AskYesNo("确定撤销？", 0)) return;
  // The first argument selects the operation: "6" revokes the given item, while the dialog passes
  // "1" to add one.
  if (service_->Submit("6", item.Get(), HostProgressView().Get())) {
    QueryItems();
  } else {
    ui->ShowInfo("撤销失败：" + PensionServiceError(*service_), 0);
  }
}

// Copies the added person into the query inputs and lists that person's items. A cancelled or
// failed dialog returns early and leaves inputs and list untouched.
void TfrmJxyltxj::btnXzClick(vcl::TObject*) {
  rtl::ComPtr<host::Ijxyltxj_item> added;
  if (!ShowJxyltxjAdd(added)) return;
  edtXm->SetText(GetterText(*added, &host::Ijxyltxj_item::GetName));
  edtZjhm->SetText(GetterText(*added, &host::Ijxyltxj_item::GetIdNumber));
  // The edits may still have the placeholder look from the last reset, so the colour of typed text
  // is set explicitly.
  for (vcl::TCustomEdit* edit : {static_cast<vcl::TCustomEdit*>(edtXm), static_cast<vcl::TCustomEdit*>(edtZjhm)}) {
    edit->Font().SetColor(kTypedTextColor);
  }
  // IndexOf gives -1 for a code the combo does not hold; the current selection is then kept.
  const int type = cbbZjlx->RelateItems().IndexOf(GetterText(*added, &host::Ijxyltxj_item::GetIdTypeCode));
  if (type >= 0) cbbZjlx->SetItemIndex(type);
  QueryItems();
}

// The texts are emptied first so that SwitchPlaceholder finds empty edits and puts the prompts in.
// The listed items stay as they are.
void TfrmJxyltxj::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  controls::SwitchPlaceholder(edtXm, kEnterName);
  controls::SwitchPlaceholder(edtZjhm, kEnterIdNumber);
  cbbZjlx->SetItemIndex(cbbZjlx->Items().Count() > 0 ? 0 : -1);
}

void TfrmJxyltxj::lblExpandClick(vcl::TObject*) {
  // The helper returns the new state, which pnlHeadPaint reads when it draws the frame.
  expanded_ = ToggleWageHeader(*pnlHead, *lblExpand, expanded_, kPensionHeaderHeights);
}

void TfrmJxyltxj::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
