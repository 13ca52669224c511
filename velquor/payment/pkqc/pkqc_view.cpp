/*
 * Shows a company's batch-deduction lists page by page, with filters and a void button in the rows
 * that allow it. Showing the view resets the filters and posts a message; its handler loads the
 * unit numbers and the first page. Searching copies the filters into condition_, and every count,
 * page query and full export uses that copy, so edits to the filters have no effect until the next
 * search. Each page is kept in page_, and the grid rows hold pointers into it for voiding and
 * exporting.
 */
#include "velquor/payment/pkqc/pkqc_view.h"

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbpkqkcx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "rtl/format.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/menu_item.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/widgets/data_grid_view.h"
#include "velquor/core/payment_names.h"
#include "velquor/payment/pkqc/pkqc_range_dialog.h"
#include "velquor/payment/pkqc/pkqc_texts.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/date_edit_font.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr char kGridName[] = "TFrmSbpkqkcx_Grid";
// The panel's height is the only record of whether the filters are expanded, so painting and
// toggling compare it with this value.
constexpr int kPkqcQueryHeaderHeight = 169;
constexpr int kPkqcQueryHeaderCollapsedHeight = 64;
constexpr vcl::TColor kPkqcFailedColor = 551935;

struct PkqcColumn {
  const char* field;
  const char* caption;
  int width;
  TZbFieldType kind;
};
// The order has to match PkqcRowTexts, which fills the first 21 columns; the last one, cz, is the
// button that GotoPage adds.
const PkqcColumn kPkqcColumns[] = {
    {"ysbxh", "预申报序号", 100, TFTText},    {"xh", "序号", 64, TFTText},
    {"fkssq", "费款所属期", 160, TFTText},    {"zsxm", "征收项目", 100, TFTText},
    {"zspm", "征收品目", 100, TFTText},       {"zszm", "征收子目", 100, TFTText},
    {"jfrs", "缴费人数", 100, TFTNumber},     {"jfjs", "缴费基数（元）", 120, TFTNumber},
    {"jfbl", "缴费比例", 80, TFTNumber},      {"jfje", "缴费金额（元）", 120, TFTNumber},
    {"kcfe", "扣除费额", 90, TFTNumber},      {"ybtfe", "应补退费额", 90, TFTNumber},
    {"pkscsj", "批扣生成时间", 100, TFTText}, {"zjyxrq", "征集有效日期", 100, TFTText},
    {"sjly", "数据来源", 100, TFTText},       {"dwbh", "单位编号", 90, TFTText},
    {"sbjbjg", "社保经办机构", 130, TFTText}, {"zgswjg", "主管税务机关", 140, TFTText},
    {"fkssswjg", "费款所属税务机关", 140, TFTText}, {"zfzt", "作废状态", 100, TFTText},
    {"pkzt", "批扣状态", 100, TFTText},       {"cz", "操作", 100, TFTButton},
};

std::vector<std::string> PkqcFieldNames() {
  std::vector<std::string> names;
  for (const PkqcColumn& column : kPkqcColumns) names.emplace_back(column.field);
  return names;
}

// Runs during static initialisation, so the menu code is tied to this class before any view is
// asked for.
[[maybe_unused]] const bool pkqcViewRegistered = [] {
  RegisterViewClass(&TFrmSbpkqkcx::StaticClass(), ViewId(kPkqcMenuCode));
  return true;
}();

}  // namespace

TFrmSbpkqkcx::TFrmSbpkqkcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmSbpkqkcx(*this);
}

const TViewClass& TFrmSbpkqkcx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmSbpkqkcx>("TFrmSbpkqkcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmSbpkqkcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  condition_ = nlohmann::json::object();
  CreateDataView();
  rtl::StringList codes;
  cbbPkzt->Items().Clear();
  // Items and codes are filled in step, so that an item's index also finds its code; the first
  // pair is the prompt with an empty code.
  for (const char* code : {"", "01", "02", "03", "00", "09", "10", "12", "SC", "99"}) {
    cbbPkzt->Items().Add(*code == '\0' ? kChooseText : PkqcStateName(code));
    codes.Add(code);
  }
  cbbPkzt->SetRelateItems(codes);
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqQ, dtFkssqZ}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  btnExport->SetPopupMenu(FindComponent("pm_Export"));
}

