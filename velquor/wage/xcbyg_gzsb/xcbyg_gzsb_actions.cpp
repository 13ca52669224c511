// The newly insured employees' view's cell rules and actions: which wage cells are edited, their hints,
// a typed wage, the submissions, the import and the export.
#include <exception>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/xcbyg_gzsb/xcbyg_gzsb_view.h"
#include "velquor/wage/new_insured_texts.h"
#include "velquor/wage/tick_wage_grid.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kXcbygWageColumn = 6;        // the single wage, or the social wage
constexpr int kXcbygMedicalColumn = 7;     // the medical wage (split lists)
// Stands for "no wage": WageEdited and ShowGridData show a negative amount as an empty cell, and
// WageEdited takes the row's tick away for it.
constexpr int64_t kXcbygNoAmount = -10000;
constexpr char kXcbygMultiSegment[] = "同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。";
constexpr char kXcbygDeclared[] = "已经申报过工资。";
constexpr char kXcbygFeeDeclared[] = "已办理社保费申报。";
constexpr char kXcbygNoInsurance[] = "没有登记参保险种。";

bool Among(int value, std::initializer_list<int> values) {
  for (int candidate : values) {
    if (value == candidate) return true;
  }
  return false;
}

// The hint of a split row's wage part: social (declared states 2/4, fee states 5/7) or medical (3/4, 6/7).
std::string SplitPartHint(const host::NewInsuredWageRow& row, bool social, bool retirees) {
  // One status code covers both parts: with 4, social and medical both count as declared, with 2
  // only social does, and with 3 only medical.
  const bool declared = social ? Among(row.status, {2, 4}) : Among(row.status, {3, 4});
  if (retirees) {
    if (declared) return kXcbygDeclared;
    if (social ? row.retireeSocialLocked : row.retireeMedicalLocked) return "退休险种不可编辑。";
    if (social ? row.retireeSocialNoWage : row.retireeMedicalNoWage) return "退休险种不可编辑，未获取到工资信息。";
    return "";
  }
  // A declared part that may still be edited gets no hint: it passes this test, and the declared
  // states 2, 3 and 4 do not match the fee states below.
  if (declared && !(social ? row.socialEditable : row.medicalEditable)) return kXcbygDeclared;
  if (social ? Among(row.status, {5, 7}) : Among(row.status, {6, 7})) return kXcbygFeeDeclared;
  return "";
}

}  // namespace

// Grid rows count from 1 and page_ from 0, so grid row 1 is page_[0]; row 0 and rows past the page
// give null. The pointer goes into page_ and is stale once ShowGridData refills it.
const host::NewInsuredWageRow* Tfrm_XcbygGzsb::PageRow(int row) const {
  return row >= 1 && row <= static_cast<int>(page_.size()) ? &page_[static_cast<size_t>(row - 1)] : nullptr;
}

bool Tfrm_XcbygGzsb::EditCell(int col) const {
  return col == kXcbygWageColumn || (SplitMode() && col == kXcbygMedicalColumn);
}

// In split mode either flag of a part opens its cell, the ordinary one or the retiree one,
// whatever person type is chosen. Disability allowance rows stay closed in both modes.
bool Tfrm_XcbygGzsb::CanEdit(int col, int row) const {
  const host::NewInsuredWageRow* shown = PageRow(row);
  if (shown == nullptr || shown->disabilityAllowance || !EditCell(col)) return false;
  if (!SplitMode()) return shown->wageEditable;
  if (col == kXcbygWageColumn) return shown->socialEditable || shown->retireeSocialEditable;
  return shown->medicalEditable || shown->retireeMedicalEditable;
}

