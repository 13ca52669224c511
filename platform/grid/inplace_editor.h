#pragma once
// The grid's in-place editor: a headless editing state for one cell. It holds the text being edited and
// the kind's rules for typing (numbers, money, dates, picks from a list), so that tests and the test
// driver can type into it as a person would. The grid shows it over a cell and takes its text back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/grid_types.h"

namespace grid {

class TInplaceEditor {
public:
  TEditorType Kind() const { return kind_; }
  bool Visible() const { return visible_; }
  int Col() const { return col_; }
  int Row() const { return row_; }

  const std::string& Text() const { return text_; }
  // Sets the text as it is (a picked date, a program's value), without the typing rules.
  void SetText(const std::string& text);
  // Types characters at the end of the text; each character the kind refuses is dropped, and '\b'
  // removes the last character. Answers whether every character was taken.
  bool Type(std::string_view characters);
  bool ReadOnly() const { return kind_ == edReadOnly; }

  // The lines of a combo kind and the codes that go with them (may be shorter than the lines).
  std::vector<std::string>& Items() { return items_; }
  const std::vector<std::string>& Items() const { return items_; }
  std::vector<std::string>& RelatedItems() { return relatedItems_; }
  const std::vector<std::string>& RelatedItems() const { return relatedItems_; }
  int ItemIndex() const;
  // Picks a line (its text becomes the editor's text); -1 empties it. rtl::EOutOfRange outside the lines.
  void SetItemIndex(int index);
  // The code of the picked line, or "" when none is picked or it has no code.
  std::string RelatedItem() const;

  // Called with the new text after every change.
  std::function<void(const std::string&)> OnChange;

private:
  friend class TAdvStringGrid;
  void Open(TEditorType kind, int col, int row, const std::string& text);
  void Close();
  bool Accepts(char32_t ch) const;
  bool AcceptsNumberChar(char32_t ch, bool decimals, bool separators) const;
  void Changed();

  TEditorType kind_ = edNormal;
  bool visible_ = false;
  int col_ = -1;
  int row_ = -1;
  std::string text_;
  std::vector<std::string> items_;
  std::vector<std::string> relatedItems_;
};

}  // namespace grid
