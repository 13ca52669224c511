/*
 * Opens a spreadsheet package, hands out its sheets, adds or deletes sheets and saves the result.
 * Load goes from the root relationships to the workbook part, then to its relationships, styles,
 * shared strings and sheets; sheets come last because they refer to the strings and styles. A
 * sheet is known to the workbook's list, the relationships, the content types and the package, so
 * AddSheet and DeleteSheet change all four together. Edits stay in the parsed documents until
 * SaveAs puts them back into the package and writes it out.
 */
#include "office/xlsx_workbook.h"

#include <cstring>

#include "office/xml_part.h"
#include "office/xml_text.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/file_write_error.h"

namespace office {

namespace {

constexpr const char* kWorksheetType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr const char* kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Relationship types are matched by their ending because the transitional and strict forms of the
// format use different prefixes before the same last word.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool LoadPart(const ZipPackage& package, const std::string& path, pugi::xml_document& doc) {
  const std::string* bytes = package.Find(path);
  return bytes && ParseXmlPart(doc, *bytes);
}

// Keeps the trailing slash, so "xl/workbook.xml" gives "xl/" and a file at the root gives an empty
// folder; a name can then be appended directly.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string FileOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The text of a shared or inline string: its text, or its runs' texts joined.
std::string StringItemText(pugi::xml_node item) {
  // Only direct t and r children are read, which keeps phonetic runs (rPh) out of the text.
  std::string text = item.child("t").text().get();
  for (auto run : item.children("r")) text += run.child("t").text().get();
  return DecodeCellText(text);
}

}  // namespace

bool XlsxWorkbook::Load(ZipPackage package, std::string& error) {
  package_ = std::move(package);
  pugi::xml_document rootRelations;
  // The usual place, kept when the root relationships are absent or name no main document.
  workbookPath_ = "xl/workbook.xml";
  if (LoadPart(package_, "_rels/.rels", rootRelations))
    for (auto rel : rootRelations.child("Relationships").children("Relationship"))
      if (EndsWith(rel.attribute("Type").value(), "/officeDocument")) {
        workbookPath_ = rel.attribute("Target").value();
        // Part names in the zip have no leading slash, but a target may: "/xl/workbook.xml" has to
        // become "xl/workbook.xml" for Find to match.
        if (!workbookPath_.empty() && workbookPath_[0] == '/') workbookPath_.erase(0, 1);
      }
  // The relationships of a part lie beside it in _rels: "xl/workbook.xml" leads to
  // "xl/_rels/workbook.xml.rels".
  relationsPath_ = FolderOf(workbookPath_) + "_rels/" + FileOf(workbookPath_) + ".rels";
  if (!LoadPart(package_, workbookPath_, workbook_) || !workbook_.child("workbook") ||
      !LoadPart(package_, "[Content_Types].xml", contentTypes_)) {
    error = "不是有效的工作簿文件";
    return false;
  }
  // Stops at the first step that fails, so error holds that step's reason.
  return LoadRelationships(error) && LoadSharedStrings(error) && LoadSheets(error);
}

bool XlsxWorkbook::LoadRelationships(std::string& error) {
  if (!LoadPart(package_, relationsPath_, relations_) || !relations_.child("Relationships")) {
    error = "不是有效的工作簿文件";
    return false;
  }
  const std::string stylesTarget = TargetOf("/styles");
  stylesPath_ = stylesTarget.empty() ? "" : PartPath(stylesTarget);
  // A missing styles relationship and one that names an absent part both pass nullptr, for which
  // the minimal styles are built.
  if (!styles_.Load(stylesPath_.empty() ? nullptr : package_.Find(stylesPath_))) {
    error = "工作簿样式格式错误";
    return false;
  }
  return true;
}

bool XlsxWorkbook::LoadSharedStrings(std::string& error) {
  const std::string target = TargetOf("/sharedStrings");
  // A workbook without a shared string table is valid; the table just stays empty.
  if (target.empty()) return true;
  pugi::xml_document doc;
  if (!LoadPart(package_, PartPath(target), doc)) {
    error = "工作簿字符串表格式错误";
    return false;
  }
  // Cells refer to a string by its position, so an si with no text must be pushed too, or later
  // indexes would shift.
  for (auto item : doc.child("sst").children("si")) sharedStrings_.push_back(StringItemText(item));
  return true;
}

bool XlsxWorkbook::LoadSheets(std::string& error) {
  // One entry whose part is absent or does not load as a worksheet fails the whole load.
  for (auto entry : workbook_.child("workbook").child("sheets").children("sheet")) {
    const std::string id = entry.attribute("r:id").value();
    auto rel = relations_.child("Relationships").find_child_by_attribute("Relationship", "Id", id.c_str());
    const std::string path = rel ? PartPath(rel.attribute("Target").value()) : "";
    const std::string* xml = package_.Find(path);
    if (!xml) {
      error = "工作簿缺少工作表";
      return false;
    }
    // The sheet keeps references to sharedStrings_ and styles_, so it must not outlive this
    // workbook. sheets_ is declared after both and is therefore destroyed before them.
    auto sheet = std::make_unique<XlsxSheet>(entry.attribute("name").value(), sharedStrings_, styles_);
    if (!sheet->Load(*xml, error)) return false;
    sheets_.push_back({path, id, std::move(sheet)});
  }
  return true;
}

std::string XlsxWorkbook::TargetOf(const char* typeSuffix) const {
  for (auto rel : relations_.child("Relationships").children("Relationship"))
    if (EndsWith(rel.attribute("Type").value(), typeSuffix)) return rel.attribute("Target").value();
  return "";
}

