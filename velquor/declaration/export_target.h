#pragma once
// What the declaration views' workbook exports share: the generic export template of the sub-application
// and the save dialog that chooses the target.

#include <string>

namespace velquor {

// "Templates\Export\通用导出模板.xlsx" in the sub-application's folder.
std::string GenericExportTemplate();
// The chosen path, its extension made ".xlsx" (another one, or another case, is replaced); "" when the
// dialog was cancelled.
std::string ChooseXlsxTarget(const std::string& proposed);

}  // namespace velquor
