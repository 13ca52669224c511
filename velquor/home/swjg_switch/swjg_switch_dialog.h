#pragma once
// TfrmSwjgSwitch ("确认单位"): which of the company's registrations, one per competent tax office, the work
// of this login is for. Mode 1 (first load): the user must choose; no Cancel, no close button, Alt+F4
// swallowed. Mode 0 (export ShowSwjgSwitch): the user may switch; the open views then close and the
// home page reloads. Down and Up move the choice as in a list, Enter confirms it as 确定 does.
// Part of the home page (menu code 01-01-01-00).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmSwjgSwitch_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr int kSwjgSwitchWidth = 924;

class TfrmSwjgSwitch : public dialogs::Tfrm_CustomDlgNew, public forms::frmSwjgSwitchMembers {
public:
  explicit TfrmSwjgSwitch(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void SwitchKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  void SetRegistrations(nlohmann::json registrations, int mode);
  // Sets the unit's tax office from the registration; in mode 0 also closes the open views and asks the
  // home page to reload (0x8306). True.
  bool ApplyRegistration(const nlohmann::json& registration);
  // Selects the data row (from 1) as a click on its radio button does, and makes it the grid's row.
  void SelectRow(int row);

  int Mode() const { return mode_; }
  int SelectedRow() const { return selectedRow_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  bool ChoiceTakesKeys() const;
  void CreateGrid();
  void ArrangeButtons();
  void FillGrid();

  nlohmann::json registrations_ = nlohmann::json::array();
  int mode_ = 0;
  int selectedRow_ = -1;
  grid::TAdvStringGrid* grid_ = nullptr;
};

// Reads the registrations and shows the dialog: 0 shown (or, mode 1, one registration applied and shown),
// 2 mode 1 without any registration (not shown), -1 reading failed (its error text shown).
int32_t SelectRegistration(int mode);

}  // namespace velquor
