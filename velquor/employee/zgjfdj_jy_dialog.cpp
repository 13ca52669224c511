/*
 * Runs an entry form that turns one chosen employee and the ticked tax offices into staged
 * records, one for each office. FormCreate wires the handlers; FormShow fills the code lists and
 * then applies the mode, which must have been set before, and either offers the employees for a
 * new entry or loads the given record. Picks arrive as positions in employees_ and reasons_ and
 * end up in chosenEmployee_ and chosenReason_, from which the save path reads. A new entry is sent
 * as one batch after its checks, while an edit replaces the one record it was opened with. Virtual
 * hooks supply the kind, the texts, the reason table and the stop month, so a derived dialog
 * reuses the same flow.
 */
#include "velquor/employee/company_employees.h"

#include "forms/FrmZgjfdjJy_bind.h"
#include "velquor/employee/zgjfdj_jy_dialog.h"

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/ascii_name.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/search_item_position.h"
#include "velquor/employee/staged_replace.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

constexpr char kInitializing[] = "正在初始化，请稍候";
constexpr char kProcessing[] = "正在处理，请稍候";
constexpr char kStopAfterToday[] = "停止日期不能大于当前日期。";
// Office boxes are stacked by index: the top is kBoxTop + kBoxStep * index, so the third box
// (index 2) stands at 159 + 25 * 2 = 209.
constexpr int kBoxLeft = 169;
constexpr int kBoxTop = 159;
constexpr int kBoxStep = 25;
constexpr int kBoxWidth = 662;

std::string FormattedNow(const char* format) { return rtl::FormatDateTime(format, rtl::Now()); }

// Compares the dates as zero-padded text, where alphabetical order equals calendar order ("09"
// sorts before "10"). The time of day drops out, so a later hour of today does not count as after
// today.
bool AfterToday(double date) { return rtl::FormatDateTime("yyyy-mm-dd", date) > FormattedNow("yyyy-mm-dd"); }

}  // namespace

TFrmZgjfdjJy::TFrmZgjfdjJy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmZgjfdjJy(*this);
}

const vcl::TComponentClass& TFrmZgjfdjJy::StaticClass() {
  // Built once, on the first call, and then shared; it names the base dialog's class as its
  // parent, which links the two in the class chain.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZgjfdjJy>("TFrmZgjfdjJy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmZgjfdjJy::LoadLayout() { LoadVelquorLayout(*this); }

// Anything but a JSON object is replaced by an empty object, so the later lookups by key always
// have an object to read from.
void TFrmZgjfdjJy::SetMode(StagedMode mode, nlohmann::json record) {
  mode_ = mode;
  record_ = record.is_object() ? std::move(record) : nlohmann::json::object();
}

void TFrmZgjfdjJy::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  saved_ = false;
  if (StopMonth() != nullptr) {
    StopMonth()->SetDate(rtl::Now());
    // The month comes from the calendar only, so that it is always a month the pick check has seen.
    StopMonth()->EditControl().SetReadOnly(true);
    SetDateEditFont(*StopMonth(), "微软雅黑", 11, 3355443);
    // These two handlers work as a pair: the first refuses a late date at the moment of the pick,
    // the second puts the box right once the calendar has closed on such a month.
    StopMonth()->OnSelectDate = [this](vcl::TObject*, double date, bool& canSelect) { StopMonthPicked(date, canSelect); };
    StopMonth()->OnCalendarFormHide = [this](vcl::TObject*) { StopMonthCalendarClosed(); };
  }
  edtXm->OnCompleteSelect = [this](vcl::TObject*, void* data) { ChooseEmployee(SearchItemPosition(data), true); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject*, void* data) { ChooseEmployee(SearchItemPosition(data), false); };
  edtZzyy->OnCompleteSelect = [this](vcl::TObject*, void* data) { ChooseReason(SearchItemPosition(data)); };
}

void TFrmZgjfdjJy::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  common::TWaitHint hint(kInitializing);
  // Both fills must come before ApplyMode: in edit and view mode it runs LoadRecord, which selects
  // codes in the combos and searches reasons_ for the record's reason.
  FillCombos();
  FillReasons();
  ApplyMode();
}

void TFrmZgjfdjJy::FillCombos() {
  FillCodeCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillCodeCombo(*cbbGj, TableCodeNames(common::GetDictGjdq));
}

// Returns the table's getter rather than its contents, so that FillReasons and LoadRecord both
// read the table an override names.
void (*TFrmZgjfdjJy::ReasonTable() const)(common::DictTable&) { return common::GetDictTzyy; }

