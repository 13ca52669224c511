#pragma once
// What the declaration views' workbook exports share: the generic export template of the sub-application
// and the save dialog that chooses the target.

#include <functional>
#include <string>

namespace velquor {

// A workbook column width counts 256 units a character.
inline constexpr double kSheetUnitsPerCharacter = 256;

// "Templates\Export\通用导出模板.xlsx" in the sub-application's folder.
std::string GenericExportTemplate();
// The chosen path of a save dialog offering "*EXT|*EXT", its extension made ext (another one, or another
// case, is replaced); "" when the dialog was cancelled.
std::string ChooseExportTarget(const std::string& proposed, const std::string& ext);
inline std::string ChooseXlsxTarget(const std::string& proposed) { return ChooseExportTarget(proposed, ".xlsx"); }

// How a view tells a failed copy: the plain "导出失败。", or "导出失败：" with why the target could not be written.
enum class CopyFailureText { kPlain, kWithReason };

// Copies the template to a new file: false after the warning "\"target\"已经存在。" when the target exists
// (it is never replaced). A failed copy is told as `told` says; with the reason, "导出失败：无法写入文件
// \"target\"（reason）。" when the target cannot be written, "导出失败。" when the template cannot be read.
bool CopyTemplateToNew(const std::string& source, const std::string& target,
                       CopyFailureText told = CopyFailureText::kWithReason);
// Runs the writer under the wait hint, then tells the success text or the writer's error text.
void WriteExport(const char* hint, const char* success, const std::function<bool(std::string& error)>& write);

}  // namespace velquor
