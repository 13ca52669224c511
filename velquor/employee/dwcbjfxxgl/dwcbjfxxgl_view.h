#pragma once
// TfrmDwcbjfxxgl ("单位参保缴费信息管理", menu code 01-20-01-00): the unit insurance registrations the tax
// side holds for the company at its competent tax authority. The user associates further registrations,
// releases ticked ones and opens one's details; after every change the unit's insurance information is
// handed to the host's services.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/cbjfxxgl_intf.h"
#include "forms/frmDwcbjfxxgl_members.h"
#include "rtl/com_ptr.h"
#include "velquor/employee/association_view_base.h"

namespace velquor {

inline constexpr char kDwcbjfxxglMenuCode[] = "01-20-01-00";

class TfrmDwcbjfxxgl : public TAssociationViewBase, public forms::frmDwcbjfxxglMembers {
public:
  TfrmDwcbjfxxgl(vcl::TComponent* owner, const std::string& params);
  explicit TfrmDwcbjfxxgl(vcl::TComponent* owner) : TfrmDwcbjfxxgl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  bool HasCurrent() const override { return current_ != nullptr; }
  common::IDwdjxxItem* Current() const { return current_.Get(); }

  bool LoadRegistrations() override;
  void SearchInsurance() { Search(); }
  void AddAssociation() override;
  void ReleaseAssociation() { btnJcglClick(nullptr); }
  void RefreshContributionInfo();

protected:
  std::string GridSection() const override { return "TfrmDwcbjfxxgl"; }
  std::span<const common::TGridTitle> GridTitles() const override;
  void ForgetCurrent() override { current_ = nullptr; }
  void CurrentFacts(std::string& jfrzt, std::string& zgswjgMc, std::string& zgswksMc) const override;
  void Search() override;
  void ClearSearchBoxes() override;
  void ReleaseTicked() override;
  void ShowDetails(int entry) override;

private:
  rtl::ComPtr<common::IDwcbxxItems> CollectChecked() const;
  bool CheckRelease(common::IDwcbxxItems& ticked) const;
  void Release(common::IDwcbxxItems& ticked);

  rtl::ComPtr<common::IDwdjxxItems> all_;
  rtl::ComPtr<common::IDwdjxxItem> current_;
  rtl::ComPtr<common::IDwcbxxItems> shown_;
};

// The unit's insurance information as the host's contribution service takes it: one object per insurance
// type over every registration, its members in the fixed order.
nlohmann::ordered_json UnitInsuranceArray(common::IDwdjxxItems& registrations);

}  // namespace velquor
