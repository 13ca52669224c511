#pragma once
// TfrmDwcbxxcx ("单位参保信息查询", menu code 01-06-01-00): the unit's insurance registrations, filtered by
// unit number and agency, page by page, exported to an .xls from a template. "更新" refreshes them from the
// tax side, after fetching one unit number's registration first where the system asks for it, and tells
// the home page to work out the unit's functions again.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmDwcbxxcx_members.h"
#include "velquor/core/page_view_base.h"
#include "win/types.h"

namespace velquor {

inline constexpr char kDwcbxxMenuCode[] = "01-06-01-00";
inline constexpr int kDwcbxxColumnCount = 14;
inline constexpr win::UINT kDwcbxxLoadMessage = 0x8307;

class HdsbRowNames;

// The text of a column for one registration; names from the code tables.
std::string DwcbxxCellText(const nlohmann::json& registration, int column, int64_t serial, HdsbRowNames& names);

class TfrmDwcbxxcx : public Tfrm_PageViewBase, public forms::frmDwcbxxcxMembers {
public:
  TfrmDwcbxxcx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmDwcbxxcx(vcl::TComponent* owner) : TfrmDwcbxxcx(owner, "") {}
  ~TfrmDwcbxxcx() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void btnUpdateClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;

  // The modal unit-number dialog; true for "确定", with the number trimmed.
  static bool InputUnitNumber(std::string& unit);

  const nlohmann::json& Registrations() const { return registrations_; }
  const nlohmann::json& ExportCondition() const { return exportCondition_; }
  std::string CellText(int row, int column) const;

private:
  void Query();
  std::string LoadUnitNumbers();
  void LoadAgencies();
  std::string ChosenUnit() const;
  nlohmann::json QueryAll(const nlohmann::json& condition, std::string& error) const;
  // dwcbxx_update.cpp
  bool FetchTypedUnit();
  bool Refresh(std::string& error);
  // dwcbxx_export.cpp
  bool Export(std::string& reason);

  nlohmann::json registrations_ = nlohmann::json::array();
  nlohmann::json exportCondition_ = nlohmann::json::object();
  std::unique_ptr<HdsbRowNames> names_;
};

}  // namespace velquor
