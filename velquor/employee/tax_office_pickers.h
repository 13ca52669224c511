#pragma once
// The two drop-down trees of the association dialogs: the competent tax authority from the dictionary's
// code tree, and its tax office among the authority's children. Choosing another authority clears the
// office. Both can be preset from a registration and are then locked to it.

#include <string>

#include "controls/pop_search_tree/pop_search_tree.h"

namespace vcl {
class TWinControl;
}

namespace velquor {

class TTaxOfficePickers {
public:
  // Created in the panel at the dialog's places (left 151 and 655, top 32, width 300), owned by owner.
  TTaxOfficePickers(vcl::TComponent& owner, vcl::TWinControl& panel);

  controls::TPopSearchTree& Authority() { return *authority_; }
  controls::TPopSearchTree& Office() { return *office_; }

  // Loads both trees; with an authority code makes both codes with their tree names the choices and
  // disables both pickers.
  void Preset(const std::string& zgswjgDm, const std::string& zgswksDm);
  // Both pickers hold a choice.
  bool Chosen() const;
  // The "dm" of a picker's choice ("" without one).
  static std::string ChosenCode(const controls::TPopSearchTree& picker);

private:
  void LoadAuthorities(const nlohmann::json* parent, const std::string& filter, nlohmann::json& children) const;
  void LoadOffices(const nlohmann::json* parent, const std::string& filter, nlohmann::json& children) const;
  static void PresetOne(controls::TPopSearchTree& picker, const std::string& dm);

  controls::TPopSearchTree* authority_ = nullptr;
  controls::TPopSearchTree* office_ = nullptr;
};

}  // namespace velquor
