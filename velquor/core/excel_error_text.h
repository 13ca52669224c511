#pragma once
// The last error text of the host's workbook service.

#include <string>

#include "host/excel_service_intf.h"

namespace velquor {

inline std::string ExcelErrorText(host::IExcelService& excel) {
  std::string text;
  excel.GetErrorText(text);
  return text;
}

}  // namespace velquor