// The tests run from the general to the particular, and the first match wins: disability
// allowance, then the one-wage list, then a part without insurance, and last the declared and fee
// states.
std::string Tfrm_XcbygGzsb::CellHint(int col, int row) const {
  const host::NewInsuredWageRow* shown = PageRow(row);
  if (shown == nullptr || !EditCell(col)) return "";
  if (shown->disabilityAllowance) return "伤残津贴记录，无需税务申报工资。";
  if (!SplitMode()) return shown->status == 1 && !shown->wageEditable ? kXcbygDeclared : "";
  const bool social = col == kXcbygWageColumn;
  // insuredTypes 2 leaves the social cell without insurance and 1 the medical cell; other values
  // go on to the status hints.
  if ((social && shown->insuredTypes == 2) || (!social && shown->insuredTypes == 1)) return kXcbygNoInsurance;
  return SplitPartHint(*shown, social, cbxCbrylx->Text() == kRetiredStaff);
}

// Writes the typed wage into the page's copy of the row, saves it through the manager and hands
// back the formatted text. False means that the row is unknown or the manager refused the save.
// The tick follows the amount: zero or more ticks the row, no amount unticks it.
bool Tfrm_XcbygGzsb::WageEdited(int col, int row, std::string& text) {
  if (PageRow(row) == nullptr) return false;
  host::NewInsuredWageRow& edited = page_[static_cast<size_t>(row - 1)];
  int64_t amount = kXcbygNoAmount;
  try {
    common::Currency typed;
    // Text that does not parse leaves kXcbygNoAmount in place, and that value is saved too, so
    // clearing a cell also clears the stored wage.
    if (common::TCommonUtils::TryStrToAmount(text, typed)) amount = manager_->NormalizeAmount(typed.Scaled());
    int64_t& target = !SplitMode() ? edited.wage : col == kXcbygWageColumn ? edited.socialWage : edited.medicalWage;
    target = amount;
    if (!manager_->SaveRow(edited, text)) {
      common::Inform(LastErrorText(*manager_));
      return false;
    }
  } catch (const std::exception& e) {
    common::LogError("[_DoUpdateData]" + std::string(e.what()));
    amount = kXcbygNoAmount;
  }
  text = amount < 0 ? "" : manager_->FormatAmount(amount);
  // Ticks are indexed from 0 while the edited row counts from 1.
  CurrentGrid().SetTicked(row - 1, amount >= 0);
  SetSubmitEnabled(!CurrentGrid().TickedRows().empty());
  // Fetches current_ and the totals again from the manager, so that "submit all" and the export
  // see the saved wage. The grid's rows are not redrawn by it.
  RefreshUI();
  return true;
}

// Turns the ticks of the shown page into copies of its rows; tick index 0 is grid row 1. segments_
// goes into SelectRows and is compared with the manager's segments in btnSubmitClick, so the
// selection has to be taken before that check.
new_insured::NewInsuredRows Tfrm_XcbygGzsb::Selection() {
  new_insured::NewInsuredRows ticked;
  try {
    for (int32_t index : CurrentGrid().TickedRows()) {
      if (const host::NewInsuredWageRow* row = PageRow(index + 1)) ticked.push_back(*row);
    }
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.GetSelectedData]" + std::string(e.what()));
  }
  return new_insured::SelectRows(ticked, segments_);
}

void Tfrm_XcbygGzsb::btnSubmitClick(vcl::TObject*) {
  try {
    const new_insured::NewInsuredRows rows = Selection();
    if (rows.empty()) {
      common::Inform("请先选择要提交的数据。");
      return;
    }
    host::NewInsuredSegments known;
    manager_->GetPersonSegments(known);
    // An employee with several effective periods has to be declared with all of them at once, so a
    // partial choice is turned back here, before any confirmation is asked.
    if (!new_insured::SegmentsComplete(segments_, known)) {
      common::Inform(kXcbygMultiSegment);
      return;
    }
    DoSubmit(rows, false);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.btnSubmitClick]" + std::string(e.what()));
  }
}

void Tfrm_XcbygGzsb::btnSubmitAllClick(vcl::TObject*) {
  try {
    // Works from current_, the whole chosen list across its pages, and takes no account of ticks.
    const new_insured::NewInsuredRows rows = new_insured::WholeSubmission(current_);
    if (rows.empty()) {
      common::Inform("没有需要提交的数据。");
      return;
    }
    DoSubmit(rows, true);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.btnSubmitAllClick]" + std::string(e.what()));
  }
}

