#pragma once
// TFrmZgjfdjZy: the addition (mode 0), staged-record editing (mode 1) and change (mode 2) of an
// employee's contribution registration, in three pages: the employee query, the base information and
// the insurance types. The pages' work lives in files of their own (zgjfdj_zy_*.cpp).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmZgjfdjZy_members.h"
#include "grid/grid_types.h"
#include "velquor/employee/zgjfdj_jy_dialog.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TCheckList;
class TPopTree;

enum class ZyMode { Add = 0, Edit = 1, Change = 2 };

class TFrmZgjfdjZy : public dialogs::Tfrm_CustomedDlg, public forms::FrmZgjfdjZyMembers {
public:
  explicit TFrmZgjfdjZy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Page 1.
  // Page 2.
  // Shown beside cbbMz while the pointer is near it; clears the choice.
  // Page 3.
  // Frame.

  // Given before showing; the staged record in mode 1.
  void SetMode(ZyMode mode, nlohmann::json staged = nlohmann::json::object());
  bool Saved() const { return saved_; }
  int Page() const;
  const nlohmann::json& Registration() const { return registration_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  TPopTree* HouseholdDivision() const { return hjszdxzqh_; }
  TPopTree* InsuredDivision() const { return cbdxzqh_; }
  TCheckList* AgencyList() const { return agencyList_; }
  const std::vector<nlohmann::json>& Employees() const { return employees_; }
  // The shown insurance rows, in grid order.
  const nlohmann::json& ShownRows() const { return shown_; }

  // What a person does on the pages, as the controls' events call them.
  void ChooseCountry(const std::string& code);
  void ChooseEmployee(size_t index, bool fromName);
  void ChooseDivision(TPopTree& tree, const std::string& code);
  void TickRow(int row, bool checked);
  void TickAllNew(bool checked);
  // Finishing an edit of a cell: the wage in column 10, a date in 6 or 7, a month in 8 or 9, a status
  // code in 4. False when the value is refused.
  bool EditCell(int col, int row, const std::string& text);
  void ClickLink(int row);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnNextClick(vcl::TObject* sender);
  void btnPrevClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnSbjbjgSxClick(vcl::TObject* sender);
  void cbbZjlx_1Change(vcl::TObject* sender);
  void edtYzbmKeyPress(vcl::TObject* sender, char32_t& key);
  void edtYddhKeyPress(vcl::TObject* sender, char32_t& key);
  void cbbMzMouseMoveIn(vcl::TObject* sender);
  void cbbMzMouseMoveOut(vcl::TObject* sender);
  void scrlbxMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
  void imgDelMzClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  // Frame (zgjfdj_zy_dialog.cpp).
  void ShowPage(int page);
  void ArrangePage();
  int ThirdPageWidth() const;
  void ResetDialog();
  // Query page (zgjfdj_zy_query_page.cpp).
  void LoadLists();
  void LoadCountries();
  void FillCountryBox();
  void LoadTaxOffices();
  void LoadEmployeeSearch();
  void OfferEmployeeOffices(const std::string& zgdjxh);
  bool CheckQueryPage();
  bool RequireQueryFields();
  // Base-information page (zgjfdj_zy_base_page.cpp).
  void InitDivisionTrees();
  void InitDelMz();
  // The pointer at (x, y) of scrlbx is over cbbMz or the strip to its right.
  bool NearMz(int x, int y) const;
  void ShowDelMz(bool pointerNear);
  void FillBaseCombos();
  void ClearBaseEntries();
  bool FillBasePage();
  bool FillForAddition();
  void FillForChange();
  void FillFromRecord(const nlohmann::json& record);
  void ShowIdentity(const nlohmann::json& record);
  void LoadEmployeeInfo();
  // The base fields from the employee's information (fromInfo) or from a staged record.
  void ShowBaseValues(const nlohmann::json& source, bool fromInfo);
  bool LookUpPerson();
  void Prefill(const nlohmann::json& person);
  void ShowDivision(TPopTree& tree, const std::string& code);
  bool CollectBasePage();
  void ReadBasePage();
  // Insurance page (zgjfdj_zy_types_page.cpp).
  void InitGrid();
  void SaveGridColumns();
  bool CellEditable(int col, int row) const;
  void ChooseEditor(int col, int row, grid::TEditorType& editor);
  void SetDateEditorMode(bool days);
  void UseTypesDateEditor();
  bool LoadRegistrable(bool reporting, std::string& handedBack);
  bool QueryRegistrable();
  void ApplyAgencyFilter();
  void RebuildGrid();
  void WriteRow(int row);
  void Reevaluate(int row);
  void CopyFirstWage(int row);
  // Saving (zgjfdj_zy_saving.cpp).
  bool BuildXzList();
  bool TakeRow(const nlohmann::json& row, int gridRow, nlohmann::json& list, std::vector<std::string>& types,
               std::vector<std::string>& present);
  bool CheckMustRegister(const std::vector<std::string>& present);
  bool SaveCheck();
  bool Store();
  void AfterSave();
  void RefuseRow(int gridRow, const std::string& text);

  ZyMode mode_ = ZyMode::Add;
  bool saved_ = false;
  nlohmann::json registration_ = nlohmann::json::object();
  nlohmann::json staged_ = nlohmann::json::object();
  nlohmann::json stagedRows_ = nlohmann::json::array();
  int chosenEmployee_ = -1;
  std::vector<nlohmann::json> employees_;
  nlohmann::json employeeInfo_;         // modes 1 (a change) and 2
  nlohmann::json personInfo_;           // mode 0: the person's registration
  nlohmann::json personKey_;            // the identity personInfo_ was fetched for
  std::vector<std::string> countryCodes_;
  std::vector<std::pair<std::string, std::string>> countries_;  // code, name in rule order
  nlohmann::json registrable_;          // the registrable list
  nlohmann::ordered_json scopeQuery_;
  std::string scopeKey_;
  std::vector<std::string> mustRegister_;
  nlohmann::json shown_ = nlohmann::json::array();
  bool thirdPageReached_ = false;
  grid::TAdvStringGrid* grid_ = nullptr;
  TPopTree* cbdxzqh_ = nullptr;
  TPopTree* hjszdxzqh_ = nullptr;
  std::string chosenCbdxzqh_;   // the division nodes chosen on page 2, "" for none
  std::string chosenHjszdxzqh_;
  TCheckList* agencyList_ = nullptr;
};

// The three entry routines; the registration list view calls them ExecZgjfdjZyAdd, ExecZgjfdjZyEdit and
// ExecZgjfdjZyChange. True when at least one save succeeded.
bool ShowZgjfdjZyAdd();
bool ShowZgjfdjZyEdit(const nlohmann::json& staged);
bool ShowZgjfdjZyChange();

}  // namespace velquor
