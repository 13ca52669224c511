#pragma once
// TfrmJfgz_Nd_3300_RYXQ ("职工选取"): the picker of the regional wage adjustment. It offers, page by
// page, the employees of one person type that have declared wage rows of this year and are not staged
// for that type yet; "添加" stages every declared row of the ticked employees, "全量添加" those of all
// offered ones, and the dialog closes with OK once the service took them.

#include <set>
#include <string>
#include <vector>

#include "forms/frmJfgz_Nd_3300_RYXQ_members.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/core/page_dlg_base.h"
#include "win/messages.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr win::UINT kRegionalPickerLoadMessage = 0x8307;

class TfrmJfgz_Nd_3300_RYXQ : public TFrmPageDlgBase, public forms::frmJfgz_Nd_3300_RYXQMembers {
public:
  explicit TfrmJfgz_Nd_3300_RYXQ(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The person type's pick map, the staged keys of the view and the type code ("1", "2" or "3").
  void SetChoice(const host::RegionalPickMap& map, const std::set<std::string>& stagedKeys, const std::string& code);
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnAddAllClick(vcl::TObject* sender);
  void btnCancleClick(vcl::TObject* sender);
  void edtXMHMEnter(vcl::TObject* sender);
  void edtXMHMExit(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  void WndProc(vcl::TMessage& message) override;

  grid::TAdvStringGrid& Grid() { return *grid_; }
  const std::vector<std::string>& OfferedKeys() const { return offered_; }

private:
  void AddJfgzTzData(const std::vector<std::string>& keys);

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IJfgztz_Nd_3300_ServiceIntf> service_;
  host::RegionalPickMap map_;
  std::set<std::string> stagedKeys_;
  std::string code_;
  std::vector<std::string> offered_;
};

// Shows the picker for the person type; true when it closed with OK (rows were staged).
bool ExecJfgzNd3300Ryxq(const host::RegionalPickMap& map, const std::set<std::string>& stagedKeys,
                        const std::string& code);

}  // namespace velquor
