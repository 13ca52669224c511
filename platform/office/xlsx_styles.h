#pragma once
// The cell formats of an .xlsx (styles.xml): a format asked for is added once, built on the cell's
// present format so that its number format and fill stay.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "office/sheet.h"
#include "office/shown_value.h"

namespace office {

class XlsxStyles {
public:
  bool Load(const std::string* xml);  // nullptr: the package has none, a minimal one is made
  // The index of the cell format: baseIndex with the alignment, border and weight of format.
  int FormatIndex(int baseIndex, const CellFormat& format);
  // What the number format of the cell format at index makes of a number; kNone for an unknown index.
  DateKind DateKindOf(int index) const;
  bool Changed() const { return changed_; }
  std::string Xml() const;

private:
  int AddFont(int baseFont, bool bold);
  int AddThinBorder();
  DateKind KindOfFormat(pugi::xml_node xf) const;

  pugi::xml_document doc_;
  std::map<std::tuple<int, int, bool, bool>, int> made_;
  int thinBorder_ = -1;
  bool changed_ = false;
  std::vector<DateKind> dateKinds_;  // by cell format
};

}  // namespace office
