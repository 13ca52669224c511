#pragma once
// TFrmZyshxSbJlMx ("申报明细"): the detail rows of one platform-enterprise occupational-injury
// declaration record, with the printable declaration form for a declared record. Opened only through
// ShowZyshxSbJlMx.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmZyshxSbJlMx_members.h"
#include "report/report.h"
#include "vcl/data/client_data_set.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kZyshxTemplate[] = "Templates\\print\\职业伤害险缴费申报表.fr3";

class TFrmZyshxSbJlMx : public dialogs::Tfrm_CustomedDlg, public forms::FrmZyshxSbJlMxMembers {
public:
  explicit TFrmZyshxSbJlMx(vcl::TComponent* owner);
  ~TFrmZyshxSbJlMx() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The print data, rebuilt at every print, and the report that reads it.
  vcl::TClientDataSet dsZyshxSbJlMx;
  report::TfrxReport frxrprtZyshxSbjlMx;

  void SetInput(nlohmann::json record, nlohmann::json details);
  grid::TAdvStringGrid& Grid() { return *grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnPrintClick(vcl::TObject* sender);
  void frxrprtZyshxSbjlMxBeforePrint(report::TfrxComponent& sender);

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void FillGrid();
  void WriteRow(int row, const nlohmann::json& detail);
  void Print();
  // The single-value texts of the form by component name.
  std::map<std::string, std::string> FormTexts() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  std::unique_ptr<report::TfrxDBDataset> reportData_;
  nlohmann::json record_ = nlohmann::json::object();
  nlohmann::json details_ = nlohmann::json::array();
  std::map<std::string, std::string> formTexts_;
};

// Shows the record's detail rows (a JSON array; anything else shows none) modally.
void ShowZyshxSbJlMx(const nlohmann::json& record, const nlohmann::json& details);

}  // namespace velquor