// Shared end of both submissions: confirm, submit, report, reload. The user's refusal ends it
// before the wait hint appears or the manager is called.
void Tfrm_XcbygGzsb::DoSubmit(const new_insured::NewInsuredRows& rows, bool all) {
  const SubmitDialogs dialogs{common::Inform, [](const std::string& text) { return common::GetIUIService()->AskYesNo(text, 0); }};
  if (!new_insured::ConfirmSubmission(rows, all, LargeWageThreshold(threshold_), dialogs)) return;
  common::TWaitHint hint("正在处理，请稍候");
  bool submitted = false;
  try {
    submitted = manager_->SubmitRows(rows, HostProgressView().Get());
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.DoSubmit]" + std::string(e.what()));
    return;
  }
  // The hint has to go before the message boxes below, or it would still be showing while the user
  // answers them.
  hint.Hide();
  if (!submitted) {
    common::Inform(rtl::Format("提交失败：%s", {LastErrorText(*manager_)}));
    return;
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  common::Inform(new_insured::SubmittedText(cbxCbrylx->Items().Count(), area));
  // Loads the rows again from page 1, so the list shows the states the submission left behind.
  Search();
}

void Tfrm_XcbygGzsb::btnImportClick(vcl::TObject*) {
  // Created without an owner, so the unique_ptr has to free it, also on the early return when the
  // user cancels.
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx|*.xls|*.xls|*.xlsm|*.xlsm");
  if (!dialog->Execute()) return;
  // The file name goes into the request through the JSON library: a name may hold quotes.
  const nlohmann::json request{{"filename", dialog->FileName()}, {"zbry", TypeCode()}};
  std::string message;
  if (!manager_->ImportFile(request.dump(), message, HostProgressView().Get())) {
    common::Inform(LastErrorText(*manager_));
    return;
  }
  // The manager's own message has precedence; the fixed text stands in when it is empty.
  common::Inform(message.empty() ? std::string("导入成功。") : message);
  Search();
}

void Tfrm_XcbygGzsb::ppExportPopSelect(const std::string& entry) {
  try {
    // The keys come from the menu made in BuildToolbar: "select_item" exports the ticked rows, and
    // any other entry, so "all_item", the whole list.
    ExportRows(entry == "select_item");
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.ppExportPopSelect]" + std::string(e.what()));
  }
}

void Tfrm_XcbygGzsb::ExportRows(bool selected) {
  const new_insured::NewInsuredRows rows = selected ? Selection() : new_insured::WholeSubmission(current_);
  // Only the export of ticked rows refuses an empty list; the export of all records goes on to the
  // manager even without rows.
  if (selected && rows.empty()) {
    common::Inform("请先选择要导出的数据。");
    return;
  }
  // A copy, so that the export's file name and caption do not stay in query_ and travel with later
  // loads.
  nlohmann::json request = query_;
  request["zbry"] = pnlDataB->Visible() ? TypeCode() : "0";
  request["zgxx"] = pnlDataB->Visible() ? lblGridB->Caption() : lblGridA->Caption();
  const std::string file = ChooseXlsxTarget(SplitMode() ? "单位新参保职工工资申报（按险种）.xlsx"
                                                        : "单位新参保职工工资申报（按人员）.xlsx");
  if (file.empty()) return;
  // An existing file is never replaced; the manager creates the file new as well.
  if (win::FileExists(file)) {
    common::Inform(rtl::Format("[%s]已经存在，请选择其他文件名", {file}));
    return;
  }
  request["filename"] = file;
  if (manager_->ExportRows(request.dump(), rows, HostProgressView().Get())) {
    common::Inform("导出成功");
  } else {
    common::Inform(LastErrorText(*manager_));
  }
}

}  // namespace velquor
