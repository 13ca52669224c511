// The base-information page of TFrmZgjfdjZy: filled for an addition (from the card number and the
// person's registration), for a change (from the employee's base information) or from a staged record,
// and collected and checked before the insurance page and the save.

#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_unicode_edit.h"
#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/scroll_box.h"
#include "win/input_info.h"
#include "velquor/employee/base_info_changes.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/contact_checks.h"
#include "velquor/employee/select_ry_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/employee/id_card_number.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/widgets/delete_picture.h"
#include "velquor/widgets/numeric_key.h"
#include "velquor/widgets/pop_tree.h"

namespace velquor {

namespace {

// This is matched by name against the items of cbbMz, so it must be spelled as in the ethnic group
// table.
constexpr char kHan[] = "汉族";
constexpr char kPersonLookupAcceptedCode[] = "20001";
// How far right of cbbMz the pointer still keeps the delete picture shown.
constexpr int kDelMzReach = 28;

const CodeNames kSexes{{"1", "2", "0", "9"}, {"男", "女", "未知的性别", "未说明的性别"}};

// The division tree's rows under the parent code ("" for the top level).
nlohmann::json DivisionChildren(const std::string& parent) {
  // Reads the whole division table anew for each branch and picks the rows whose sjdm is the
  // parent code. A missing table or one that does not parse to an array gives no children, so the
  // tree stays empty instead of failing.
  common::DictTable table;
  common::GetDictXzqh(table);
  nlohmann::json children = nlohmann::json::array();
  if (table == nullptr) return children;
  std::string json;
  table->GetJson(json);
  const nlohmann::json rows = rtl::ParseJsonOrDiscarded(json);
  if (!rows.is_array()) return children;
  for (const auto& row : rows) {
    // A row that names itself as its parent is skipped, because it would appear under itself at
    // each level without end. A row with dm "A" and sjdm "A" is such a case.
    if (RecordText(row, "sjdm") == parent && RecordText(row, "dm") != parent) children.push_back(row);
  }
  return children;
}

// The code combos of the page; a cut name is read in full from the hint.
std::vector<controls::TNuvComboBox*> CodeCombos(TFrmZgjfdjZy& form) {
  return {form.cbbXb, form.cbbMz, form.cbbHjxz, form.cbbRysf, form.cbbGrzt, form.cbbYgxs};
}

// Needed after the code has filled the combos; the OnChange handlers set in FillBaseCombos look
// after later choices.
void ShowComboHints(TFrmZgjfdjZy& form) {
  for (controls::TNuvComboBox* box : CodeCombos(form)) box->SetHint(box->Text());
}

// The read-only identity controls are disabled and show no hint themselves; each sits in a panel of its
// own, whose hint shows the control's text.
void ShowIdentityHints(TFrmZgjfdjZy& form) {
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{form.edtXm_2, form.cbbZjlx_2, form.edtZjhm_2,
                                                                      form.edtGj_2, form.cbbSwjg_2}) {
    control->Parent()->SetHint(control->Text());
  }
}

}  // namespace

void TFrmZgjfdjZy::InitDivisionTrees() {
  // The chosen code is captured by reference to a member of the dialog. The tree is created with
  // the dialog as its owner, so the string must remain a member and not become a local.
  auto makeTree = [this](controls::TBrelPanel* holder, std::string& chosen) {
    auto* tree = vcl::Create<TPopTree>(this);
    tree->SetParent(holder);
    tree->SetAlign(vcl::alClient);
    // An upper level may be chosen as it stands, without going down to a leaf.
    tree->SetCanSelectBranch(true);
    tree->LoadTree([](const nlohmann::json* parent, nlohmann::json& children) {
      children = DivisionChildren(parent != nullptr ? RecordText(*parent, "dm") : std::string());
    }, "mc");
    // A pick in the tree stores the code here, whereas ShowDivision sets text and hint alone.
    // ReadBasePage uses that difference to tell the user's choice from a prefilled value.
    tree->OnSelectTreeItem = [&chosen](const nlohmann::json& node, const std::string&) {
      chosen = RecordText(node, "dm");
    };
    return tree;
  };
  cbdxzqh_ = makeTree(pnlCbdxzqh, chosenCbdxzqh_);
  hjszdxzqh_ = makeTree(pnlHjszdxzqh, chosenHjszdxzqh_);
}

