#pragma once
// TFrameDataGridView: the business views' list control. The embedding form designs the columns as the
// header columns of the hidden tree vtGldjList (caption, field key as hint, width, kind as tag); the
// frame turns them into column definitions and shows rows in a grid of the house look, with check
// boxes, link words, serial numbers, a key and a data pointer per row, vertical merging of rows with
// equal keys, the user's column widths kept per layout name and the host's wait hint while loading:
//   LoadColumnDefs, InitGrid once; per load ClearData, beginUpdate, AppendData per row, endUpdate (in a
//   finally, so the update ends and the hint hides).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/grid_col_merge.h"
#include "common/grid_columns.h"
#include "common/wait_hint.h"
#include "forms/FrameDataGridView_members.h"
#include "grid/grid_types.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TBrush;
class TFont;
}  // namespace vcl

namespace velquor {

enum TZbFieldType : uint8_t {
  TFTText = 0,
  TFTCheck = 1,
  TFTRadioBtn = 2,
  TFTNumber = 3,
  TFTButton = 4,
  TFTSerial = 5,
  TFTCenterText = 6,
};

struct TFiledDefine {
  std::string Caption;
  std::string FieldName;
  int32_t Width = 0;
  TZbFieldType FieldType = TFTText;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre
};

using TOnGridButtonClick =
    std::function<void(grid::TAdvStringGrid* AGrid, const std::string& sBtnCaption, int ARow, int ACol)>;
using TZbGridHintEvent = std::function<void(vcl::TObject* Sender, const std::string& sCaption,
                                            const std::string& sFileName, TZbFieldType AFileType, int ARow, int ACol,
                                            std::string& hintstr)>;
using TZbGridOnGetCellColor = std::function<void(vcl::TObject* Sender, const std::string& sCaption,
                                                 const std::string& sFileName, TZbFieldType AFileType, int ARow,
                                                 int ACol, grid::TGridDrawState AState, vcl::TBrush& ABrush,
                                                 vcl::TFont& AFont)>;

class TFrameDataGridView : public vcl::TFrame, public vcl::TLayoutBindings, public forms::FrameDataGridViewMembers {
public:
  explicit TFrameDataGridView(vcl::TComponent* owner);
  ~TFrameDataGridView() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override;

  bool LoadColumnDefs(bool UseColumnAlignment);
  int AddFieldDef(const std::string& caption, const std::string& fieldName, int width, TZbFieldType kind);
  static uint8_t DefaultAlignment(TZbFieldType kind);
  void InitGrid(const std::string& layoutName);
  void ClearData(int serialBase);
  void beginUpdate(const std::vector<std::string>& fields, int expectedRows);
  void beginUpdate(const std::vector<std::string>& fields, int expectedRows, const std::vector<std::string>& keyFields,
                   const std::vector<std::string>& mergedFields);
  void AppendData(const std::vector<std::string>& values, const std::string& rowKey, void* rowData);
  void endUpdate();
  const TFiledDefine& getFieldDef(int index) const;
  int IndexOfField(const std::string& fieldName) const;
  bool HasMerge() const { return !keyColumns_.empty(); }
  int GetDataRowCount() const;
  bool IsRowChecked(int row) const;
  int GetCheckedCount() const;
  void* GetRowData(int row) const;
  std::string GetRowKey(int row) const;
  // The word of a link cell under the last mouse point; "" when none.
  std::string GetLinkAt(int row, int col) const;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  int FieldCount() const { return static_cast<int>(defs_.size()); }

  int CheckedCount = 0;
  TOnGridButtonClick OnGridButtonClick;
  std::function<void(vcl::TObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxChange;
  TZbGridHintEvent OnGridHintEvent;
  TZbGridOnGetCellColor OnGetCellColor;

private:
  void HookGridEvents();
  void SetUpEditor();
  std::vector<int> ColumnsOf(const std::vector<std::string>& names, const char* failure) const;
  std::vector<common::TGridTitle> Titles() const;
  void CheckBoxChanged(int col, int row, bool state);

  std::vector<TFiledDefine> defs_;
  std::string layoutName_;
  int mouseX_ = -1;
  int mouseY_ = -1;
  int firstCheckColumn_ = -1;
  common::TColMerge merge_{common::TColMerge::TPassClears::WholeRows, "TGridColMerge"};
  int serial_ = 0;
  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<int> dataColumns_;
  std::vector<int> keyColumns_;
  std::vector<int> mergedColumns_;
  int rowCounter_ = 0;
  std::vector<std::string> rowKeys_;
  std::vector<void*> rowData_;
  // Shown by beginUpdate, hidden by endUpdate or at the latest with the frame.
  common::TWaitHint loadingHint_{common::TWaitHint::NotShownYet{}};
};

// The words joined with the ideographic space (U+3000); "" for none.
std::string JoinLinkWords(const std::vector<std::string>& words);
// The non-empty words between ideographic spaces.
std::vector<std::string> SplitLinkWords(const std::string& text);

}  // namespace velquor
