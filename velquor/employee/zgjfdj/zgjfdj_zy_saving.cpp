// Saving in TFrmZgjfdjZy: the ticked rows become the registration's insurance rows, the save checks ask
// or refuse, and the registration is stored (a staged record replaced).

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "velquor/employee/base_info_changes.h"
#include "velquor/employee/cbxz_row.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/employee/insurance_row_rules.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/staged_replace.h"

namespace velquor {

namespace {

constexpr char kNothingChanged[] = "本次未变更任何信息，无法保存。";

// The keys a saved insurance row keeps.
const char* const kSavedInsuranceRowKeys[] = {"xzlxDm", "sbjbjgDm", "cbsfDm", "dwbh", "bccbrq", "sccbrq", "ksjfyf",
                                              "tzjfyf", "grjfxzId", "bcbz", "sfkdj", "ksjfrq", "cbsf"};

// Reduces a shown row to what is stored; working marks such as "checked" and "fixed" stay behind.
// The listed keys are stored as text, czlx as a number, and a wage that is not a number becomes
// -1.
nlohmann::json SavedRow(const nlohmann::json& row) {
  nlohmann::json saved = nlohmann::json::object();
  for (const char* key : kSavedInsuranceRowKeys) saved[key] = RecordText(row, key);
  saved["jfgz"] = row.contains("jfgz") && row["jfgz"].is_number() ? row["jfgz"] : nlohmann::json(-1);
  saved["czlx"] = RecordInt(row, "czlx");
  if (row.contains("cbrytslbList")) saved["cbrytslbList"] = row["cbrytslbList"];
  return saved;
}

}  // namespace

// gridRow counts from 1, because row 0 holds the titles. The page is shown before the row is
// selected and the warning given, so that the person sees the row the text is about.
void TFrmZgjfdjZy::RefuseRow(int gridRow, const std::string& text) {
  ShowPage(3);
  grid_->SetRow(gridRow);
  common::GetIUIService()->ShowWarning(text, 0);
}

// Checks one ticked row and, only if it passes, adds it to the three lists: list gets the stored
// form, types feeds the duplicate check of later rows, and present collects required types that
// stay in force. A false return has already shown its warning.
bool TFrmZgjfdjZy::TakeRow(const nlohmann::json& row, int gridRow, nlohmann::json& list,
                           std::vector<std::string>& types, std::vector<std::string>& present) {
  const int32_t czlx = RecordInt(row, "czlx");
  const std::string type = RecordText(row, "xzlxDm");
  if (czlx == kCbxzNew && (RecordText(row, "cbsfDm").empty() || RecordText(row, "ksjfyf").empty())) {
    RefuseRow(gridRow, kRequiredFields);
    return false;
  }
  // Only additions compare types row by row. In a change a type may appear in more than one row,
  // so BuildXzList judges the finished list as a whole.
  if (czlx == kCbxzNew && RecordInt(registration_, "czlx") == kEmployeeAddition &&
      std::find(types.begin(), types.end(), type) != types.end()) {
    RefuseRow(gridRow, kDuplicateTypesText);
    return false;
  }
  if (czlx == kCbxzStop && RecordText(row, "tzjfyf").empty()) {
    RefuseRow(gridRow, "停止险种，必须选择停止缴费年月");
    return false;
  }
  // Months written "yyyy-mm" sort as text in time order: a start of "2024-05" against a stop of
  // "2024-04" is refused, while the same month in both passes.
  if (czlx == kCbxzStop && RecordText(row, "ksjfyf") > RecordText(row, "tzjfyf")) {
    RefuseRow(gridRow, "停止缴费年月不可小于开始缴费年月");
    return false;
  }
  types.push_back(type);
  // A required type that is being stopped does not count as present, so CheckMustRegister will
  // name it as missing.
  if (RecordText(row, "bcbz") == "Y" && czlx != kCbxzStop) present.push_back(type);
  list.push_back(SavedRow(row));
  return true;
}

// Gathers all missing types into one warning instead of stopping at the first. An empty
// mustRegister_ passes at once.
bool TFrmZgjfdjZy::CheckMustRegister(const std::vector<std::string>& present) {
  std::string missing;
  for (const std::string& type : mustRegister_) {
    if (std::find(present.begin(), present.end(), type) != present.end()) continue;
    missing += (missing.empty() ? "" : "，") + CodeName(common::GetDictXzlx, type);
  }
  if (missing.empty()) return true;
  common::GetIUIService()->ShowWarning(missing + "为必参险种，您未加入该职工险种列表中，请重新加入。", 0);
  return false;
}

bool TFrmZgjfdjZy::BuildXzList() {
  // When a staged record is saved without opening the insurance page, shown_ holds none of its
  // rows. The staged rows are therefore taken over as they are, fetched by the record's id if it
  // carries none, and the row checks below are skipped.
  if (!thirdPageReached_ && mode_ == ZyMode::Edit) {
    nlohmann::json staged = staged_.contains("xzList") ? staged_["xzList"] : nlohmann::json::array();
    if (!staged.is_array() || staged.empty()) common::GetIZgjfdjMgr()->GetRegistrationXzList(RecordText(staged_, "id"), staged);
    registration_["xzList"] = staged.is_array() ? staged : nlohmann::json::array();
    return true;
  }
  nlohmann::json list = nlohmann::json::array();
  std::vector<std::string> types, present;
  for (size_t index = 0; index < shown_.size(); ++index) {
    if (!shown_[index].value("checked", false)) continue;
    // Grid rows are one ahead of shown_: the entry at index 0 stands in grid row 1.
    if (!TakeRow(shown_[index], static_cast<int>(index) + 1, list, types, present)) return false;
  }
  if (!CheckMustRegister(present)) return false;
  const bool change = RecordInt(registration_, "czlx") == kEmployeeChange;
  // An addition without insurance rows is refused. A change may have an empty list, because it can
  // concern the base information alone.
  if (!change && list.empty()) {
    ShowPage(3);
    common::GetIUIService()->ShowWarning("至少需要登记一个险种，请核对后重新提交。", 0);
    return false;
  }
  // An empty list is excluded first: with no rows there is neither an overlap nor anything
  // stopped. When both faults apply, the overlap is the one reported.
  if (change && !list.empty() && (HasOverlappingTypes(list) || NothingLeftInForce(list))) {
    ShowPage(3);
    common::GetIUIService()->ShowWarning(HasOverlappingTypes(list) ? kDuplicateTypesText : kNothingInForceText, 0);
    return false;
  }
  registration_["xzList"] = list;
  return true;
}

// Decides whether the registration may be stored now. It returns true only when nothing has to be
// asked; a question returns false whatever the answer, because yes moves on through btnNextClick
// and the person saves again from there. It reads the xzList that BuildXzList has just written.
bool TFrmZgjfdjZy::SaveCheck() {
  auto ui = common::GetIUIService();
  const bool change = RecordInt(registration_, "czlx") == kEmployeeChange;
  if (!change) {
    // Once the insurance page has been reached, no question is needed; it matters only when a
    // staged addition is saved from an earlier page with its old rows.
    if (mode_ != ZyMode::Edit || thirdPageReached_) return true;
    const std::string description = DescribeBaseChanges(staged_, registration_, true);
    if (description.empty()) return true;
    if (ui->AskYesNo("职工基本信息：" + description + "发生变更，已添加险种可能会发生变更, 请点击下一步确认", 0)) {
      btnNextClick(this);
    }
    return false;
  }
  const nlohmann::json& rows = registration_["xzList"];
  // True for an empty list as well, so a change with no ticked rows and untouched base information
  // ends in the "nothing changed" warning below.
  const bool rowsUnchanged = std::all_of(rows.begin(), rows.end(), [](const nlohmann::json& row) {
    return RecordInt(row, "czlx") == 0;
  });
  if (RecordInt(registration_, "jbxxCzlx") == 0 && rowsUnchanged) {
    ui->ShowWarning(kNothingChanged, 0);
    return false;
  }
  if (RecordInt(registration_, "jbxxCzlx") != 2 || thirdPageReached_) return true;
  if (DescribeBaseChanges(employeeInfo_, registration_, false).empty()) return true;
  std::string handedBack;
  // Called without reporting, so the text about types that would stop comes back in handedBack and
  // is asked as a question here instead of being shown as a notice. Empty text means there is
  // nothing to confirm and the save goes on.
  if (!LoadRegistrable(false, handedBack)) return false;
  if (handedBack.empty()) return true;
  if (ui->AskYesNo(handedBack, 0)) btnNextClick(this);
  return false;
}

bool TFrmZgjfdjZy::Store() {
  auto manager = common::GetIZgjfdjMgr();
  // An edit has to take the place of its staged record; saving it like the other modes would not
  // go through that replacement.
  if (mode_ == ZyMode::Edit) return ReplaceStagedRecord(staged_, registration_);
  if (manager->SaveRegistration(registration_)) return true;
  std::string error;
  manager->GetLastError(error);
  common::GetIUIService()->ShowWarning(kSaveFailedPrefix + error, 0);
  return false;
}

// The order matters: the base entries go into registration_ first, BuildXzList adds the insurance
// rows, SaveCheck judges both, and only then does Store write them. Page 2 is collected here
// because a save from it does not pass through btnNextClick.
void TFrmZgjfdjZy::btnSaveClick(vcl::TObject*) {
  if (Page() == 2 && !CollectBasePage()) return;
  if (!BuildXzList() || !SaveCheck() || !Store()) return;
  // Stays set when the dialog goes on to another employee, since ResetDialog leaves it alone.
  // Cancelling the next round therefore does not hide that an earlier save succeeded.
  saved_ = true;
  AfterSave();
}

void TFrmZgjfdjZy::AfterSave() {
  // An edit concerns one staged record, so the dialog closes without offering another round.
  if (mode_ == ZyMode::Edit) {
    SetModalResult(vcl::mrOk);
    return;
  }
  const char* question = mode_ == ZyMode::Add ? "保存成功，是否继续增员？" : "保存成功！是否继续变更信息？";
  if (!common::GetIUIService()->AskYesNo(question, 0)) {
    SetModalResult(vcl::mrOk);
    return;
  }
  ResetDialog();
}

// Prepares the next round in the same dialog. The mode, saved_ and staged_ are kept, while the
// data fetched for the last employee is dropped. registrable_ in particular must go: once it is no
// array, LoadRegistrable has to query again.
void TFrmZgjfdjZy::ResetDialog() {
  registration_ = nlohmann::json::object();
  registrable_ = nullptr;
  scopeQuery_ = nullptr;
  shown_ = nlohmann::json::array();
  stagedRows_ = nlohmann::json::array();
  personInfo_ = nullptr;
  personKey_ = nullptr;
  employeeInfo_ = nullptr;
  thirdPageReached_ = false;
  mustRegister_.clear();
  ClearBaseEntries();
  edtXm_1->SetText("");
  edtZjhm_1->SetText("");
  // Must follow the emptying of shown_, from which the grid rows are built.
  RebuildGrid();
  // Refills the boxes and, in a change, fetches the employees again and forgets the chosen one, so
  // the same person can be picked once more.
  LoadLists();
  ShowPage(1);
}

}  // namespace velquor