void TFrmZgjfdjJy::FillReasons() {
  const CodeNames table = TableCodeNames(ReasonTable());
  reasons_.clear();
  edtZzyy->ClearItems();
  // Each item carries its position in reasons_, which ChooseReason uses as an index. The push and
  // the AddItem must therefore stay in step, with no entry skipped in only one of them.
  for (size_t index = 0; index < table.codes.size(); ++index) {
    reasons_.push_back({table.codes[index], table.names[index]});
    edtZzyy->AddItem(table.names[index], SearchItemData(index));
  }
}

void TFrmZgjfdjJy::ApplyMode() {
  const bool adding = mode_ == StagedMode::Add;
  // The window's own title names the mode as the title strip does.
  const std::string title = adding ? AddTitle() : mode_ == StagedMode::Edit ? "编辑" : "查看";
  SetCaption(title);
  lblSysTitle->SetCaption(title);
  if (adding) {
    LoadEmployeeChoices("", "");
  } else {
    LoadRecord();
  }
  // View mode locks the two inputs that edit mode leaves open and centres the one remaining
  // button: a panel 700 wide and a button 80 wide give a left of (700 - 80) / 2 = 310.
  if (mode_ == StagedMode::View) {
    if (StopMonth() != nullptr) StopMonth()->SetEnabled(false);
    edtZzyy->SetEnabled(false);
    btnSave->SetVisible(false);
    btnCancel->SetCaption("关闭");
    btnCancel->SetLeft((pnl_Bottom->Width() - btnCancel->Width()) / 2);
  }
  // The employee is fixed once a record is staged; an edit can change the reason fields only.
  edtXm->SetEnabled(adding);
  edtZjhm->SetEnabled(adding);
  cbbZjlx->SetEnabled(adding);
  cbbGj->SetEnabled(adding);
  if (adding) {
    cbbZjlx->SetColor(vcl::clWhite);
    cbbGj->SetColor(vcl::clWhite);
  }
}

// Refills both search boxes with the employees that pass the filters; an empty filter lets every
// employee pass.
void TFrmZgjfdjJy::LoadEmployeeChoices(const std::string& zjlxDm, const std::string& sjgghdqDm) {
  edtXm->ClearItems();
  edtZjhm->ClearItems();
  edtXm->SetText("");
  edtZjhm->SetText("");
  // The choice is an index into employees_, which the next line replaces, so an old index could
  // point at another person.
  chosenEmployee_ = -1;
  employees_ = CompanyEmployees();
  for (size_t index = 0; index < employees_.size(); ++index) {
    const nlohmann::json& employee = employees_[index];
    if (!zjlxDm.empty() && !rtl::SameAsciiName(RecordText(employee, "zjlxDm"), zjlxDm)) continue;
    if (!sjgghdqDm.empty() && RecordText(employee, "sjgghdqDm") != sjgghdqDm) continue;
    // The item data is the position in the unfiltered employees_, not in the shown list. If only
    // employees 0 and 2 pass, the boxes hold two items that carry 0 and 2, and ChooseEmployee
    // still finds the right one.
    edtXm->AddItem(RecordText(employee, "xm"), SearchItemData(index));
    edtZjhm->AddItem(RecordText(employee, "zjhm"), SearchItemData(index));
  }
}

void TFrmZgjfdjJy::cbbZjlxChange(vcl::TObject*) {
  // Each combo filters alone: the other filter is passed as empty, so the latest change replaces
  // an earlier filter instead of narrowing it further.
  if (mode_ == StagedMode::Add && CombosFilter()) LoadEmployeeChoices(ChosenCode(*cbbZjlx), "");
}

void TFrmZgjfdjJy::cbbGjChange(vcl::TObject*) {
  if (mode_ == StagedMode::Add && CombosFilter()) LoadEmployeeChoices("", ChosenCode(*cbbGj));
}

