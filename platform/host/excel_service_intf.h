#pragma once
// The host's workbook service: a template copied by the view is opened, its first sheet filled cell
// by cell and saved; or a new workbook is made, given a sheet, filled and saved under a name. One
// workbook is open at a time. Conventions of the host's interfaces: operations in the order of their
// positions, texts UTF-8, out interfaces rtl::ComPtr<T>&, out texts std::string&. No call raises:
// failures answer false (or nil) and leave their reason for GetErrorText.

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IExcelCell : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7F73F969-6478-4777-8832-3E3940F0BF37}");

  // Kept as text, also when it starts with "=" or looks like a number; "" empties the cell.
  virtual void SetText(const std::string& text) = 0;      // 1
  virtual void GetText(std::string& text) = 0;            // 2
};

struct IExcelCells : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{64BFBD32-68B3-45B0-8395-98F20E65973D}");

  // Column and row counted from 0.
  virtual void GetCell(int32_t column, int32_t row, rtl::ComPtr<IExcelCell>& cell) = 0;  // 1
};

struct IExcelSheet : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4C943E61-5D69-4A1B-9A06-7ED2F44C421F}");

  virtual void GetCells(rtl::ComPtr<IExcelCells>& cells) = 0;             // 1
  // One past the last column holding a cell.
  virtual int32_t GetColumnCount() = 0;                                  // 2
  // Removes the columns first..last (from 0); the columns right of them move left.
  virtual void DeleteColumns(int32_t first, int32_t last) = 0;           // 3
};

struct IExcelWorkbook : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{83981EAB-770D-45D9-A6A2-ABA4281BC081}");

  // A new empty sheet at the end, named "Sheet" and its number.
  virtual void AddSheet(rtl::ComPtr<IExcelSheet>& sheet) = 0;                   // 1
  // nil when index (from 0) is out of range.
  virtual void GetSheet(int32_t index, rtl::ComPtr<IExcelSheet>& sheet) = 0;    // 2
  virtual int32_t GetSheetCount() = 0;                                          // 3
};

struct IExcelService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{580C2705-B3F5-4ACA-9D8E-9A870658781E}");

  // Also named Open and OpenFile by some callers. Closes what was open first; the file is taken by
  // its content (.xlsx or .xls).
  virtual bool OpenWorkbook(const std::string& file) = 0;                       // 1
  // The first sheet of the open workbook; nil when none is open or it has no sheet.
  virtual void GetActiveSheet(rtl::ComPtr<IExcelSheet>& sheet) = 0;             // 2
  // The open workbook; with none open, a new empty one (.xlsx) becomes the open one.
  virtual void GetWorkbook(rtl::ComPtr<IExcelWorkbook>& workbook) = 0;          // 3
  // Also named Save. An empty file name saves over the opened file.
  virtual bool SaveWorkbook(const std::string& file) = 0;                       // 4
  // Also named Close and Reset.
  virtual void CloseWorkbook() = 0;                                             // 5
  // Also named GetLastError.
  virtual void GetErrorText(std::string& text) = 0;                             // 6
};

}  // namespace host
