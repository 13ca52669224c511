#pragma once
// TfrmCjdwcbjfxxglView ("承建单位参保缴费信息管理", menu code 01-20-02-00): the work-injury registrations of
// the company's construction projects at its competent tax authority, searched by project id and name;
// projects are associated (in area "31" through a search by unit and contract number) and released, and
// after every change the projects' information is handed to the host's contribution service.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/cbjfxxgl_intf.h"
#include "forms/frmCjdwcbjfxxglView_members.h"
#include "rtl/com_ptr.h"
#include "velquor/employee/association_view_base.h"

namespace velquor {

inline constexpr char kCjdwcbjfxxglMenuCode[] = "01-20-02-00";

class TfrmCjdwcbjfxxglView : public TAssociationViewBase, public forms::frmCjdwcbjfxxglViewMembers {
public:
  TfrmCjdwcbjfxxglView(vcl::TComponent* owner, const std::string& params);
  explicit TfrmCjdwcbjfxxglView(vcl::TComponent* owner) : TfrmCjdwcbjfxxglView(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  bool HasCurrent() const override { return current_ != nullptr; }
  common::IGcxmdjxxItem* Current() const { return current_.Get(); }

  bool LoadRegistrations() override;
  void AddAssociation() override;
  void RefreshContributionInfo();

protected:
  std::string GridSection() const override { return "TfrmCjdwcbjfxxgl"; }
  std::span<const common::TGridTitle> GridTitles() const override;
  void ForgetCurrent() override { current_ = nullptr; }
  void CurrentFacts(std::string& jfrzt, std::string& zgswjgMc, std::string& zgswksMc) const override;
  void Search() override;
  void ClearSearchBoxes() override;
  void ReleaseTicked() override;
  void ShowDetails(int entry) override;

private:
  rtl::ComPtr<common::IGcxmcbxxItems> CollectChecked() const;
  void Release(common::IGcxmcbxxItems& ticked);
  void AfterChange();

  rtl::ComPtr<common::IGcxmdjxxItems> all_;
  rtl::ComPtr<common::IGcxmdjxxItem> current_;
  rtl::ComPtr<common::IGcxmcbxxItems> shown_;
};

// The projects' information as the host's contribution service takes it: one object per registration
// with its projects, their insurance types and amounts nested, members in the fixed order.
nlohmann::ordered_json ProjectInsuranceArray(common::IGcxmdjxxItems& registrations);

}  // namespace velquor