void TFrmZgjfdjJy::ChooseEmployee(size_t index, bool fromName) {
  // Choosing the same employee again changes nothing, which keeps the office ticks already made;
  // going on would rebuild the boxes and lose them.
  if (index >= employees_.size() || static_cast<int>(index) == chosenEmployee_) return;
  chosenEmployee_ = static_cast<int>(index);
  const nlohmann::json& employee = employees_[index];
  // The box chosen in already shows its text; the other one shows the counterpart.
  (fromName ? edtZjhm : edtXm)->SetText(RecordText(employee, fromName ? "zjhm" : "xm"));
  (fromName ? edtXm : edtZjhm)->SetText(RecordText(employee, fromName ? "xm" : "zjhm"));
  SelectCode(*cbbZjlx, RecordText(employee, "zjlxDm"));
  SelectCode(*cbbGj, RecordText(employee, "sjgghdqDm"));
  ClearOfficeBoxes();
  common::TWaitHint hint(kProcessing);
  nlohmann::json offices;
  common::GetIEmployeeService()->GetEmployeeTaxOffices(RecordText(employee, "zgdjxh"), offices);
  // With no office list there are no boxes, and SaveNew then stops because no office is ticked.
  if (!offices.is_array()) return;
  for (const auto& office : offices) {
    // A sole office is ticked in advance, as there is nothing to choose between; with two or more,
    // all start unticked and the user decides.
    if (office.is_string()) AddOfficeBox(office.get<std::string>(), offices.size() == 1, true);
  }
}

void TFrmZgjfdjJy::ChooseReason(size_t index) {
  if (index >= reasons_.size()) return;
  // Keeps its own copy of the entry, so the choice does not depend on reasons_, which FillReasons
  // clears and refills.
  chosenReason_ = std::make_unique<Reason>(reasons_[index]);
  edtZzyy->SetText(chosenReason_->name);
  edtZzyy->SetHint(chosenReason_->name);
}

void TFrmZgjfdjJy::ClearOfficeBoxes() {
  // The boxes are freed before the list lets go of their pointers. Both lists are emptied together
  // because officeCodes_[i] is the code of officeBoxes_[i].
  for (vcl::TCheckBox* box : officeBoxes_) box->Free();
  officeBoxes_.clear();
  officeCodes_.clear();
}

void TFrmZgjfdjJy::AddOfficeBox(const std::string& swjgDm, bool checked, bool enabled) {
  // Taken before the box is appended, so it is the new box's own position. After ClearOfficeBoxes
  // the names start at chk_0 again, which works because the earlier boxes have been freed.
  const int index = static_cast<int>(officeBoxes_.size());
  auto* box = vcl::Create<vcl::TCheckBox>(this);
  box->SetName("chk_" + std::to_string(index));
  box->SetParent(scrlbx);
  box->Font().SetName("微软雅黑");
  box->Font().SetSize(9);
  box->SetBounds(kBoxLeft, kBoxTop + kBoxStep * index, kBoxWidth, 20);
  box->SetCaption(CodeName(common::GetDictSwjg, swjgDm));
  box->SetChecked(checked);
  box->SetEnabled(enabled);
  officeBoxes_.push_back(box);
  officeCodes_.push_back(swjgDm);
}

void TFrmZgjfdjJy::StopMonthPicked(double date, bool& canSelect) {
  // Today itself is allowed. canSelect is only ever set to false here; for an accepted date it
  // keeps the value the caller gave.
  if (AfterToday(date)) {
    common::GetIUIService()->ShowWarning(kStopAfterToday, 0);
    canSelect = false;
  }
}

// The calendar closes on a pick, a press elsewhere, or the refusal's warning taking the activation; it
// may then stand on a later month that was refused or only turned to, which must not become the box's
// text: the box keeps the month it showed.
void TFrmZgjfdjJy::StopMonthCalendarClosed() {
  controls::TjwQuillonDateEdit& month = *StopMonth();
  if (!AfterToday(month.Date())) {
    month.SetText(rtl::FormatDateTime(month.DateFmt(), month.Date()));
    return;
  }
  // The text is read before SetDate and written back after it, so whatever SetDate does to the
  // text, the box shows the same month as before while its date moves back to today.
  const std::string shown = month.Text();
  month.SetDate(rtl::Now());
  month.SetText(shown);
}

void TFrmZgjfdjJy::LoadRecord() {
  edtXm->SetText(RecordText(record_, "xm"));
  edtZjhm->SetText(RecordText(record_, "zjhm"));
  SelectCode(*cbbZjlx, RecordText(record_, "zjlxDm"));
  SelectCode(*cbbGj, RecordText(record_, "sjgghdqDm"));
  // A staged record belongs to one office, so a single box stands for it, ticked and disabled.
  AddOfficeBox(RecordText(record_, "swjgDm"), true, false);
  if (StopMonth() != nullptr) StopMonth()->SetText(RecordText(record_, "tzrq"));
  // The key comes from the hook because a derived dialog may keep its reason under another member
  // of the record.
  const std::string code = RecordText(record_, ReasonKey().c_str());
  std::string shown;
  for (const Reason& reason : reasons_) {
    if (reason.code == code) {
      chosenReason_ = std::make_unique<Reason>(reason);
      shown = reason.name;
    }
  }
  // The record's code is not in the table. It is kept as the choice all the same, with the name
  // CodeName gives for it, so that saving an edit of another field writes the code back unchanged.
  if (chosenReason_ == nullptr) {
    shown = CodeName(ReasonTable(), code);
    chosenReason_ = std::make_unique<Reason>(Reason{code, shown});
  }
  edtZzyy->SetText(shown);
  edtZzyy->SetHint(shown);
}

