#pragma once
// Tfrm_DwzgCbdjxxJsqkcx ("职工参保登记信息接收情况", page "mirex_view_01-06-17-00"): how the unit's employee
// registration data from the social-insurance side was received, on two tabs (basic and insurance
// information). A search starts the employee service's asynchronous query, polls until the packages are
// known and downloads them; the kept rows are then paged and exported locally. Opened with "yblsh", the
// view shows that earlier query's result and withdraws the home page's reminder of its function.

#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "common/wait_hint.h"
#include "forms/frm_DwzgCbdjxxJsqkcx_members.h"
#include "host/employee_lookup_intf.h"
#include "host/object_factory_containers_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace office {
class Sheet;
}  // namespace office

namespace velquor {

inline constexpr char kDwzgCbdjxxJsqkcxMenuCode[] = "01-06-17-00";

class Tfrm_DwzgCbdjxxJsqkcx : public Tfrm_PageViewBase, public forms::frm_DwzgCbdjxxJsqkcxMembers {
public:
  enum Tab { kJcxx = 0, kCbxx = 1 };

  Tfrm_DwzgCbdjxxJsqkcx(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_DwzgCbdjxxJsqkcx(vcl::TComponent* owner) : Tfrm_DwzgCbdjxxJsqkcx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void rbPlClick(vcl::TObject* sender);
  void rbDgClick(vcl::TObject* sender);
  void lblJcxxClick(vcl::TObject* sender);
  void lblCbxxClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  grid::TAdvStringGrid* Grid(Tab tab) const { return tabs_[tab].grid; }
  Tab VisibleTab() const { return visible_; }
  int Count(Tab tab) const { return tabs_[tab].count; }
  bool SearchComplete() const { return searchComplete_; }
  const nlohmann::json& Condition() const { return condition_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  struct TabData {
    int count = 0;
    nlohmann::json serials = nlohmann::json::array();
    std::vector<std::pair<std::string, nlohmann::json>> kept;  // serial, taken rows; in download order
    bool counted = true;
    grid::TAdvStringGrid* grid = nullptr;
  };

  grid::TAdvStringGrid* CreateGrid(vcl::TPanel* parent, const char* name, const char* section,
                                   std::span<const common::TGridTitle> titles);
  void initUI();
  void SetMode(bool batch);
  void ShowTab(Tab tab);
  bool BuildCondition();
  void RefreshPageInfo();
  // dwzg_jsqkcx_search.cpp
  bool DoSearch();
  bool PollPackages(const nlohmann::json& handle, common::TWaitHint& hint);
  bool Download(common::TWaitHint& hint);
  void StorePackage(nlohmann::json& package, const std::unordered_set<std::string>& keys);  // moves its rows out
  // The display cells of a kept row of the tab, the number first.
  std::vector<std::string> RowCells(Tab tab, const nlohmann::json& row, size_t number);
  void FillGrid(int32_t page);
  // dwzg_jsqkcx_export.cpp
  bool WriteTab(office::Sheet* sheet, Tab tab, const std::function<void(int)>& at, std::string& error);

  TabData tabs_[2];
  Tab visible_ = kJcxx;
  bool batch_ = true;
  bool expanded_ = true;
  nlohmann::json condition_ = nlohmann::json::object();
  std::string pendingSerial_;
  bool searchComplete_ = true;
  rtl::ComPtr<host::IStringSet> takenIds_;  // the basic-information ids of the current query
  rtl::ComPtr<host::IEmployeeLookup> lookup_;
  bool lookupAsked_ = false;
};

}  // namespace velquor
