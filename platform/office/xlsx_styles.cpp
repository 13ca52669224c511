/*
 * Extends a spreadsheet's style part so that cells can take a new alignment, border or weight.
 * Load parses the part and notes for each cell format whether it shows numbers as dates; it must
 * succeed before the rest is used. FormatIndex clones an existing xf, points the clone at newly
 * appended fonts and borders, and returns its position, the number a cell refers to. Entries are
 * only ever appended, so indexes already held by cells keep their meaning.
 */
#include "office/xlsx_styles.h"

#include "office/xml_part.h"

namespace office {

namespace {

// Load insists on cellXfs, and FormatIndex falls back to xf 0, so one plain format has to exist.
// Spreadsheet programs reserve the first two fills, none and gray125.
constexpr const char* kMinimalStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(</styleSheet>)";

pugi::xml_node Nth(pugi::xml_node list, const char* name, int index) {
  int i = 0;
  for (auto child : list.children(name))
    if (i++ == index) return child;
  return {};
}

// Counts the real children instead of reading the count attribute, so a missing or wrong count is
// put right. With three fonts present it returns 3, the zero-based index of the copy, and sets
// count to 4.
int Append(pugi::xml_node list, pugi::xml_node item) {
  int count = 0;
  for (auto child : list.children(item.name())) (void)child, ++count;
  list.append_copy(item);
  list.attribute("count") ? list.attribute("count").set_value(count + 1)
                          : list.append_attribute("count").set_value(count + 1);
  return count;
}

const char* AlignName(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left: return "left";
    case HorizontalAlign::Center: return "center";
    case HorizontalAlign::Right: return "right";
    default: return nullptr;
  }
}

}  // namespace

bool XlsxStyles::Load(const std::string* xml) {
  changed_ = xml == nullptr;
  if (!ParseXmlPart(doc_, xml ? *xml : std::string(kMinimalStyles)) || !doc_.child("styleSheet").child("cellXfs"))
    return false;
  // Filled in document order, so a position here equals the cell format's index.
  dateKinds_.clear();
  for (auto xf : doc_.child("styleSheet").child("cellXfs").children("xf")) dateKinds_.push_back(KindOfFormat(xf));
  return true;
}

DateKind XlsxStyles::KindOfFormat(pugi::xml_node xf) const {
  const int id = xf.attribute("numFmtId").as_int();
  // A numFmt declared in the part wins; only without one is the id judged by itself.
  const auto own = doc_.child("styleSheet").child("numFmts").find_child_by_attribute(
      "numFmt", "numFmtId", std::to_string(id).c_str());
  return own ? DateKindOfFormatCode(own.attribute("formatCode").value()) : DateKindOfFormatId(id);
}

DateKind XlsxStyles::DateKindOf(int index) const {
  return index >= 0 && index < int(dateKinds_.size()) ? dateKinds_[index] : DateKind::kNone;
}

std::string XlsxStyles::Xml() const { return XmlPartText(doc_); }

int XlsxStyles::AddFont(int baseFont, bool bold) {
  auto fonts = doc_.child("styleSheet").child("fonts");
  // The clone is changed in a scratch document, leaving the font that other formats share as it
  // was.
  pugi::xml_document scratch;
  auto font = scratch.append_copy(Nth(fonts, "font", baseFont));
  if (!font) font = scratch.append_child("font");
  // Dropping the inherited b first lets bold=false clear the weight and keeps bold=true from
  // giving two.
  font.remove_child("b");
  if (bold) font.prepend_child("b");
  return Append(fonts, font);
}

int XlsxStyles::AddThinBorder() {
  if (thinBorder_ >= 0) return thinBorder_;
  pugi::xml_document scratch;
  auto border = scratch.append_child("border");
  for (const char* side : {"left", "right", "top", "bottom"}) {
    auto edge = border.append_child(side);
    edge.append_attribute("style").set_value("thin");
    edge.append_child("color").append_attribute("indexed").set_value(64);
  }
  border.append_child("diagonal");
  static constexpr const char* kOrder[] = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs"};
  auto borders = EnsureChildInOrder(doc_.child("styleSheet"), "borders", kOrder, 6);
  thinBorder_ = Append(borders, border);
  return thinBorder_;
}

int XlsxStyles::FormatIndex(int baseIndex, const CellFormat& format) {
  const auto key = std::make_tuple(baseIndex, int(format.align), format.thinBorder, format.bold);
  if (auto found = made_.find(key); found != made_.end()) return found->second;
  auto xfs = doc_.child("styleSheet").child("cellXfs");
  pugi::xml_document scratch;
  auto xf = scratch.append_copy(Nth(xfs, "xf", baseIndex));
  // An unknown base index falls back to the default format.
  if (!xf) xf = scratch.append_copy(Nth(xfs, "xf", 0));
  SetAttribute(xf, "fontId", std::to_string(AddFont(xf.attribute("fontId").as_int(), format.bold)).c_str());
  SetAttribute(xf, "applyFont", "1");
  if (format.thinBorder) {
    SetAttribute(xf, "borderId", std::to_string(AddThinBorder()).c_str());
    SetAttribute(xf, "applyBorder", "1");
  }
  // Alignment is replaced outright, so one without a name here clears that of the base, whereas a
  // base border survives when thinBorder is false.
  xf.remove_child("alignment");
  if (const char* align = AlignName(format.align)) {
    xf.prepend_child("alignment").append_attribute("horizontal").set_value(align);
    SetAttribute(xf, "applyAlignment", "1");
  }
  const int index = Append(xfs, xf);
  // Keeps DateKindOf in step with cellXfs: with five formats the new index is 5 and the vector
  // grows to six.
  if (index >= int(dateKinds_.size())) dateKinds_.resize(index + 1, DateKind::kNone);
  dateKinds_[index] = KindOfFormat(xfs.last_child());
  made_[key] = index;
  changed_ = true;
  return index;
}

}  // namespace office