void TFrmZgjfdjZy::InitDelMz() {
  DrawDeletePicture(*imgDelMz);
  cbbMz->OnMouseMoveIn = [this](vcl::TObject* sender) { cbbMzMouseMoveIn(sender); };
  cbbMz->OnMouseMoveOut = [this](vcl::TObject* sender) { cbbMzMouseMoveOut(sender); };
  // The picture lies outside the combo, so the combo's own events cannot follow the pointer there;
  // the scroll box reports those moves.
  scrlbx->OnMouseMove = [this](vcl::TObject* sender, vcl::TShiftState shift, int x, int y) {
    scrlbxMouseMove(sender, shift, x, y);
  };
}

// The area is the combo extended to the right by kDelMzReach, with the right and bottom edges
// excluded. A combo at left 100 and 200 wide accepts x from 100 to 327.
bool TFrmZgjfdjZy::NearMz(int x, int y) const {
  return x >= cbbMz->Left() && x < cbbMz->Left() + cbbMz->Width() + kDelMzReach && y >= cbbMz->Top() &&
         y < cbbMz->Top() + cbbMz->Height();
}

// A resident card gives the group itself ("汉族"), so only other documents may clear it.
void TFrmZgjfdjZy::ShowDelMz(bool pointerNear) {
  imgDelMz->SetVisible(pointerNear && !ChosenCode(*cbbMz).empty() && ChosenCode(*cbbZjlx_2) != kResidentCardType);
}

void TFrmZgjfdjZy::cbbMzMouseMoveIn(vcl::TObject*) { ShowDelMz(true); }

// Leaving the box for the picture beside it keeps the picture.
void TFrmZgjfdjZy::cbbMzMouseMoveOut(vcl::TObject*) {
  // The event carries no position, so the pointer is read in screen coordinates and converted to
  // those of scrlbx, the same ones NearMz receives from the scroll box's mouse moves.
  win::POINT cursor{};
  win::GetCursorPos(&cursor);
  const vcl::TPoint point = scrlbx->ScreenToClient({static_cast<int>(cursor.x), static_cast<int>(cursor.y)});
  ShowDelMz(NearMz(point.X, point.Y));
}

void TFrmZgjfdjZy::scrlbxMouseMove(vcl::TObject*, vcl::TShiftState, int x, int y) { ShowDelMz(NearMz(x, y)); }

void TFrmZgjfdjZy::imgDelMzClick(vcl::TObject*) {
  ResetCodeCombo(*cbbMz);
  // The hint would otherwise still name the cleared group. The picture is hidden as well, since
  // there is nothing left to clear.
  cbbMz->SetHint(cbbMz->Text());
  imgDelMz->SetVisible(false);
}

// Sets a division as if the user had picked it: the stored code overrides the one in registration_
// when the page is read. The tree's address decides which code is written, and a tree other than
// cbdxzqh_ counts as hjszdxzqh_.
void TFrmZgjfdjZy::ChooseDivision(TPopTree& tree, const std::string& code) {
  (&tree == cbdxzqh_ ? chosenCbdxzqh_ : chosenHjszdxzqh_) = code;
  tree.SetText(CodeName(common::GetDictXzqh, code));
}

// Postcode and mobile number take digits only, up to their lengths.
void TFrmZgjfdjZy::edtYzbmKeyPress(vcl::TObject*, char32_t& key) { FilterNumericKey(*edtYzbm, key, 6, false, 0); }
void TFrmZgjfdjZy::edtYddhKeyPress(vcl::TObject*, char32_t& key) { FilterNumericKey(*edtYddh, key, 11, false, 0); }

