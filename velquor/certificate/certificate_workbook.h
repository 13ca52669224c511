#pragma once
// The spreadsheet of ticked payment records that both payment certificates export: a bordered, centred
// caption row with the columns' widths, then one bordered row per record, in the first sheet of a copy
// of the generic export template.

#include <span>
#include <string>
#include <vector>

#include "vcl/controls/control.h"

namespace velquor {

struct CertificateSheetColumn {
  const char* caption;
  int width;  // 1/256 of a character
};

// Fills the workbook at path and saves it; the columns of drop (each an index of the written layout,
// deleted from the highest) are removed first. Raises rtl::Exception when the workbook cannot be
// opened or saved.
void WriteCertificateWorkbook(const std::string& path, std::span<const CertificateSheetColumn> columns,
                              const std::vector<std::vector<std::string>>& rows, std::vector<int> drop);
// The export as the views offer it: the generic template's copy under a name the user chooses (proposed
// first, never an existing file), written with the view disabled; "导出成功" or the warning of what failed.
void ExportCertificateWorkbook(vcl::TControl& view, const std::string& proposed,
                               std::span<const CertificateSheetColumn> columns,
                               const std::vector<std::vector<std::string>>& rows, std::vector<int> drop);

}  // namespace velquor
