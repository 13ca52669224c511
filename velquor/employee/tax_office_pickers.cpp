/*
 * Builds and links two search trees, one for a tax authority and one for an office below it. Both
 * draw their nodes from the same code tree through TaxTreeLevel, but the office tree takes the
 * chosen authority's code as its root. Choosing an authority therefore empties the office and
 * reloads its tree. The authority must be set before the office tree is loaded, an order that
 * Preset follows too.
 */
#include "velquor/employee/tax_office_pickers.h"

#include "common/user_messages.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/win_control.h"
#include "velquor/core/association_texts.h"

namespace velquor {

namespace {

constexpr int kPickerTop = 32;
constexpr int kPickerWidth = 300;
constexpr int kPickerHeight = 32;
constexpr int kAuthorityLeft = 151;
constexpr int kOfficeLeft = 655;

controls::TPopSearchTree* MakePicker(vcl::TComponent& owner, vcl::TWinControl& panel, const char* name, int left) {
  auto* picker = vcl::Create<controls::TPopSearchTree>(&owner);
  picker->SetName(name);
  picker->SetText("");  // naming a control gives it its name as text
  picker->SetParent(&panel);
  picker->SetBounds(left, kPickerTop, kPickerWidth, kPickerHeight);
  picker->CaptionKey = "mc";
  picker->ValueKey = "dm";
  // Nodes with children can be chosen too, not only the leaves.
  picker->SetCanSelectBranch(true);
  picker->OnLoadStopped() = [](const std::string& text) { common::Warn(text); };
  return picker;
}

}  // namespace

// The callbacks capture this, so the object must stay at its address for as long as the pickers
// can call them; the pickers themselves belong to owner.
TTaxOfficePickers::TTaxOfficePickers(vcl::TComponent& owner, vcl::TWinControl& panel)
    : authority_(MakePicker(owner, panel, "swjgTree", kAuthorityLeft)),
      office_(MakePicker(owner, panel, "swksTree", kOfficeLeft)) {
  authority_->TreeLoader = [this](const nlohmann::json* parent, const std::string& filter, nlohmann::json& children) {
    LoadAuthorities(parent, filter, children);
  };
  office_->TreeLoader = [this](const nlohmann::json* parent, const std::string& filter, nlohmann::json& children) {
    LoadOffices(parent, filter, children);
  };
  // The old office is dropped before the reload, which reaches LoadOffices and reads the newly
  // chosen authority.
  authority_->OnSelectTreeItem = [this](const nlohmann::json*, const std::string&) {
    office_->ClearSelectedItem();
    office_->SetText("");
    office_->LoadTree();
  };
}

// A null parent asks for the top level, which TaxTreeLevel is given as an empty code.
void TTaxOfficePickers::LoadAuthorities(const nlohmann::json* parent, const std::string& filter,
                                        nlohmann::json& children) const {
  const std::string code = parent != nullptr ? rtl::JsonMemberText(*parent, "dm") : std::string();
  // A node without a code has no children: "" would ask for the top level again.
  if (parent != nullptr && code.empty()) return;
  children = TaxTreeLevel(code, filter);
}

// At the top level the chosen authority's code takes the parent's place. With no authority chosen
// the list is empty instead of showing the whole tree's first level.
void TTaxOfficePickers::LoadOffices(const nlohmann::json* parent, const std::string& filter,
                                    nlohmann::json& children) const {
  const std::string code = parent != nullptr ? rtl::JsonMemberText(*parent, "dm") : ChosenCode(*authority_);
  if (code.empty()) {
    children = nlohmann::json::array();
    return;
  }
  children = TaxTreeLevel(code, filter);
}

// The choice is built from the code and its looked-up name, so it does not depend on the node
// being among those loaded.
void TTaxOfficePickers::PresetOne(controls::TPopSearchTree& picker, const std::string& dm) {
  picker.LoadTree();
  picker.SetSelectedItem({{"dm", dm}, {"mc", TaxTreeName(dm)}});
}

// Without an authority nothing is preset: an empty choice would pass for a chosen authority and office.
void TTaxOfficePickers::Preset(const std::string& zgswjgDm, const std::string& zgswksDm) {
  if (zgswjgDm.empty()) {
    authority_->LoadTree();
    office_->LoadTree();
    return;
  }
  // Authority first: loading the office tree reads its code, and a selection callback from it
  // would clear an office already set.
  PresetOne(*authority_, zgswjgDm);
  PresetOne(*office_, zgswksDm);
  authority_->SetEnabled(false);
  office_->SetEnabled(false);
}

// Tests for a selected item, not for a code in it, so an item with an empty "dm" would count as
// chosen.
bool TTaxOfficePickers::Chosen() const {
  return authority_->SelectedItem() != nullptr && office_->SelectedItem() != nullptr;
}

std::string TTaxOfficePickers::ChosenCode(const controls::TPopSearchTree& picker) {
  const nlohmann::json* item = picker.SelectedItem();
  return item != nullptr ? rtl::JsonMemberText(*item, "dm") : std::string();
}

}  // namespace velquor
