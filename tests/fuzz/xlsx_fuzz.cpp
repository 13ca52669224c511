// Bytes as a workbook the user imports (.xlsx, or .xls where the bytes say so): opened as the imports open
// it, every used cell of every sheet read as text. A damaged file ends in the open's error text.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "office/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("xlsx_fuzz." + std::to_string(getpid()) + ".xlsx")).string();
  // Registered after the path is made, so that it runs while the path still stands.
  static const bool removedAtExit = std::atexit([] { std::filesystem::remove(path); }) == 0;
  (void)removedAtExit;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::string error;
  auto book = office::OpenWorkbook(path, error);
  if (!book) return 0;
  for (int index = 0; index < book->SheetCount(); ++index) {
    office::Sheet& sheet = *book->GetSheet(index);
    const int lastRow = std::min(sheet.LastUsedRow(), 2000), columns = std::min(sheet.ColumnCount(), 64);
    for (int row = 0; row <= lastRow; ++row)
      for (int column = 0; column < columns; ++column) (void)sheet.CellText(column, row);
  }
  return 0;
}