// Targets are relative to the workbook's folder unless they start with a slash:
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/styles.xml" becomes
// "xl/styles.xml".
std::string XlsxWorkbook::PartPath(const std::string& target) const {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return FolderOf(workbookPath_) + target;
}

// Takes the lowest free number, so gaps are filled: with rId1 and rId3 in use the result is rId2.
std::string XlsxWorkbook::NewRelationId() const {
  auto relations = relations_.child("Relationships");
  for (int n = 1;; ++n) {
    const std::string id = "rId" + std::to_string(n);
    if (!relations.find_child_by_attribute("Relationship", "Id", id.c_str())) return id;
  }
}

// The workbook keeps ownership. The pointer survives later AddSheet calls, since the vector moves
// only the unique_ptr, but not the deletion of that sheet.
Sheet* XlsxWorkbook::GetSheet(int index) {
  return index >= 0 && index < SheetCount() ? sheets_[index].sheet.get() : nullptr;
}

Sheet* XlsxWorkbook::AddSheet(const std::string& name) {
  std::string path;
  // The empty path forces the first pass; then numbers are tried until one is free in the package,
  // sheet3.xml when sheet1.xml and sheet2.xml exist.
  for (int n = 1; path.empty() || package_.Has(path); ++n) path = FolderOf(workbookPath_) + "worksheets/sheet" + std::to_string(n) + ".xml";
  const std::string id = NewRelationId();
  auto rel = relations_.child("Relationships").append_child("Relationship");
  rel.append_attribute("Id").set_value(id.c_str());
  rel.append_attribute("Type").set_value(kWorksheetType);
  // Cuts the folder off again, because PartPath puts it back in front of a relative target.
  rel.append_attribute("Target").set_value(path.substr(FolderOf(workbookPath_).size()).c_str());
  auto type = contentTypes_.child("Types").append_child("Override");
  // Content types name parts by absolute path, hence the slash that package names lack.
  type.append_attribute("PartName").set_value(("/" + path).c_str());
  type.append_attribute("ContentType").set_value(kWorksheetContentType);

  auto root = workbook_.child("workbook");
  // pugixml does not handle namespaces itself, so the r prefix used below must be declared by
  // hand.
  if (!root.attribute("xmlns:r")) root.append_attribute("xmlns:r").set_value(kRelationshipNamespace);
  auto list = root.child("sheets") ? root.child("sheets") : root.append_child("sheets");
  // sheetId is a number of its own, separate from the relationship id, and must be unique in the
  // list: after 1 and 4 comes 5.
  int sheetId = 0;
  for (auto entry : list.children("sheet")) sheetId = std::max(sheetId, entry.attribute("sheetId").as_int());
  auto entry = list.append_child("sheet");
  entry.append_attribute("name").set_value(name.c_str());
  entry.append_attribute("sheetId").set_value(sheetId + 1);
  entry.append_attribute("r:id").set_value(id.c_str());

  auto sheet = std::make_unique<XlsxSheet>(name, sharedStrings_, styles_);
  std::string error;
  sheet->Load(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)", error);
  // Reserves the name, so that the next AddSheet finds it taken; StoreParts replaces the empty
  // content with the sheet's XML.
  package_.Put(path, "");
  sheets_.push_back({path, id, std::move(sheet)});
  return sheets_.back().sheet.get();
}

void XlsxWorkbook::DeleteSheet(int index) {
  // Throws for a bad index, where GetSheet returns nullptr.
  if (index < 0 || index >= SheetCount()) throw rtl::Exception("工作表不存在");
  // A reference into sheets_, so the erase has to wait until the path and id have been used.
  const SheetPart& part = sheets_[index];
  auto list = workbook_.child("workbook").child("sheets");
  list.remove_child(list.find_child_by_attribute("sheet", "r:id", part.relationId.c_str()));
  auto relations = relations_.child("Relationships");
  relations.remove_child(relations.find_child_by_attribute("Relationship", "Id", part.relationId.c_str()));
  auto types = contentTypes_.child("Types");
  types.remove_child(types.find_child_by_attribute("Override", "PartName", ("/" + part.path).c_str()));
  package_.Remove(part.path);
  sheets_.erase(sheets_.begin() + index);
  // The tab shown first must still exist.
  for (auto view : workbook_.child("workbook").child("bookViews").children("workbookView"))
    if (view.attribute("activeTab").as_int() >= SheetCount()) view.remove_attribute("activeTab");
}

void XlsxWorkbook::StoreParts() {
  // Put replaces a part of the same name, so saving repeatedly stores the current state each time.
  for (const auto& part : sheets_) package_.Put(part.path, part.sheet->Xml());
  package_.Put(workbookPath_, XmlPartText(workbook_));
  package_.Put(relationsPath_, XmlPartText(relations_));
  package_.Put("[Content_Types].xml", XmlPartText(contentTypes_));
  // Styles that were loaded and never added to keep the bytes they were read with.
  if (styles_.Changed() && !stylesPath_.empty()) package_.Put(stylesPath_, styles_.Xml());
}

bool XlsxWorkbook::SaveAs(const std::string& path, std::string& error) {
  // The format requires at least one sheet, and DeleteSheet lets the last one go, so the check is
  // made here.
  if (sheets_.empty()) {
    error = "工作簿没有工作表";
    return false;
  }
  try {
    StoreParts();
    std::string bytes;
    // The zip is built wholly in memory first, so a failure here leaves a file already at path
    // untouched.
    if (!package_.Write(bytes, error)) return false;
    rtl::WriteFileAtomically(path, bytes, rtl::kPrivateFileMode);
    return true;
  } catch (const rtl::EFileWriteError& e) {
    error = rtl::FileWriteErrorText(path, e.ErrorNumber());  // the clerk's words, not the system's
    return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace office
