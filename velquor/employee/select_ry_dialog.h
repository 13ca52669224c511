#pragma once
// TfrmSelectRy ("选择人员"): the natural persons that an identity lookup found, one radio button each;
// 确定 takes the chosen person. SelectPerson only shows it when there is more than one.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frmSelectRy_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kNoPersonFound[] = "未查询到该居民信息。";

class TfrmSelectRy : public dialogs::Tfrm_CustomedDlg, public forms::frmSelectRyMembers {
public:
  explicit TfrmSelectRy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing: the persons, an array of objects.
  void SetPersons(nlohmann::json persons) { persons_ = std::move(persons); }
  const nlohmann::json& Chosen() const { return chosen_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void FillRows();
  void RadioClick(int row);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json persons_ = nlohmann::json::array();
  nlohmann::json chosen_;
  int chosenRow_ = -1;
};

// The telephone as the list shows it: 11 characters become the first 3, "****" and the last 4.
std::string MaskedTelephone(const std::string& telephone);

// No person: false with kNoPersonFound. One: that person, without asking. More: the dialog; true with
// the chosen person when the user confirms.
bool SelectPerson(const nlohmann::json& persons, nlohmann::json& chosen, std::string& message);

}  // namespace velquor
