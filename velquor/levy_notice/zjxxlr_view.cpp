/*
 * Drives the records page from first display to submission. Showing the form fills the agency and
 * unit boxes and posts a message, whose handler loads the agency and insurance type mapping and
 * runs the first query. Query turns the boxes into condition_, counts the matches and opens page
 * 1, which loads records_ for the grid. Adding a record and submitting the ticked ones end in a
 * new query, so the list shows what the service has stored.
 */
#include "velquor/levy_notice/zjxxlr_view.h"

#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZjxxlr_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "vcl/controls/label.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/code_lists.h"
#include "velquor/levy_notice/zjxx_detail_dialog.h"
#include "velquor/levy_notice/levy_notice_record.h"
#include "velquor/levy_notice/zjxxlr_service_accessor.h"
#include "velquor/core/payment_json.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Registration happens during static initialisation; the constant exists only to run it.
[[maybe_unused]] const bool zjxxlrViewRegistered = [] {
  RegisterViewClass(&TFrmZjxxlr::StaticClass(), ViewId(kZjxxlrMenuCode));
  return true;
}();

// The state box's codes behind its entries ("请选择": all).
const char* const kStateCodes[] = {"", "0", "1", "2"};

// The code stored beside the chosen entry, found by the same index. Gives "" for the placeholder
// at 0, for no choice at -1 and for an index without a stored code.
std::string RelatedOf(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

}  // namespace

TFrmZjxxlr::TFrmZjxxlr(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmZjxxlr(*this);
}

const TViewClass& TFrmZjxxlr::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZjxxlr>("TFrmZjxxlr", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmZjxxlr::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // The grid must exist before the first query, which clears it.
  CreateGrid();
  cbbZt->SetItemIndex(0);
  btnSave->SetEnabled(false);
}

void TFrmZjxxlr::FormShow(vcl::TObject*) {
  common::TCommonUtils::Delay(100);
  RunGuarded("TFrmZjxxlr.FormShow", [this] { FillAgencies(); });
  // Posted rather than called, so FormShow returns first and the slow loading runs from the
  // message queue.
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmZjxxlr::FillAgencies() {
  cbbSbjbjg->Items().Clear();
  rtl::StringList related;
  cbbSbjbjg->Items().Add(kChoosePlaceholder);
  // Keeps the codes in step with the entries: the placeholder takes index 0 in both lists, so the
  // first agency has index 1 in both.
  related.Add("");
  std::vector<std::string> codes;
  common::GetICompanyService()->GetSbjbjgCodes(common::GetIKjywrInfo()->GetDjxh(), common::GetIKjywrInfo()->GetZgswjg(),
                                               0, codes);
  for (const std::string& code : codes) {
    cbbSbjbjg->Items().Add(CodeName(common::GetDictSbjbjg, code));
    related.Add(code);
  }
  cbbSbjbjg->SetRelateItems(related);
  cbbSbjbjg->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSbjbjg);
  // Comes after the codes and the selection are set, because FillUnits reads the chosen agency's
  // code through them.
  FillUnits();
}

void TFrmZjxxlr::FillUnits() {
  cbbDwbh->Items().Clear();
  cbbDwbh->Items().Add(kChoosePlaceholder);
  nlohmann::json units = nlohmann::json::array();
  common::GetICompanyService()->GetDwbhList(RelatedOf(*cbbSbjbjg), units);
  for (const auto& unit : units) {
    if (unit.is_string()) cbbDwbh->Items().Add(unit.get<std::string>());
  }
  // Back to the placeholder, so a unit number of the previously chosen agency cannot stay in the
  // filter.
  cbbDwbh->SetItemIndex(0);
}

void TFrmZjxxlr::cbbSbjbjgChange(vcl::TObject*) {
  RunGuarded("TFrmZjxxlr.cbbSbjbjgChange", [this] { FillUnits(); });
}

