#pragma once
// TFrmSwitchArea ("选择地区"): a platform enterprise picks another area and one of its platform-enterprise
// registrations there; confirming rewrites the client's area code, stores the registration and asks the
// host to close its databases, so that the user logs in anew in that area. Each area is asked once while
// the dialog lives (menus and registrations cached); the communication object is switched to an area to
// ask it and back to the current area when the dialog ends without a switch.

#include <map>
#include <string>
#include <vector>

#include "common/intf/kjywr_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/FrmSwitchArea_members.h"
#include "ostrane/company/area/switch_areas.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

class TFrmSwitchArea : public dialogs::Tfrm_CustomedDlg, public forms::FrmSwitchAreaMembers {
public:
  explicit TFrmSwitchArea(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void cbbAreasChange(vcl::TObject* sender);
  void btnRetryClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // "areacode" of section "StaticInfo" in the host's "AppComs\Main\JexStatic.cfg"; false with the reason.
  static bool writeJexStatic(const std::string& areaCode, std::string& error);
  // Empties "gxsj" of the rule file, so that the rules are fetched again; a file that cannot be read or
  // written is deleted (logged).
  static void updateGzwj();

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void FillAreas();
  void LoadRegistrations();
  bool FetchMenus(std::string& error);
  bool FetchRegistrations(std::string& error);
  void ShowList(const common::TKjywrEntityList& list);
  void ShowFailure(const std::string& error);
  void RadioClick(int row);
  void SwitchToChosen(const common::TKjywrEntity& chosen);
  void RestoreArea();

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<TSwitchArea> offered_;
  std::string selectedArea_;
  int selectedRow_ = -1;
  const common::TKjywrEntityList* shown_ = nullptr;  // an entry of the registration cache
  std::map<std::string, std::vector<std::string>> menuCache_;
  std::map<std::string, common::TKjywrEntityList> registrationCache_;
  bool restoreArea_ = false;
};

}  // namespace ostrane