void TFrmSbpkqkcx::CreateDataView() {
  dataView_ = vcl::Create<TFrameDataGridView>(this);
  dataView_->SetName("DataView");
  dataView_->SetParent(pnlGrid);
  dataView_->SetAlign(vcl::alClient);
  // The check box column comes first and has no field name, so it is not among the names given to
  // beginUpdate.
  dataView_->AddFieldDef("", "", 40, TFTCheck);
  for (const PkqcColumn& column : kPkqcColumns)
    dataView_->AddFieldDef(column.caption, column.field, column.width, column.kind);
  dataView_->InitGrid(kGridName);
  // Looked up after all columns are defined, because the check box column shifts the position.
  const int stateColumn = dataView_->IndexOfField("pkzt");
  dataView_->OnGetCellColor = [this, stateColumn](vcl::TObject*, const std::string&, const std::string&, TZbFieldType,
                                                  int row, int col, grid::TGridDrawState, vcl::TBrush&,
                                                  vcl::TFont& font) {
    // The row key is the raw pkzt that GotoPage passes to AppendData, so the colour does not
    // depend on the displayed text. Row 0 is the heading.
    if (row > 0 && col == stateColumn && dataView_->GetRowKey(row) == "02") font.SetColor(kPkqcFailedColor);
  };
  dataView_->OnGridButtonClick = [this](grid::TAdvStringGrid*, const std::string& caption, int row, int) {
    // Rows that cannot be voided have an empty caption, and a click there does nothing.
    if (!caption.empty()) VoidRow(row);
  };
}

void TFrmSbpkqkcx::FormShow(vcl::TObject*) {
  btnResetClick(nullptr);
  // Posted, not called, so that FormShow returns before the first load begins.
  win::PostMessage(Handle(), kPkqcFirstLoad, 0, 0);
}

// Handles the posted first load and passes every other message to the base class. Exceptions are
// logged here and do not reach the message loop.
void TFrmSbpkqkcx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kPkqcFirstLoad) {
    Tfrm_PageViewBase::WndProc(message);
    return;
  }
  try {
    common::TCommonUtils::Delay(100);
    common::TWaitHint hint("数据加载中...");
    LoadUnitNumbers();
    QueryPage(1);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbpkqkcx.WndProc]") + e.what());
  }
}

void TFrmSbpkqkcx::LoadUnitNumbers() {
  auto company = common::GetIKjywrInfo();
  host::CodeList units;
  // The box is cleared only after the lookup succeeds; otherwise its items stay.
  if (!common::GetICompanyService()->GetDwbhStrings(company->GetDjxh(), company->GetZgswjg(), units, "Y")) return;
  cbbDwsbbm->Items().Clear();
  cbbDwsbbm->Items().Add(kChooseText);
  for (const std::string& unit : units) cbbDwsbbm->Items().Add(unit);
  cbbDwsbbm->SetItemIndex(0);
  AdjustComboDropWidth(*cbbDwsbbm);
}

void TFrmSbpkqkcx::cbbDwsbbmChange(vcl::TObject*) {
  // Index 0 is the prompt and -1 means no selection; without a unit there are no agencies to
  // offer.
  if (cbbDwsbbm->ItemIndex() <= 0) {
    cbbSbjbjg->Items().Clear();
    cbbSbjbjg->SetEnabled(false);
    return;
  }
  auto company = common::GetIKjywrInfo();
  host::CodeList agencies;
  if (!common::GetICompanyService()->GetSbjbjgList(company->GetDjxh(), company->GetZgswjg(), cbbDwsbbm->Text(),
                                                   agencies)) {
    return;
  }
  cbbSbjbjg->SetEnabled(true);
  cbbSbjbjg->SetColor(vcl::clWhite);
  cbbSbjbjg->Items().Clear();
  rtl::StringList codes;
  cbbSbjbjg->Items().Add(kChooseText);
  // The empty code pairs with the prompt, keeping names and codes at the same index.
  codes.Add("");
  for (const std::string& agency : agencies) {
    cbbSbjbjg->Items().Add(AgencyName(agency));
    codes.Add(agency);
  }
  cbbSbjbjg->SetRelateItems(codes);
  cbbSbjbjg->SetItemIndex(0);
}

// Clears the inputs only; condition_ stays as the last search left it.
void TFrmSbpkqkcx::btnResetClick(vcl::TObject*) {
  dtFkssqQ->SetText("");
  dtFkssqZ->SetText("");
  cbbPkzt->SetItemIndex(0);
  cbbDwsbbm->SetItemIndex(0);
  cbbSbjbjg->SetItemIndex(-1);
  cbbSbjbjg->SetEnabled(false);
}

