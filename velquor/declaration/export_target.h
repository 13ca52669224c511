#pragma once
// What the declaration views' workbook exports share: the generic export template of the sub-application
// and the save dialog that chooses the target.

#include <string>

namespace velquor {

// "Templates\Export\通用导出模板.xlsx" in the sub-application's folder.
std::string GenericExportTemplate();
// The chosen path of a save dialog offering "*EXT|*EXT", its extension made ext (another one, or another
// case, is replaced); "" when the dialog was cancelled.
std::string ChooseExportTarget(const std::string& proposed, const std::string& ext);
inline std::string ChooseXlsxTarget(const std::string& proposed) { return ChooseExportTarget(proposed, ".xlsx"); }

}  // namespace velquor
