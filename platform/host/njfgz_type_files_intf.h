#pragma once
// The files of the by-type wage kinds (new hires, annual, adjustment): the import of wages, the insured
// persons' list and the export of by-type persons into a copy of the by-type template. A by-type
// service answers QueryInterface for it. Files are copies made by the caller; the service only fills
// them.

#include <cstdint>
#include <string>

#include "host/njfgz_type_rows_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

// Asked by an import that finds wages outside their limits; true lets the import go on.
using WageImportConfirm = bool (*)(void* data);

struct Injfgz_xzFilesIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B37E0D6A-5C21-4F8B-9E04-71A2D6C3F518}");

  // The template the by-type rows are exported into.
  virtual void GetTypeTemplatePath(std::string& file) = 0;
  // Writes the persons' insured entries into the file.
  virtual bool ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView* progress) = 0;
  // Writes the unit's insured persons into the file.
  virtual bool ExportInsuredPersons(const std::string& file, IProgressView* progress) = 0;
  // 0: nothing read, -1: failed (GetLastError), else the number of lines read. confirm (may be null)
  // decides whether lines outside the wage limits are taken.
  virtual int32_t ImportTypeWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                     int32_t& imported, IProgressView* progress, WageImportConfirm confirm,
                                     void* data) = 0;
};

}  // namespace host