void TFrmZgjfdjZy::FillBaseCombos() {
  // The lists have to be in place before a page is filled, because SelectCode works on the entries
  // of the combo.
  FillCodeCombo(*cbbXb, kSexes);
  FillCodeCombo(*cbbMz, TableCodeNames(common::GetDictMz));
  FillCodeCombo(*cbbHjxz, TableCodeNames(common::GetDictHjlx));
  FillCodeCombo(*cbbRysf, TableCodeNames(common::GetDictRysfGz));
  FillCodeCombo(*cbbGrzt, TableCodeNames(common::GetDictGrzt));
  FillCodeCombo(*cbbYgxs, TableCodeNames(common::GetDictYgxsGz));
  for (controls::TNuvComboBox* box : CodeCombos(*this)) {
    box->SetShowHint(true);
    // The pointer is captured by value, as the loop variable is gone by the time the event fires.
    box->OnChange = [box](vcl::TObject*) { box->SetHint(box->Text()); };
  }
  ShowComboHints(*this);
}

// Sex, birth date and ethnic group are left out on purpose: FillForAddition has set them from the
// card number just before this call.
void TFrmZgjfdjZy::ClearBaseEntries() {
  for (auto* box : {cbbHjxz, cbbRysf, cbbGrzt, cbbYgxs}) ResetCodeCombo(*box);
  for (auto* edit : {edtHjszd, edtCzdz, edtYzbm, edtYddh, edtLxdh, edtEmail}) edit->SetText("");
  for (TPopTree* tree : {cbdxzqh_, hjszdxzqh_}) {
    tree->SetText("");
    tree->SetHint("");
    tree->ClearData();
  }
  // Without this, a division picked for the previous person would override the next person's in
  // ReadBasePage.
  chosenCbdxzqh_.clear();
  chosenHjszdxzqh_.clear();
}

void TFrmZgjfdjZy::ShowIdentity(const nlohmann::json& record) {
  edtXm_2->SetText(RecordText(record, "xm"));
  SelectCode(*cbbZjlx_2, RecordText(record, "zjlxDm"));
  edtZjhm_2->SetText(RecordText(record, "zjhm"));
  edtGj_2->SetText(CodeName(common::GetDictGjdq, RecordText(record, "sjgghdqDm")));
  const std::string office = RecordText(record, "swjgDm");
  SelectCode(*cbbSwjg_2, office);
  // An office that is not among the combo's entries is still shown, by its name from the tax
  // office table.
  if (cbbSwjg_2->ItemIndex() < 0) cbbSwjg_2->SetText(CodeName(common::GetDictSwjg, office));
  ShowIdentityHints(*this);
}

void TFrmZgjfdjZy::ShowDivision(TPopTree& tree, const std::string& code) {
  const std::string name = CodeName(common::GetDictXzqh, code);
  tree.SetText(name);
  tree.SetHint(name);
}

// Prepares the page for the identity chosen on the first page. Edit mode fills nothing here,
// because FillFromRecord has already done so. False comes from an addition alone, when the choice
// among found persons was not completed.
bool TFrmZgjfdjZy::FillBasePage() {
  bool filled = true;
  if (mode_ == ZyMode::Add) filled = FillForAddition();
  else if (mode_ == ZyMode::Change) FillForChange();
  ShowComboHints(*this);
  return filled;
}

// Works from the weakest source to the strongest: empty fields, then what the card number tells,
// then the person's registration. LookUpPerson must come last, since ClearBaseEntries would wipe
// out its prefill.
bool TFrmZgjfdjZy::FillForAddition() {
  ShowIdentity(registration_);
  dtCsrq->SetText("");
  ResetCodeCombo(*cbbXb);
  if (RecordText(registration_, "zjlxDm") == kResidentCardType) {
    const CardBirthAndSex facts = BirthAndSexOfCard(RecordText(registration_, "zjhm"));
    dtCsrq->SetText(facts.csrq);
    SelectCode(*cbbXb, facts.xb);
    cbbMz->SetItemIndex(cbbMz->Items().IndexOf(kHan));
  } else {
    ResetCodeCombo(*cbbMz);
  }
  ClearBaseEntries();
  return LookUpPerson();
}

