#pragma once
// A workbook opened from a file by its content (zip: .xlsx; compound file: .xls), or a new one.
// Open and Save never raise: they answer false and keep the reason in the error text.

#include <memory>
#include <string>

#include "office/sheet.h"

namespace office {

class Workbook {
public:
  virtual ~Workbook() = default;

  virtual int SheetCount() const = 0;
  // nullptr when index is out of range.
  virtual Sheet* GetSheet(int index) = 0;
  virtual Sheet* AddSheet(const std::string& name) = 0;
  virtual void DeleteSheet(int index) = 0;
  // Writes the workbook to path (temporary file, flushed, renamed over the target); false with the
  // reason in error when it cannot, and then an existing file at path is untouched.
  virtual bool SaveAs(const std::string& path, std::string& error) = 0;
};

// The workbook in the file; nullptr with the reason in error when it is no readable workbook.
std::unique_ptr<Workbook> OpenWorkbook(const std::string& path, std::string& error);
// A new workbook with no sheet, saved as .xlsx.
std::unique_ptr<Workbook> NewWorkbook();

}  // namespace office