void TFrmZjxxlr::WndProc(vcl::TMessage& message) {
  if (message.Msg == kViewFirstLoadMessage) {
    RunGuarded("TFrmZjxxlr.WndProc", [this] {
      bool loaded = false;
      {
        // The inner block ends the progress display before the warning below is shown.
        ProgressDisplay progress("正在初始化，请稍候", kZjxxlrCallProgressSteps);
        nlohmann::json mapping;
        loaded = GetIZjxxlrServiceIntf()->LoadAgencyInsuranceTypes(mapping, progress.View(), kZjxxlrCallProgressSteps);
        // A failed load leaves an empty array, never a half-filled mapping, and the query still
        // runs so that stored records can be seen.
        mapping_ = loaded && mapping.is_array() ? std::move(mapping) : nlohmann::json::array();
        Query();
      }
      if (!loaded) common::GetIUIService()->ShowWarning("初始化社保经办机构险种类型对照关系失败。", 0);
    });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TFrmZjxxlr::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxlr.btnSearchClick", [this] { Query(); });
}

void TFrmZjxxlr::btnResetClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxlr.btnResetClick", [this] {
    cbbSbjbjg->SetItemIndex(0);
    // The unit list depends on the agency, so it is rebuilt after the agency box is reset and
    // before the query reads it.
    FillUnits();
    cbbZt->SetItemIndex(0);
    Query();
  });
}

void TFrmZjxxlr::Query() {
  ClearGrid();
  // Without matches GotoPage is not called, so the old records must go here or RecordOfRow would
  // still find them behind an empty grid.
  records_ = nlohmann::json::array();
  condition_ = nlohmann::json::object();
  if (const std::string agency = RelatedOf(*cbbSbjbjg); !agency.empty()) condition_["sbjbjgDm"] = agency;
  if (cbbDwbh->ItemIndex() > 0) condition_["dwbh"] = cbbDwbh->Items()[cbbDwbh->ItemIndex()];
  const int state = cbbZt->ItemIndex();
  // The entry's index picks the code: entry 2 sends "1". Entry 0 adds no condition, like an
  // unchosen agency or unit.
  if (state > 0 && state < static_cast<int>(std::size(kStateCodes))) condition_["zt"] = kStateCodes[state];
  // A negative count is taken as 0, and the page figures below are worked out from this value.
  FRecordCount = std::max(0, GetIZjxxlrServiceIntf()->CountRecords(condition_));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  UpdatePageInfo();
  if (FRecordCount > 0) GotoPage(1);
}

void TFrmZjxxlr::btnAddClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxlr.btnAddClick", [this] {
    if (ShowZjxxDetailNew(mapping_)) Query();
  });
}

void TFrmZjxxlr::btnSaveClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxlr.btnSaveClick", [this] { Submit(); });
}

void TFrmZjxxlr::Submit() {
  std::vector<nlohmann::json> ticked;
  for (int row = 1; row <= static_cast<int>(records_.size()); ++row) {
    bool state = false;
    const nlohmann::json& record = records_[static_cast<size_t>(row - 1)];
    // The state is checked besides the tick, so only unprocessed records are submitted. Copies are
    // collected, which leaves records_ untouched until the closing query.
    if (grid_->GetCheckBoxState(0, row, state) && state && ZjxxState(record) == kZjxxUnprocessed) {
      ticked.push_back(record);
    }
  }
  const int count = static_cast<int>(ticked.size());
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo("本次录入共" + std::to_string(count) + "条记录，是否确定录入？", 0)) return;
  nlohmann::json groups = ZjxxSubmissionGroups(ticked);
  int accepted = 0;
  {
    // Each group gets an equal share of the bar: three groups make 300 steps, 100 for each call.
    ProgressDisplay progress("正在处理，请稍候", static_cast<int>(groups.size()) * kZjxxlrCallProgressSteps);
    auto service = GetIZjxxlrServiceIntf();
    for (auto& group : groups) {
      int32_t groupAccepted = 0;
      if (service->SubmitGroup(group, groupAccepted, progress.View(), kZjxxlrCallProgressSteps)) {
        // The service reports how many it took, which can be fewer than the group holds; the
        // summary compares the sum with the number ticked.
        accepted += groupAccepted;
      } else {
        // Read at once, before SaveRecords or the next group calls the service again and may
        // replace the error text.
        const std::string reason = ZjxxlrLastError();
        for (auto& record : group["list"]) {
          record["zt"] = kZjxxFailed;
          record["cljg"] = "";
          record["sbyy"] = reason;
        }
      }
      // Runs for accepted and refused groups alike, so the failure state and reason are stored
      // too, and one refused group does not stop the next.
      service->SaveRecords(group["list"]);
    }
  }
  ui->ShowInfo(ZjxxSubmissionSummary(count, accepted), 0);
  Query();
}

void TFrmZjxxlr::FormDestroy(vcl::TObject*) { SaveGridWidths(); }

void TFrmZjxxlr::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrmZjxxlr::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