// Finds the person by identity, lets SelectPerson settle on one, then fetches that person's
// details for Prefill. No match, a refused query and a failed query all return true, so the user
// can fill in the page by hand; false is returned when SelectPerson does not yield a choice.
bool TFrmZgjfdjZy::LookUpPerson() {
  nlohmann::json identity = nlohmann::json::object();
  for (const char* key : {"xm", "zjlxDm", "zjhm", "sjgghdqDm"}) identity[key] = RecordText(registration_, key);
  // The is_object test must come first, as personKey_ holds no members before the first lookup.
  const bool sameIdentity = personKey_.is_object() && rtl::SameAsciiName(RecordText(personKey_, "xm"), RecordText(identity, "xm")) &&
                            personKey_["zjlxDm"] == identity["zjlxDm"] && personKey_["zjhm"] == identity["zjhm"] &&
                            personKey_["sjgghdqDm"] == identity["sjgghdqDm"];
  // Going back and forward with the same person reuses the details without asking the service
  // again. After a lookup without details personInfo_ is null, so the same identity is looked up
  // once more.
  if (sameIdentity && personInfo_.is_object()) {
    Prefill(personInfo_);
    return true;
  }
  // Cleared before the query, so that each early return leaves no details of the previous person.
  // ReadBasePage also takes a null personInfo_ as a sign that nothing was prefilled.
  personInfo_ = nullptr;
  personKey_ = identity;
  const std::string company = common::GetIKjywrInfo()->GetDjxh();
  auto persons = GetIRyxxServiceIntf();
  nlohmann::json found;
  try {
    common::TWaitHint hint("职工登记信息查询");
    if (!persons->synCxZrrdjxx(company, RecordText(identity, "xm"), RecordText(identity, "zjlxDm"),
                               RecordText(identity, "zjhm"), RecordText(identity, "sjgghdqDm"), found, nullptr, 100)) {
      return true;
    }
  } catch (const rtl::Exception&) {
    // A lookup that fails in any way leaves the page without prefill.
    return true;
  }
  nlohmann::json chosen;
  std::string message;
  if (!found.is_array() || found.empty()) return true;
  if (!SelectPerson(found, chosen, message)) return false;
  nlohmann::json info;
  try {
    common::TWaitHint hint("登记信息查询");
    if (!persons->synRyshbxfjfdjxxCxEx(company, RecordText(chosen, "djxh"), info, nullptr, 100,
                                       kPersonLookupAcceptedCode)) {
      // A refused query may have left something in info; null makes it fail the is_object test
      // below.
      info = nullptr;
    }
  } catch (const rtl::Exception&) {
    info = nullptr;
  }
  if (!info.is_object()) return true;
  personInfo_ = info;
  Prefill(personInfo_);
  return true;
}

// A registration that leaves out the sex, the birth date or the ethnic group keeps what the card number gave
// them rather than emptying them.
void TFrmZgjfdjZy::Prefill(const nlohmann::json& person) {
  const std::string sex = RecordText(person, "xbDm");
  if (!sex.empty()) SelectCode(*cbbXb, sex);
  const std::string birthDate = RecordText(person, "csrq");
  if (!birthDate.empty()) dtCsrq->SetText(birthDate);
  // The code goes into registration_ and not into the chosen code, so it holds until the user
  // picks another division.
  registration_["cbdxzqhDm"] = RecordText(person, "cbdXzqhDm");
  ShowDivision(*cbdxzqh_, RecordText(person, "cbdXzqhDm"));
  edtHjszd->SetText(RecordText(person, "hjszd"));
  edtCzdz->SetText(RecordText(person, "czddz"));
  edtYzbm->SetText(RecordText(person, "yzbm"));
  edtLxdh->SetText(RecordText(person, "lxdh"));
  edtEmail->SetText(RecordText(person, "lxrDzyj"));
  edtYddh->SetText(RecordText(person, "sjhm"));
  const std::string ethnicGroup = RecordText(person, "mzDm");
  if (!ethnicGroup.empty()) SelectCode(*cbbMz, ethnicGroup);
  const auto list = person.find("ryjfDjxxList");
  if (list == person.end() || !list->is_array()) return;
  const std::string office = RecordText(registration_, "swjgDm");
  for (const auto& entry : *list) {
    // A person may be registered with several tax offices; entries of offices other than the
    // chosen one say nothing about this registration.
    if (RecordText(entry, "zgswjgDm") != office) continue;
    SelectCode(*cbbHjxz, RecordText(entry, "hjlxDm"));
    SelectCode(*cbbRysf, RecordText(entry, "grsfDm"));
    SelectCode(*cbbGrzt, RecordText(entry, "grztDm"));
    SelectCode(*cbbYgxs, RecordText(entry, "ygxsDm"));
    // Each matching entry overwrites the one before, and type "2" ends the search. With types "1",
    // "2", "3" the values of "2" remain; with "1", "3" those of "3" do.
    if (RecordText(entry, "jfrlx") == "2") break;
  }
}