void TFrmSbpkqkcx::lblExpandClick(vcl::TObject*) {
  // Read before the height changes, since both the new height and the caption depend on the old
  // state.
  const bool expanded = pnlTop->Height() == kPkqcQueryHeaderHeight;
  pnlTop->SetHeight(expanded ? kPkqcQueryHeaderCollapsedHeight : kPkqcQueryHeaderHeight);
  lblExpand->SetCaption(expanded ? "展开查询条件" : "收起查询条件");
  pnlTop->Invalidate();
}

void TFrmSbpkqkcx::pnlTopPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlTop->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, pnlTop->Height() == kPkqcQueryHeaderHeight, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

void TFrmSbpkqkcx::btnSearchClick(vcl::TObject*) {
  const std::string from = dtFkssqQ->Text();
  const std::string to = dtFkssqZ->Text();
  // A range with one open end is accepted; the order is checked only when both months are given.
  if (!from.empty() && !to.empty() && to < from) {
    common::GetIUIService()->ShowInfo("费款所属期起不能大于费款所属期止。", 0);
    return;
  }
  BuildCondition();
  QueryPage(1);
}

void TFrmSbpkqkcx::BuildCondition() {
  condition_ = nlohmann::json::object();
  condition_["sFkssqQ"] = dtFkssqQ->Text();
  condition_["sFkssqZ"] = dtFkssqZ->Text();
  condition_["Pkzt"] = ChosenRelatedCode(*cbbPkzt);
  // The prompt at index 0 must not be sent as a unit number.
  condition_["dwsbbm"] = cbbDwsbbm->ItemIndex() > 0 ? cbbDwsbbm->Text() : "";
  condition_["Sbjbjg"] = ChosenRelatedCode(*cbbSbjbjg);
}

// The count comes first because CalcPageCount works from it, and the page is loaded last. A
// negative count is treated as no records.
void TFrmSbpkqkcx::QueryPage(int32_t page) {
  FRecordCount = common::GetIHdsbMgr()->CountPkqc(common::GetIKjywrInfo()->GetDjxh(), condition_);
  if (FRecordCount < 0) FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(page);
}

void TFrmSbpkqkcx::ApplyPageSize() {
  // The size has changed, so the old page number no longer marks the same rows; the view returns
  // to page 1.
  Tfrm_PageViewBase::ApplyPageSize();
  QueryPage(1);
}

// The base call comes first, and the query then uses FCurPage, not the argument. Errors are
// logged, and the result is true in either case.
bool TFrmSbpkqkcx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  SetEnabled(false);
  try {
    // Dropped before the query, so that after a failure VoidRow finds no page and returns.
    page_ = nullptr;
    common::GetIHdsbMgr()->QueryPkqc(common::GetIKjywrInfo()->GetDjxh(), condition_, FCurPage, FPageSize, page_);
    // The first row's index is passed on so that numbering continues from the pages before.
    dataView_->ClearData(static_cast<int>(FirstRowIndex(FCurPage)));
    const int count = page_ ? page_->GetCount() : 0;
    dataView_->beginUpdate(PkqcFieldNames(), count, {"ysbxh", "cz", "zfzt"}, {"cz"});
    try {
      for (page_ ? page_->First() : void(); page_ && !page_->Eof(); page_->Next()) {
        std::vector<std::string> cells = PkqcRowTexts(*page_);
        std::string state;
        std::string voided;
        page_->GetField("pkzt", state);
        page_->GetField("zfbz", voided);
        // Fills the cz column. A deduction that succeeded (01) or a row already voided gets an
        // empty caption, and so no void action.
        cells.push_back(state != "01" && !rtl::SameText(voided, "Y") ? "作废" : "");
        // The state becomes the row key used for colouring. The pointer is what VoidRow and
        // ExportDatas give to Locate, so page_ has to remain the list these rows came from.
        dataView_->AppendData(cells, state, const_cast<void*>(page_->GetRowPointer()));
      }
    } catch (...) {
      // endUpdate must follow beginUpdate on this path too; the exception then goes on to the
      // outer handler, which logs it.
      dataView_->endUpdate();
      throw;
    }
    dataView_->endUpdate();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbpkqkcx.GotoPage]") + e.what());
  }
  // Reached after a failure as well, because the handler above does not rethrow standard
  // exceptions.
  SetEnabled(true);
  return true;
}

}  // namespace velquor
