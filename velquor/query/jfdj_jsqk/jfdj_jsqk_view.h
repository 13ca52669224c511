#pragma once
// TfrmZgjfdjxxjsqkCx ("职工缴费登记信息接受情况查询", menu code 01-06-11-00): the tax side's acceptance of the
// unit's employee payment registrations, 100 records a page, fetched forward from the employee service
// with its continuation state. Fetched pages stay in memory and are shown again without a request; the
// export fetches the rest silently and writes every record into the sub-application's workbook.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmZgjfdjxxjsqkCx_members.h"
#include "rtl/hashed_string_list.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace host {
struct IProgressView;
}

namespace velquor {

inline constexpr char kJfdjJsqkMenuCode[] = "01-06-11-00";
inline constexpr int kJfdjJsqkColumnCount = 13;
inline constexpr int32_t kJfdjJsqkPageSize = 100;

// The cells of one acceptance record; serial is its number over all pages.
std::vector<std::string> JfdjJsqkCells(int64_t serial, const nlohmann::json& record, const std::string& groupName);
// The text of a handling state ("00" 未处理, "10" 处理成功, "20" 处理失败, "01" 挂起, without regard to case).
std::string JfdjJsqkStateName(const std::string& code);

class TfrmZgjfdjxxjsqkCx : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmZgjfdjxxjsqkCxMembers {
public:
  TfrmZgjfdjxxjsqkCx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmZgjfdjxxjsqkCx(vcl::TComponent* owner) : TfrmZgjfdjxxjsqkCx(owner, "") {}
  ~TfrmZgjfdjxxjsqkCx() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void imgPageNextClick(vcl::TObject* sender);
  void lblNextClick(vcl::TObject* sender);
  void imgPagePrevClick(vcl::TObject* sender);
  void lblPrevClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);

  void NextPage();
  void PrevPage();
  void ShowPage();

  grid::TAdvStringGrid* Grid() const { return grid_; }
  int32_t Page() const { return page_; }
  size_t PageCount() const { return pages_.size(); }
  bool NoGroups() const { return noGroups_; }

private:
  void CreateGrid();
  void UpdatePrevControls();
  // One request of the employee service under the given progress; false with the service's text.
  bool FetchPage(host::IProgressView* progress, nlohmann::json& records, std::string& error);
  std::string GroupName(const nlohmann::json& record);
  int64_t RecordsBefore(int32_t page) const;
  // The export's steps (jfdj_jsqk_export.cpp).
  void FetchRemainingPages();
  bool WriteWorkbook(const std::string& file, std::string& error);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<nlohmann::json> pages_;
  int32_t page_ = 0;
  int64_t continuation1_ = 0;
  int64_t continuation2_ = 0;
  rtl::HashedStringList groupIds_;
  bool noGroups_ = false;
};

}  // namespace velquor
