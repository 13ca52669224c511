#include "office/xls_workbook.h"

namespace office {

std::unique_ptr<Workbook> OpenXls(const std::string&, std::string& error) {
  error = "不支持的工作簿格式";
  return nullptr;
}

}  // namespace office
