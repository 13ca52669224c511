#pragma once
// TFrmCfcbdjQr ("重复参保确认", page "mirex_view_01-12-01-00"): the unit's employees registered twice,
// page by page from the whole result kept in memory, filtered by personnel number, name, document and
// group; the ticked employees are answered as paying here from the overlapping month on ("01") or as
// needing no payment here ("21"). "查看" shows an employee's registrations in both units.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmCfcbdjQr_members.h"
#include "rtl/string_list.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

class TPopGroupTree;

inline constexpr char kCfcbdjQrMenuCode[] = "01-12-01-00";

class TFrmCfcbdjQr : public Tfrm_PageViewBase, public forms::FrmCfcbdjQrMembers {
public:
  TFrmCfcbdjQr(vcl::TComponent* owner, const std::string& params);
  explicit TFrmCfcbdjQr(vcl::TComponent* owner) : TFrmCfcbdjQr(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnQrjfClick(vcl::TObject* sender);
  void btnWxjfClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  void WndProc(vcl::TMessage& message) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TPopGroupTree* GroupTree() const { return groupTree_; }
  const nlohmann::json& Records() const { return records_; }
  bool NoGroups() const { return noGroups_; }
  // A tick of the data row (0: the header box), as a click on the box does.
  void Tick(int row, bool checked);
  // The "查看" link of the data row.
  void OpenDetail(int row);
  // The first load: what is stored, or a fetch when nothing is.
  void FirstLoad();

private:
  void CreateGrid();
  void LoadGroupLists();
  void Search();
  void ShowResult(nlohmann::json result);
  void Answer(const char* code, const char* question);
  void UpdateAnswerButtons();
  std::string GroupText(const nlohmann::json& record) const;
  size_t RecordIndex(int row) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  bool noGroups_ = false;
  rtl::StringList groupIds_;
  rtl::StringList groupPaths_;
  nlohmann::json records_ = nlohmann::json::array();
};

// Shows the registration rows in the detail dialog, modally.
void ShowCfcbdjMx(const nlohmann::json& registrations);

}  // namespace velquor
