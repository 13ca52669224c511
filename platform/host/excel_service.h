#pragma once
// The workbook service over platform/office.

#include <memory>
#include <string>

#include "host/excel_service_intf.h"
#include "rtl/interfaced_object.h"

namespace office {
class Workbook;
}

namespace host {

// What the service's objects share: the open workbook and the reason of the last failure, which a
// failing cell write leaves too.
struct ExcelState {
  std::shared_ptr<office::Workbook> workbook;
  std::string path;
  std::string error;
};

class ExcelService : public rtl::InterfacedObject<IExcelService> {
public:
  ExcelService() : state_(std::make_shared<ExcelState>()) {}

  bool OpenWorkbook(const std::string& file) override;
  void GetActiveSheet(rtl::ComPtr<IExcelSheet>& sheet) override;
  void GetWorkbook(rtl::ComPtr<IExcelWorkbook>& workbook) override;
  bool SaveWorkbook(const std::string& file) override;
  void CloseWorkbook() override;
  void GetErrorText(std::string& text) override;

private:
  std::shared_ptr<ExcelState> state_;
};

}  // namespace host
