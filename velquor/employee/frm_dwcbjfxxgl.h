#pragma once
// TfrmDwcbjfxxgl ("单位参保缴费信息管理", menu code 01-20-01-00): the unit insurance registrations the tax
// side holds for the company at its competent tax authority. The user associates further registrations,
// releases ticked ones and opens one's details; after every change the unit's insurance information is
// handed to the host's services.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/cbjfxxgl_intf.h"
#include "rtl/com_ptr.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace controls {
class TBrelPanel;
class TNuvSpeedButton;
class TNuvUnicodeEdit;
}  // namespace controls
namespace vcl {
class TEdit;
class TImageList;
class TTimer;
}  // namespace vcl

namespace velquor {

class TAssociationGrid;

inline constexpr char kDwcbjfxxglMenuCode[] = "01-20-01-00";

class TfrmDwcbjfxxgl : public Tfrm_ViewBase, public vcl::TLayoutBindings {
public:
  TfrmDwcbjfxxgl(vcl::TComponent* owner, const std::string& params);
  explicit TfrmDwcbjfxxgl(vcl::TComponent* owner) : TfrmDwcbjfxxgl(owner, "") {}
  ~TfrmDwcbjfxxgl() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TBrelPanel* pnlJbxx = nullptr;
  vcl::TEdit* edtTyshxydm = nullptr;
  vcl::TEdit* edtDwmc = nullptr;
  vcl::TEdit* edtJfrzt = nullptr;
  vcl::TEdit* edtZgswjg = nullptr;
  vcl::TEdit* edtZgswksfj = nullptr;
  controls::TBrelPanel* pnlHint = nullptr;
  controls::TNuvSpeedButton* btnXzgl = nullptr;
  controls::TNuvSpeedButton* btnJcgl = nullptr;
  controls::TNuvUnicodeEdit* edtDwbh = nullptr;
  controls::TNuvSpeedButton* btnSearch = nullptr;
  controls::TNuvSpeedButton* btnReset = nullptr;
  controls::TBrelPanel* pnlGrid = nullptr;
  vcl::TImageList* ilGrid = nullptr;
  vcl::TTimer* tmrInit = nullptr;

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnXzglClick(vcl::TObject* sender);
  void btnJcglClick(vcl::TObject* sender);

  TAssociationGrid* Grid() const { return grid_.get(); }
  common::IDwdjxxItem* Current() const { return current_.Get(); }

  bool LoadRegistrations();
  void ShowUnitInfo();
  void SearchInsurance();
  void AddAssociation();
  void ReleaseAssociation();
  void ReloadAll();
  void RefreshContributionInfo();

private:
  rtl::ComPtr<common::IDwcbxxItems> CollectChecked() const;
  bool CheckRelease(common::IDwcbxxItems& ticked) const;
  void FillGrid();
  void ReleaseTicked(common::IDwcbxxItems& ticked);

  std::unique_ptr<TAssociationGrid> grid_;
  rtl::ComPtr<common::IDwdjxxItems> all_;
  rtl::ComPtr<common::IDwdjxxItem> current_;
  rtl::ComPtr<common::IDwcbxxItems> shown_;
};

// The unit's insurance information as the host's contribution service takes it: one object per insurance
// type over every registration, its members in the fixed order.
nlohmann::ordered_json UnitInsuranceArray(common::IDwdjxxItems& registrations);

}  // namespace velquor
