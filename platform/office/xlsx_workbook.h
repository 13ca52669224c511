#pragma once
// An .xlsx held as its zip package: the workbook, its relationships, shared strings, styles and
// sheets are parsed; every other part is written back as it was read.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "office/workbook.h"
#include "office/xlsx_sheet.h"
#include "office/xlsx_styles.h"
#include "office/zip_package.h"

namespace office {

class XlsxWorkbook : public Workbook {
public:
  bool Load(ZipPackage package, std::string& error);

  int SheetCount() const override { return int(sheets_.size()); }
  Sheet* GetSheet(int index) override;
  Sheet* AddSheet(const std::string& name) override;
  void DeleteSheet(int index) override;
  bool SaveAs(const std::string& path, std::string& error) override;

private:
  struct SheetPart {
    std::string path;
    std::string relationId;
    std::unique_ptr<XlsxSheet> sheet;
  };

  bool LoadRelationships(std::string& error);
  bool LoadSharedStrings(std::string& error);
  bool LoadSheets(std::string& error);
  std::string TargetOf(const char* typeSuffix) const;
  std::string PartPath(const std::string& target) const;
  std::string NewRelationId() const;
  void StoreParts();

  ZipPackage package_;
  std::string workbookPath_, relationsPath_;
  pugi::xml_document workbook_, relations_, contentTypes_;
  std::vector<std::string> sharedStrings_;
  XlsxStyles styles_;
  std::string stylesPath_;
  std::vector<SheetPart> sheets_;
};

}  // namespace office