std::string TFrmZgjfdjJy::ExistingWarning(const std::string& office, const std::string& kind) const {
  return "职工在税务机关" + office + "下已经存在" + kind + "记录，请勿重复添加，\r\n如需减员，请先删除" + kind + "记录。";
}

// Asks whether the chosen employee already has a staged record at this office and, if so, warns
// with the kind of the first one found. An empty result, or one that is no array, counts as free.
// chosenEmployee_ must not be negative, which SaveNew checks first.
bool TFrmZgjfdjJy::OfficeFree(const std::string& swjgDm, const std::string& caption) {
  const nlohmann::json& employee = employees_[static_cast<size_t>(chosenEmployee_)];
  const nlohmann::json condition = {{"xm", RecordText(employee, "xm")},
                                    {"zjlxDm", RecordText(employee, "zjlxDm")},
                                    {"zjhm", RecordText(employee, "zjhm")},
                                    {"swjgDm", swjgDm},
                                    {"sjgghdqDm", RecordText(employee, "sjgghdqDm")}};
  nlohmann::json staged;
  common::GetIZgjfdjMgr()->QueryRegistrations(condition, staged, -1, -1);
  if (!staged.is_array() || staged.empty()) return true;
  common::GetIUIService()->ShowWarning(ExistingWarning(caption, PersonChangeKindName(RecordInt(staged[0], "czlx"))), 0);
  return false;
}

// A missing month or reason yields an empty string, so both keys are present in every result. The
// order of the pairs is the order in which BuildRecord adds them.
TFrmZgjfdjJy::RecordFields TFrmZgjfdjJy::ReasonFields() const {
  return {{"tzrq", StopMonth() != nullptr ? StopMonth()->Text() : std::string()},
          {"tzyyDm", chosenReason_ != nullptr ? chosenReason_->code : std::string()}};
}

// The record's members stay in the order they are added.
nlohmann::ordered_json TFrmZgjfdjJy::BuildRecord(const std::string& swjgDm) const {
  // Needs a chosen employee: a chosenEmployee_ of -1 would turn into a huge index here.
  const nlohmann::json& employee = employees_[static_cast<size_t>(chosenEmployee_)];
  nlohmann::ordered_json record = {{"swjgDm", swjgDm}, {"czlx", Kind()}, {"jbxxCzlx", Kind()}};
  for (const auto& [key, value] : ReasonFields()) record[key] = value;
  for (const char* key : {"zgdjxh", "xm", "sjgghdqDm", "zjlxDm", "zjhm"}) record[key] = RecordText(employee, key);
  nlohmann::json info;
  // Asked anew for each office, since the office code is part of the query; two ticked offices
  // mean two calls.
  common::GetIEmployeeService()->GetEmployeeInfo(RecordText(employee, "xm"), RecordText(employee, "zjlxDm"),
                                                 RecordText(employee, "zjhm"), RecordText(employee, "sjgghdqDm"),
                                                 swjgDm, info);
  // Record key, then the key of the employee's base information.
  const std::pair<const char*, const char*> kInfoKeys[] = {
      {"xb", "xb"},       {"csrq", "csrq"}, {"hjxzDm", "hjlxDm"}, {"cbdxzqhDm", "cbdxzqhDm"},
      {"hjszdxzqhDm", "hjszdxzqhDm"},       {"hjdz", "hjdz"},     {"czdz", "czdz"},
      {"yzbm", "yzbm"},   {"yddh", "yddh"}, {"lxdh", "lxdh"},     {"email", "lxdzyj"},
      {"rysfDm", "grsfDm"}, {"grztDm", "grztDm"}, {"ygxsDm", "ygxsDm"}};
  // Most keys match on both sides, but three are renamed: hjxzDm is read from hjlxDm, email from
  // lxdzyj and rysfDm from grsfDm.
  for (const auto& [recordKey, infoKey] : kInfoKeys) record[recordKey] = RecordText(info, infoKey);
  return record;
}

void TFrmZgjfdjJy::btnSaveClick(vcl::TObject*) {
  // View mode matches neither branch, so a click there would do nothing.
  if (mode_ == StagedMode::Add) SaveNew();
  else if (mode_ == StagedMode::Edit) SaveEdit();
}

