#pragma once
// Column widths sized to the texts a sheet holds, as a spreadsheet's fit to contents sizes them: the widest
// text of the column in GBK bytes (a Chinese character counts two, as it takes two character widths) and a
// margin, in character units. The texts are noted as they are written, so nothing is read back.

#include <string>
#include <vector>

namespace office {
class Sheet;
}  // namespace office

namespace velquor {

class ColumnFit {
public:
  explicit ColumnFit(int columns) : widest_(static_cast<size_t>(columns), 0) {}
  void Note(int column, const std::string& text);
  // Notes the texts a row of the sheet holds already, such as a template's header.
  void NoteRow(const office::Sheet& sheet, int row);
  // Sets the width of every column holding a text; an empty one keeps its width.
  void Apply(office::Sheet& sheet) const;

private:
  std::vector<int> widest_;  // GBK bytes of each column's widest text
};

}  // namespace velquor
