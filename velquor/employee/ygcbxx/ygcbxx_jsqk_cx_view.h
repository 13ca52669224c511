#pragma once
// TFrmYgcbxxJsqkCx ("参保信息接收情况", page "mirex_view_01-02-01-02"): which employees' insurance data the
// tax side received in a month. A month's raw rows come from the employee service's asynchronous query,
// batch by batch, or from the month's password cache once the month is over; the rows of the month last
// loaded stay in memory so that another filter queries nothing.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/wait_hint.h"
#include "forms/FrmYgcbxxJsqkCx_members.h"
#include "velquor/core/page_view_base.h"
#include "velquor/employee/reception_rows.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kYgcbxxJsqkCxMenuCode[] = "01-02-01-02";
// The titles of the fixed columns of the reception status, in the list and in its export.
inline constexpr const char* kReceptionFixedTitles[] = {"序号",     "姓名",     "性别",         "证件类型",
                                                        "证件号码", "单位编号", "社保经办机构", "参保人员特殊类别"};

class TFrmYgcbxxJsqkCx : public Tfrm_PageViewBase, public forms::FrmYgcbxxJsqkCxMembers {
public:
  TFrmYgcbxxJsqkCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmYgcbxxJsqkCx(vcl::TComponent* owner) : TFrmYgcbxxJsqkCx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const std::string& LoadedMonth() const { return loadedMonth_; }
  size_t FilteredCount() const { return filtered_.size(); }
  // The cells of a display row as the grid and the workbook show them, "序号" first.
  std::vector<std::string> RowCells(const ReceptionRow& row, size_t number) const;

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();
  void FillCombos();
  void Query();
  void ClearGrid();
  bool FilterAndShow();
  // ygcbxx_jsqk_sources.cpp: the cache read and the live query; true when the month is shown.
  bool ReadCache(const std::string& month);
  bool NetQuery(const std::string& month, common::TWaitHint& hint);
  bool FetchBatches(const std::string& month, nlohmann::json& raw, common::TWaitHint& hint);
  void ShowMonth(const nlohmann::json& raw);
  // ygcbxx_jsqk_export.cpp
  std::string WriteExport(const std::string& target) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<std::string> types_;
  bool loaded_ = false;  // whether month_ holds the display rows of loadedMonth_
  ReceptionMonth month_;
  std::vector<size_t> filtered_;
  std::string loadedMonth_;
  bool dwxzShown_ = false;  // the unit number's note after it, read at every page
  bool expanded_ = true;
};

}  // namespace velquor