// Compares the five identity fields with the loaded employee and returns early if they agree, so
// entries made on this page survive a trip back to the first page. Any difference, or no loaded
// employee, fetches the information again and overwrites the page.
void TFrmZgjfdjZy::FillForChange() {
  const std::pair<const char*, const char*> owner[] = {
      {"xm", "xm"}, {"sfzjlx", "zjlxDm"}, {"sfzjhm", "zjhm"}, {"sjgghdqDm", "sjgghdqDm"}, {"zgswjgDm", "swjgDm"}};
  bool same = employeeInfo_.is_object();
  for (const auto& [infoKey, key] : owner) {
    same = same && rtl::SameAsciiName(RecordText(employeeInfo_, infoKey), RecordText(registration_, key));
  }
  if (same) return;
  ShowIdentity(registration_);
  LoadEmployeeInfo();
  ShowBaseValues(employeeInfo_, true);
}

void TFrmZgjfdjZy::LoadEmployeeInfo() {
  // Emptied first, so that a query that writes nothing cannot leave the previous employee's data,
  // which would then be compared with the new one's.
  employeeInfo_ = nullptr;
  common::GetIEmployeeService()->GetEmployeeInfo(
      RecordText(registration_, "xm"), RecordText(registration_, "zjlxDm"), RecordText(registration_, "zjhm"),
      RecordText(registration_, "sjgghdqDm"), RecordText(registration_, "swjgDm"), employeeInfo_);
}

void TFrmZgjfdjZy::FillFromRecord(const nlohmann::json& record) {
  ShowIdentity(record);
  ShowBaseValues(record, false);
  ShowComboHints(*this);
  // A staged change needs the employee's present information, as CollectBasePage compares against
  // it. The query takes its identity from registration_, so the caller must have copied the record
  // there first, as FormShow does.
  if (RecordInt(record, "czlx") == 2) LoadEmployeeInfo();
}

void TFrmZgjfdjZy::ShowBaseValues(const nlohmann::json& source, bool fromInfo) {
  // The two sources name some fields differently: the ethnic group is "mz" in a staged record and
  // "mzszDm" in the employee information. The flag selects the key for each field.
  auto value = [&](const char* recordKey, const char* infoKey) { return RecordText(source, fromInfo ? infoKey : recordKey); };
  SelectCode(*cbbXb, value("xb", "xb"));
  dtCsrq->SetText(value("csrq", "csrq"));
  SelectCode(*cbbMz, value("mz", "mzszDm"));
  SelectCode(*cbbHjxz, value("hjxzDm", "hjlxDm"));
  // The trees show names and do not give back a code, so the codes are kept in registration_,
  // where they stay valid unless the user picks another division.
  registration_["cbdxzqhDm"] = value("cbdxzqhDm", "cbdxzqhDm");
  registration_["hjszdxzqhDm"] = value("hjszdxzqhDm", "hjszdxzqhDm");
  ShowDivision(*cbdxzqh_, registration_["cbdxzqhDm"]);
  ShowDivision(*hjszdxzqh_, registration_["hjszdxzqhDm"]);
  edtHjszd->SetText(value("hjdz", "hjdz"));
  edtCzdz->SetText(value("czdz", "czdz"));
  edtYzbm->SetText(value("yzbm", "yzbm"));
  edtYddh->SetText(value("yddh", "yddh"));
  edtLxdh->SetText(value("lxdh", "lxdh"));
  edtEmail->SetText(value("email", "lxdzyj"));
  SelectCode(*cbbRysf, value("rysfDm", "grsfDm"));
  SelectCode(*cbbGrzt, value("grztDm", "grztDm"));
  SelectCode(*cbbYgxs, value("ygxsDm", "ygxsDm"));
}

