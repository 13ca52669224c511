#pragma once
// TFrmSelectSfxy ("三方协议缴费"): one agreement account chosen per payment group when two or more groups
// are paid by agreement; basic-insurance groups first, then the annuity ones.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSelectSfxy_members.h"

namespace vcl {
class TScrollBox;
}
namespace controls {
class TBrelPanel;
class TNuvComboBox;
}  // namespace controls

namespace velquor {

class TFrmSelectSfxy : public dialogs::Tfrm_CustomedDlg, public forms::FrmSelectSfxyMembers {
public:
  explicit TFrmSelectSfxy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // Builds the totals, the sections and one combo per group.
  void Fill(const nlohmann::json& sfxys, const nlohmann::json& items);
  const nlohmann::json& Items() const { return items_; }
  const std::vector<controls::TNuvComboBox*>& Combos() const { return combos_; }

protected:
  void LoadLayout() override;

private:
  struct Line {
    std::string hsjg;
    int group = 0;
  };
  void LayOutSection(controls::TBrelPanel* section, vcl::TScrollBox* box, size_t lines);
  void AddCombos(vcl::TScrollBox* box, const std::vector<Line>& lines, bool annuity, bool captions, int offset);
  void ComboChange(controls::TNuvComboBox* combo);

  nlohmann::json sfxys_;
  nlohmann::json items_;
  std::vector<controls::TNuvComboBox*> combos_;
  std::vector<std::vector<int>> comboAgreements_;  // per combo: the agreement index of each entry after the first
};

// True when an agreement was chosen for every group; each group's "sfxy" then holds it. Cancel leaves
// the groups as they were.
bool ShowSelectSfxy(const nlohmann::json& sfxys, nlohmann::json& items);

}  // namespace velquor
