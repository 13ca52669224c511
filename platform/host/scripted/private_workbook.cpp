/*
 * Saves a one-sheet workbook at a building path and publishes it under the requested name only
 * after the save succeeded. A failed save, a taken name or a thrown std::exception gives false
 * with the reason in error.
 */
#include "host/scripted/private_workbook.h"

#include <exception>
#include <memory>

#include "office/workbook.h"
#include "rtl/private_file_builder.h"

namespace host {

bool WritePrivateWorkbook(const std::string& file, const std::function<void(office::Sheet&)>& fill, std::string& error) {
  try {
    rtl::PrivateFileBuilder builder(file);
    std::unique_ptr<office::Workbook> book = office::NewWorkbook();
    fill(*book->AddSheet("Sheet1"));
    if (!book->SaveAs(builder.BuildingPath(), error)) return false;
    if (builder.Publish()) return true;
    error = "[" + file + "]已经存在，请选择其他文件名";
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  return false;
}

}  // namespace host