// Copies the controls into registration_ without checking them. Division codes are the exception:
// a picked code wins, otherwise the one stored while the page was filled stays.
void TFrmZgjfdjZy::ReadBasePage() {
  registration_["xb"] = ChosenCode(*cbbXb);
  registration_["mz"] = ChosenCode(*cbbMz);
  registration_["hjxzDm"] = ChosenCode(*cbbHjxz);
  registration_["rysfDm"] = ChosenCode(*cbbRysf);
  registration_["grztDm"] = ChosenCode(*cbbGrzt);
  registration_["ygxsDm"] = ChosenCode(*cbbYgxs);
  registration_["csrq"] = dtCsrq->Text();
  if (!chosenCbdxzqh_.empty()) registration_["cbdxzqhDm"] = chosenCbdxzqh_;
  else if (mode_ == ZyMode::Add && !personInfo_.is_object()) registration_["cbdxzqhDm"] = "";
  if (!chosenHjszdxzqh_.empty()) registration_["hjszdxzqhDm"] = chosenHjszdxzqh_;
  const std::pair<const char*, controls::TNuvEdit*> texts[] = {{"hjdz", edtHjszd}, {"czdz", edtCzdz}, {"yzbm", edtYzbm},
                                                               {"yddh", edtYddh},  {"lxdh", edtLxdh}, {"email", edtEmail}};
  for (const auto& [key, edit] : texts) registration_[key] = rtl::Trim(edit->Text());
}

// Checks one thing at a time and stops at the first fault, with the focus on its control.
// registration_ has already taken over the entries by then, even when the page is refused.
bool TFrmZgjfdjZy::CollectBasePage() {
  ReadBasePage();
  auto ui = common::GetIUIService();
  // Returns false in each case, so a check can warn, move the focus and leave the method in a
  // single return statement.
  auto refuse = [&](const char* text, vcl::TWinControl* control) {
    ui->ShowWarning(text, 0);
    if (control->CanFocus()) control->SetFocus();
    return false;
  };
  // The check reads registration_ and not the controls, so a division stored by prefill or from a
  // record counts as filled in.
  const std::pair<const char*, vcl::TWinControl*> required[] = {
      {"xb", cbbXb}, {"csrq", dtCsrq}, {"hjxzDm", cbbHjxz}, {"hjszdxzqhDm", hjszdxzqh_}};
  for (const auto& [key, control] : required) {
    if (RecordText(registration_, key).empty()) return refuse(kRequiredFields, control);
  }
  if (!IsValidYddh(RecordText(registration_, "yddh"))) return refuse("移动电话输入有误，请重新输入", edtYddh);
  if (!IsValidOptionalEmail(RecordText(registration_, "email"))) return refuse("电子邮箱输入有误，请重新输入。", edtEmail);
  if (!IsValidOptionalYzbm(RecordText(registration_, "yzbm"))) {
    return refuse("户籍所在地邮政编码输入有误，请重新输入。", edtYzbm);
  }
  // These come after the format checks: with a bad postcode and no ygxsDm, the postcode warning
  // appears first.
  const std::pair<const char*, vcl::TWinControl*> identity[] = {{"rysfDm", cbbRysf}, {"grztDm", cbbGrzt}, {"ygxsDm", cbbYgxs}};
  for (const auto& [key, control] : identity) {
    if (RecordText(registration_, key).empty()) return refuse(kRequiredFields, control);
  }
  const bool change = RecordInt(registration_, "czlx") == 2;
  // Tells the save what happens to the base information: 1 for anything but a change, 2 for a
  // change whose entries differ from employeeInfo_, 0 for a change that leaves them alone. A
  // change that touches just the insurance page therefore gives 0.
  registration_["jbxxCzlx"] = !change ? 1 : (DiffersFromBaseInfo(employeeInfo_, registration_) ? 2 : 0);
  return true;
}

}  // namespace velquor
