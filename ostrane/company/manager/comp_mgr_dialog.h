#pragma once
// TfrmCompMgr ("单位管理"): the companies stored on this machine, searched, annotated (remark), deleted,
// added and logged in to; a second list shows the association applications with their review states.
// Start-up mode (the client's gate: a company must be logged in) or management mode (the current
// company is marked and cannot be deleted). The merged manager of the two editions derives from it and
// overrides InitView, LoadCompanies, BeforeActivate and RunOpened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/kjywr_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmCompMgr_members.h"
#include "rtl/com_ptr.h"
#include "vcl/graphics/geometry.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

class TAssociationIndex;
class TRemarkEditGlyph;
struct TGlspListInfo;

class TfrmCompMgr : public dialogs::Tfrm_CustomDlgNew, public forms::frmCompMgrMembers {
public:
  explicit TfrmCompMgr(vcl::TComponent* owner);
  ~TfrmCompMgr() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Posted to itself by the show: the company grid takes the focus and the search box its placeholder.
  static constexpr uint32_t kFocusGridMessage = 9054;
  // Asks the host's main frame (copy-data 3330) to show its menu page.
  static constexpr uint32_t kNotifyMainFrameMessage = 1125;

  grid::TAdvStringGrid* vtMain = nullptr;
  grid::TAdvStringGrid* vtGldjList = nullptr;

  // Stores the parameter text and reads "compmgr_mode" from it.
  void SetParams(const std::string& params);
  const std::string& Params() const { return params_; }
  bool IsStartupMode() const { return mode_ == "0"; }
  bool IsManagementMode() const { return mode_ == "1"; }
  // White list, login flow of the registration container, BeforeActivate, activation; false with the
  // reason (empty when the user cancelled).
  bool LoginToCompany(const common::TKjywrEntity& company, std::string& error);
  // Asks "确定删除？"; false with an empty error when declined.
  bool DeleteCompany(const common::TKjywrEntity& company, std::string& error);
  void ShowAssociationList();
  void ShowCompanyList();
  // The first company of the all-companies list, or null.
  const common::TKjywrEntity* FirstCompany() const;

  // Shows the opened manager; true when a company was logged in (modal result OK).
  virtual bool RunOpened();
  virtual void InitView();
  virtual bool LoadCompanies(std::string& error);
  // After a successful login, before the company is made current.
  virtual void BeforeActivate();

  // What the grids show.
  const std::vector<common::TKjywrEntity*>& VisibleRows() const { return visible_; }
  const std::vector<std::string>& SearchWords() const { return words_; }
  const std::vector<TGlspListInfo*>& AssociationRows() const { return associationRows_; }
  // Rebuilds the visible rows from the search box.
  void RebuildVisibleRows();

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormActivate(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void WndProc(vcl::TMessage& message) override;
  // The title bar's close button: the base close, then the platform is told that the client ends.
  void CloseButtonClick(vcl::TObject* sender);
  void edtSearchChange(vcl::TObject* sender);
  void edtSearchEnter(vcl::TObject* sender);
  void edtSearchExit(vcl::TObject* sender);
  void Timer1Timer(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  void btnRefreshClick(vcl::TObject* sender);
  void btnPrevClick(vcl::TObject* sender);
  void lblSwithGridClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  common::TKjywrEntityList& AllCompanies() { return companies_; }
  // The login of the company grid's row (double click, Enter, "登录" or "切换地区").
  void LoginRow(int row);

private:
  // lblSwithGrid's tags: what a click on it shows.
  static constexpr int kShowAssociationsTag = 1;
  static constexpr int kShowCompaniesTag = 2;

  void InitCompanyGrid();
  common::TKjywrEntity* RowCompany(int row) const;
  bool IsGreenRow(const common::TKjywrEntity& company) const;
  void InitAssociationGrid();
  void ShowCompanyRows();
  void CompanyCellClick(int row, int col);
  void RemarkEdited(int col, int row);
  void FillAssociationIndex();
  void ShowAssociationRows();
  std::vector<std::string> LinksOfRow(int row) const;
  // The link under the point of the association grid; the hovered links follow the row.
  std::string LinkAt(int x, int y);
  void AssociationMouseMove(int x, int y);
  void AssociationCellClick(int row, int col, int x, int y);
  void AssociationLinkClick(const TGlspListInfo& info, const std::string& link);
  void EnterAssociation(const TGlspListInfo& info);
  void PlaceSwitchLabel(const char* caption, int tag);
  std::string CompanyAction(const common::TKjywrEntity& company) const;
  bool IsCurrentCompany(const std::string& djxh) const;

  std::string params_;
  std::string mode_;
  common::TKjywrEntityList companies_;
  std::vector<common::TKjywrEntity*> visible_;
  std::vector<std::string> words_;
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> associations_;
  std::unique_ptr<TAssociationIndex> associationIndex_;
  std::vector<TGlspListInfo*> associationRows_;
  std::vector<std::string> hoveredLinks_;
  std::unique_ptr<TRemarkEditGlyph> editGlyph_;
  bool remarkEditing_ = false;
  vcl::TPoint pressedAt_;
};

// The manager open now, or null.
TfrmCompMgr* CurrentCompMgr();
void SetCurrentCompMgr(TfrmCompMgr* manager);

// Closes an open manager, creates the merged one when the merge switch is on (else the plain one),
// gives it the parameter text and runs it; true when a company was logged in.
bool OpenCompanyManager(const std::string& params);

}  // namespace ostrane
