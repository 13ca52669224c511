/*
 * Presents records as a flat tree with radio buttons. The choice lives in the nodes' check states,
 * not in a field: clicks and Fill set it through Mark, and MarkedRow finds it by walking the
 * nodes. A node's index is also its record's position in rows_, which ties the two together.
 */
#include "ostrane/company/company_radio_grid.h"

#include "common/tree_header_cell.h"
#include "grid/virtual_string_tree.h"
#include "rtl/update_scope.h"

namespace ostrane {

namespace {

constexpr int kChoiceColumnWidth = 50;

}  // namespace

CompanyColumn FieldColumn(const char* caption, std::string common::TKjywrEntity::*field, int width) {
  // The member pointer is captured by value, so the column can be used long after this call.
  return {caption, width, [field](const common::TKjywrEntity& record, size_t) { return record.*field; }};
}

TCompanyRadioGrid::TCompanyRadioGrid(grid::TVirtualStringTree& tree, std::vector<CompanyColumn> columns)
    : tree_(tree), columns_(std::move(columns)) {
  grid::TVTHeader& header = tree_.Header();
  header.ClearColumns();
  grid::TVirtualTreeColumn& choice = header.AddColumn();
  choice.SetText("选择");
  choice.SetWidth(kChoiceColumnWidth);
  for (const CompanyColumn& column : columns_) {
    grid::TVirtualTreeColumn& added = header.AddColumn();
    added.SetText(column.caption);
    added.SetWidth(column.width);
  }
  header.SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  tree_.OnHeaderDraw = &common::DrawTreeHeaderCell;
  tree_.OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                           std::string& text) {
    const size_t row = node->Index;
    // Column 0 holds the radio button and has no text, so tree column 1 reads columns_[0]. The row
    // check matters because Fill replaces rows_ before it clears the old nodes.
    if (column <= 0 || row >= rows_.size()) return;
    text = columns_[static_cast<size_t>(column - 1)].text(*rows_[row], row);
  };
  tree_.OnNodeClick = [this](vcl::TObject*, const grid::THitInfo& hit) {
    if (hit.HitNode != nullptr) Mark(hit.HitNode->Index);
  };
}

void TCompanyRadioGrid::Fill(std::vector<const common::TKjywrEntity*> rows) {
  rows_ = std::move(rows);
  rtl::UpdateScope update(tree_);
  tree_.Clear();
  for (size_t row = 0; row < rows_.size(); ++row) {
    grid::PVirtualNode node = tree_.AddChild(nullptr);
    tree_.SetCheckType(node, grid::ctRadioButton);
  }
  update.End();
  // An empty list leaves nothing marked, and MarkedRecord then gives null.
  if (!rows_.empty()) Mark(0);
}

void TCompanyRadioGrid::Mark(size_t row) {
  size_t index = 0;
  for (grid::PVirtualNode node = tree_.GetFirst(); node != nullptr; node = tree_.GetNextSibling(node), ++index) {
    // Checks the wanted node only; the tree clears its siblings because they are radio buttons. A
    // row past the end changes nothing.
    if (index == row) tree_.SetCheckState(node, grid::csCheckedNormal);
  }
}

int TCompanyRadioGrid::MarkedRow() const {
  int index = 0;
  for (grid::PVirtualNode node = tree_.GetFirst(); node != nullptr; node = tree_.GetNextSibling(node), ++index) {
    if (tree_.CheckState(node) == grid::csCheckedNormal) return index;
  }
  return -1;
}

const common::TKjywrEntity* TCompanyRadioGrid::MarkedRecord() const {
  const int row = MarkedRow();
  return row < 0 ? nullptr : rows_[static_cast<size_t>(row)];
}

void TCompanyRadioGrid::SetColumnVisible(size_t column, bool visible) {
  // Callers count their own columns from 0; the added 1 skips "选择".
  tree_.Header().Column(static_cast<int>(column) + 1).SetVisible(visible);
  tree_.Invalidate();
}

}  // namespace ostrane
