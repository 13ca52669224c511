#pragma once
// Tfrm_SbfFzchJC ("非正常户解除", page "mirex_view_01-22-01-00"): an abnormal social-insurance payer applies
// for the release of that status, follows the approval of its applications and sees its release records,
// for the one of its registrations it picks (Tfrm_SelectSbfFzchJc when it has several).

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frm_SbfFzchJC_members.h"
#include "velquor/core/view_base.h"
#include "vcl/layout/layout_bindings.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kSbfFzchJcMenuCode[] = "01-22-01-00";

class Tfrm_SbfFzchJC : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frm_SbfFzchJCMembers {
public:
  Tfrm_SbfFzchJC(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_SbfFzchJC(vcl::TComponent* owner) : Tfrm_SbfFzchJC(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void lblFzchjcClick(vcl::TObject* sender);
  void lblJcjlClick(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnFetchSpClick(vcl::TObject* sender);

  grid::TAdvStringGrid* InsuranceGrid() const { return sheet1_; }
  grid::TAdvStringGrid* RecordGrid() const { return sheet2_; }
  const nlohmann::json& Registration() const { return registration_; }
  bool MaySubmit() const { return maySubmit_; }
  bool MayFetch() const { return mayFetch_; }

private:
  void InitSheet1Grid();
  void InitSheet2Grid();
  // Loads the chosen registration's data; the two inputs of the buttons' rule.
  void Load(bool messages, bool noRecordMessage);
  void getSheet1Data();
  void getSheet2Data();
  void RefreshBtns(bool messages, bool noRecordMessage);
  // The application with its approver.
  void Submit();
  void FetchApproval(bool requested);
  void refreshData();
  // The chosen registration's status read again, then the data reloaded.
  void ReloadStatus();
  void ShowPage(bool first);

  grid::TAdvStringGrid* sheet1_ = nullptr;
  grid::TAdvStringGrid* sheet2_ = nullptr;
  nlohmann::json registration_;
  nlohmann::json records_ = nlohmann::json::array();
  bool maySubmit_ = false;
  bool mayFetch_ = false;
};

// Chooses the registration to work on: the only one, or the one picked in the dialog; false with the
// message shown when the query fails or finds none, or when the dialog is not confirmed.
bool SelectFzchXX(nlohmann::json& registration);

}  // namespace velquor
