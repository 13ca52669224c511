#pragma once
// Copying an export template of the plug-in's Templates folder to a file the user picks.

#include <string>

namespace velquor {

// The folder of the plug-in's own file, ending in a separator.
std::string GetModuleDir();
// Template := GetModuleDir + "Templates\" + templateName. A missing template warns "模板文件不存在。";
// a cancelled dialog says nothing; a chosen name with another extension takes the template's; an existing
// file is never overwritten ("\"name\"已经存在。"); a failed copy warns "复制文件失败。". True with the
// copy's path in savedPath.
bool SaveTemplateAs(const std::string& defaultFileName, const std::string& templateName, std::string& savedPath);

}  // namespace velquor
