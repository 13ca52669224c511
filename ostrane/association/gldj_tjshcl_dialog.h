#pragma once
// TfrmGldjTjshcl ("关联参保登记信息"): the association registration manager. It lists a company's units
// not yet linked to its tax registration (from the unlinked-unit query, typed in, or stored locally),
// takes their review materials and submits association applications per unit and agency. Four modes:
// the add-company page, the company manager's "添加" and "重新提交", and the host's embedded view, which
// stores every change at once and submits per group.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmGldjTjshcl_members.h"
#include "ostrane/association/association_work_list.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

inline constexpr unsigned kGldjLoadMessage = 2025;
inline constexpr unsigned kGldjDeleteMessage = 2026;

class TfrmGldjTjshcl : public dialogs::Tfrm_CustomDlgNew, public forms::frmGldjTjshclMembers {
public:
  explicit TfrmGldjTjshcl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void WndProc(vcl::TMessage& message) override;
  void btnAddUnitClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // Set before showing; in mode 3 the form keeps its own copy and frees itself on close.
  void SetCompany(const common::TKjywrEntity& company);
  void SetMode(TGldjMode mode);
  TGldjMode Mode() const { return mode_; }

  const TAssociationWorkList& WorkList() const { return list_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  // The grid row of a list row, or -1 (marked rows have none); the list row of a grid row, or -1.
  int GridRowOf(size_t index) const;
  int ListIndexOf(int gridRow) const;
  // The link under the grid's client point, or "".
  std::string LinkAt(int x, int y) const;
  // What a click on that link of a grid row does.
  void LinkClick(int gridRow, const std::string& link);

protected:
  void LoadLayout() override;

private:
  void ApplyMode();
  void InitGrid();
  void Load();
  void ReadStored();
  bool StoreList();
  void FillGrid(int start);
  void FillRow(int gridRow, const nlohmann::json& row);
  void FitLinkColumn();
  void MergeGroups();
  void PlaceEmptyPanel();
  void ShowContact(int index);
  void ShowCompany();
  void CellClick(int gridRow, int col, int x, int y);
  void AddUnits();
  void UploadMaterials(size_t index);
  void DeleteGroup(size_t index);
  void SubmitGroup(int gridRow);
  // The check before submitting the grid rows first..last; false after telling what is wrong.
  bool CheckBeforeSubmit(int first, int last);
  // True when the submission and the store ran; their failures are told.
  bool SubmitRows(const std::string& name, const std::string& mobile, nlohmann::json& rows);
  bool ShowResults(const nlohmann::json& rows, const std::string& dwbh);
  std::set<std::string> StoredPairs() const;

  common::TKjywrEntity company_;
  TGldjMode mode_ = TGldjMode::AddCompany;
  TAssociationWorkList list_;
  std::vector<nlohmann::json> stored_;
  std::vector<size_t> shown_;  // grid row - 1 -> list index
  grid::TAdvStringGrid* grid_ = nullptr;
  vcl::TPoint pressedAt_{};
  bool loaded_ = false;
};

// Shows the manager for the company in the mode; true when it closed with OK.
bool ShowAssociationRegistrationForCompany(const common::TKjywrEntity& company, TGldjMode mode);
// The same for a company made of the five texts.
bool ShowAssociationRegistration(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                                 const std::string& zgswjgmc, const std::string& shxydm, TGldjMode mode);
// The manager open through ShowAssociationRegistrationForCompany, or null.
TfrmGldjTjshcl* OpenAssociationManager();

}  // namespace ostrane