void TFrmZgjfdjJy::SaveNew() {
  auto ui = common::GetIUIService();
  // This check has to come first, because OfficeFree and BuildRecord index employees_ with
  // chosenEmployee_ without testing it.
  if (chosenEmployee_ < 0) {
    ui->ShowWarning(kRequiredFields, 0);
    if (edtXm->CanFocus()) edtXm->SetFocus();
    return;
  }
  std::vector<std::string> taken;
  for (size_t index = 0; index < officeBoxes_.size(); ++index) {
    if (!officeBoxes_[index]->Checked()) continue;
    // One office with a staged record ends the whole save. Nothing has been sent yet, so with
    // offices A and B ticked and B occupied, A is not staged either.
    if (!OfficeFree(officeCodes_[index], officeBoxes_[index]->Caption())) return;
    taken.push_back(officeCodes_[index]);
  }
  if (taken.empty()) {
    ui->ShowWarning(kRequiredFields, 0);
    if (!officeBoxes_.empty() && officeBoxes_[0]->CanFocus()) officeBoxes_[0]->SetFocus();
    return;
  }
  if (chosenReason_ == nullptr) {
    ui->ShowWarning(kRequiredFields, 0);
    if (edtZzyy->CanFocus()) edtZzyy->SetFocus();
    return;
  }
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  // All records go into one array and one SaveRegistrations call, so a single result covers every
  // ticked office.
  for (const std::string& office : taken) records.push_back(BuildRecord(office));
  auto manager = common::GetIZgjfdjMgr();
  if (!manager->SaveRegistrations(records)) {
    // A silent failure would leave the user guessing whether anything was staged: the manager's reason is
    // shown, and the entries stay for another try.
    std::string error;
    manager->GetLastError(error);
    ui->ShowWarning(kSaveFailedPrefix + error, 0);
    return;
  }
  // Set before the question, so Saved() stays true even when the user goes on to another entry and
  // then cancels it.
  saved_ = true;
  if (ui->AskYesNo(ContinueQuestion(), 0)) ResetForNext();
  else SetModalResult(vcl::mrOk);
}

void TFrmZgjfdjJy::ResetForNext() {
  // Besides blocking a save without a new choice, -1 lets the same employee be picked again, which
  // ChooseEmployee would otherwise ignore as a repeat.
  chosenEmployee_ = -1;
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(-1);
  cbbGj->SetItemIndex(-1);
  ClearOfficeBoxes();
  if (StopMonth() != nullptr) StopMonth()->SetDate(rtl::Now());
  edtZzyy->SetText("");
  edtZzyy->SetHint("");
  chosenReason_.reset();
}

bool TFrmZgjfdjJy::ReasonFieldsUnchanged() const {
  // Compares the month as shown text, the same form in which ReasonFields writes it. Without a
  // month box the answer is false, so a dialog that hides it needs its own override.
  return StopMonth() != nullptr && StopMonth()->Text() == RecordText(record_, "tzrq") && chosenReason_ != nullptr &&
         rtl::SameAsciiName(chosenReason_->code, RecordText(record_, "tzyyDm"));
}

void TFrmZgjfdjJy::SaveEdit() {
  // An untouched edit closes with mrOk but leaves saved_ false, so mrOk alone does not mean that
  // something was written.
  if (ReasonFieldsUnchanged()) {
    SetModalResult(vcl::mrOk);
    return;
  }
  // Starts from a full copy, so members this dialog does not edit survive. The old record is
  // passed along with the new one to identify what is being replaced.
  nlohmann::json changed = record_;
  for (const auto& [key, value] : ReasonFields()) changed[key] = value;
  if (ReplaceStagedRecord(record_, changed)) {
    saved_ = true;
    common::GetIUIService()->ShowInfo("保存成功。", 0);
  }
  SetModalResult(vcl::mrOk);
}

void TFrmZgjfdjJy::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowZgjfdjJyAdd() { return RunStagedDialog<TFrmZgjfdjJy>(StagedMode::Add, nlohmann::json::object()); }
bool ShowZgjfdjJyEdit(const nlohmann::json& record) { return RunStagedDialog<TFrmZgjfdjJy>(StagedMode::Edit, record); }
// The result is dropped, since view mode has no path that sets saved_.
void ShowZgjfdjJyView(const nlohmann::json& record) { RunStagedDialog<TFrmZgjfdjJy>(StagedMode::View, record); }

}  // namespace velquor
