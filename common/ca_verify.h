#pragma once
// The regional CA check: the area's CA driver library,
// <application folder>AppComs\Difference\<area>\sbCA_<area>.dll, asked through its export sbCAVerify.

#include <string>

namespace common {

// The driver's path; "" for an area code that is not 2 or 4 digits (it names no folder).
std::string RegionalCADriverPath(const std::string& appFolder, const std::string& area);

// True when the driver lets the taxpayer pass with the password; otherwise message says why:
// "当前地区不支持CA。" (no driver), "加载DLL失败。" (not loadable, or without sbCAVerify), or the driver's
// own text (read to its first zero within 1024 bytes).
bool VerifyByRegionalCA(const std::string& appFolder, const std::string& area, const std::string& nsrsbh,
                        const std::string& djxh, const std::string& password, std::string& message);

}  // namespace common
