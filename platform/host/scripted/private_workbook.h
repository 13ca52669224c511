#pragma once
// A new workbook of the stand-ins that holds personal data: one sheet, created 0600 and exclusively.

#include <functional>
#include <string>

namespace office {
class Sheet;
}  // namespace office

namespace host {

// Fills the sheet of a new workbook and gives it the name file; never replaces a file that has the name
// (false with the reason "[file]已经存在，请选择其他文件名"), false with the reason for any other failure.
bool WritePrivateWorkbook(const std::string& file, const std::function<void(office::Sheet&)>& fill, std::string& error);

}  // namespace host
