#include "office/xls_workbook.h"

#include <freexl.h>

#include <filesystem>
#include <vector>

#include "office/biff_writer.h"
#include "office/compound_file.h"
#include "office/grid_sheet.h"
#include "office/number_text.h"
#include "office/zip_package.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"

namespace office {

namespace {

class XlsWorkbook : public Workbook {
public:
  int SheetCount() const override { return int(sheets_.size()); }
  Sheet* GetSheet(int index) override { return index >= 0 && index < SheetCount() ? sheets_[index].get() : nullptr; }
  Sheet* AddSheet(const std::string& name) override {
    sheets_.push_back(std::make_unique<GridSheet>(name));
    return sheets_.back().get();
  }
  void DeleteSheet(int index) override {
    if (!GetSheet(index)) throw rtl::Exception("工作表不存在");
    sheets_.erase(sheets_.begin() + index);
  }
  bool SaveAs(const std::string& path, std::string& error) override {
    if (sheets_.empty()) {
      error = "工作簿没有工作表";
      return false;
    }
    try {
      std::vector<const GridSheet*> sheets;
      for (const auto& sheet : sheets_) sheets.push_back(sheet.get());
      rtl::WriteFileAtomically(path, CompoundFileWithStream("Workbook", BiffWorkbookStream(sheets)),
                               rtl::kPrivateFileMode);
      return true;
    } catch (const rtl::EFileError&) {
      error = "无法写入文件：" + path;  // the clerk's words, not the system's
      return false;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

private:
  std::vector<std::unique_ptr<GridSheet>> sheets_;
};

struct FreexlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};

void ReadCell(const void* handle, unsigned row, unsigned short column, GridSheet& sheet) {
  FreeXL_CellValue value;
  if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return;
  switch (value.type) {
    case FREEXL_CELL_INT: sheet.SetCellNumber(column, int(row), value.value.int_value); break;
    case FREEXL_CELL_DOUBLE: sheet.SetCellNumber(column, int(row), value.value.double_value); break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      if (value.value.text_value) sheet.SetCellText(column, int(row), value.value.text_value);
      break;
    default: break;
  }
}

bool ReadSheets(const void* handle, XlsWorkbook& workbook, std::string& error) {
  unsigned sheets = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
    error = "不是有效的工作簿文件";
    return false;
  }
  uint64_t cells = 0;
  for (unsigned short index = 0; index < sheets; ++index) {
    const char* name = nullptr;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
      error = "不是有效的工作簿文件";
      return false;
    }
    cells += uint64_t(rows) * columns;
    // Each cell read may hold a text; the grid a sheet claims is capped like an unpacked package.
    if (cells > kMaxUnpackedBytes / 16) {
      error = "工作簿解压后过大";
      return false;
    }
    Sheet* sheet = workbook.AddSheet(name ? name : "");
    for (unsigned row = 0; row < rows; ++row)
      for (unsigned short column = 0; column < columns; ++column) ReadCell(handle, row, column, static_cast<GridSheet&>(*sheet));
  }
  return true;
}

}  // namespace

std::unique_ptr<Workbook> NewXlsWorkbook() { return std::make_unique<XlsWorkbook>(); }

std::unique_ptr<Workbook> OpenXls(const std::string& path, std::string& error) {
  std::error_code failed;
  if (std::filesystem::file_size(path, failed) > kMaxUnpackedBytes || failed) {
    error = failed ? "文件不存在或无法读取" : "工作簿解压后过大";
    return nullptr;
  }
  const void* raw = nullptr;
  const int opened = freexl_open(path.c_str(), &raw);
  std::unique_ptr<const void, FreexlCloser> handle(raw);
  if (opened != FREEXL_OK) {
    error = "不是有效的工作簿文件";
    return nullptr;
  }
  unsigned password = 0;
  if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
    error = "工作簿已加密";
    return nullptr;
  }
  auto workbook = std::make_unique<XlsWorkbook>();
  if (!ReadSheets(raw, *workbook, error)) return nullptr;
  return workbook;
}

}  // namespace office
