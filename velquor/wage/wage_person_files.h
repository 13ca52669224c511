#pragma once
// The files of the by-person wage views, over the kind's service: the import of wages, the import
// template, the insured persons' list and the exports of staged rows. Names are proposed with the
// current time; an existing file is refused with its message, never overwritten, also when it appears
// between the choice and the copy.

#include <cstdint>
#include <functional>
#include <string>

#include "host/njfgz_intf.h"

namespace velquor {

// Reads the picked workbook: 0 nothing to report, -1 failed (the service's last error), else done.
using WageFileImport =
    std::function<int32_t(const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported)>;
// The workbook the user picks, read by import, and the outcome's message; reload runs after a read.
void RunWageImport(host::InjfgzIntf& wages, const WageFileImport& import, const std::function<void()>& reload);
// The wages of a workbook the user picks; reload runs after an import that staged rows.
void ImportPersonWages(host::Injfgz_ryIntf& wages, const std::function<void()>& reload);
void DownloadPersonWageTemplate(host::InjfgzIntf& wages);
// A new file the user picks (proposed "参保职工列表<time>.xlsx"), a copy of templateFile, filled by write;
// "导出成功。" or "导出失败：" with the service's error unless quiet. An existing name is refused (with
// "导出失败：" before the text when refusalPrefixed).
struct WageFileExport {
  std::string templateFile;
  bool refusalPrefixed = false;
  bool quiet = false;
};
void ExportIntoTemplateCopy(host::InjfgzIntf& wages, const WageFileExport& how,
                            const std::function<bool(const std::string& file)>& write);
void ExportInsuredWagePersons(host::Injfgz_ryIntf& wages);
// The rows into a new workbook; quiet: no message after the export (the error-record dialog's).
void ExportPersonWageRows(host::Injfgz_ryIntf& wages, host::Injfgz_ryItems& rows, bool quiet);

}  // namespace velquor
