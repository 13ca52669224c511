#pragma once
// The two dictionaries of the company-account service in the regional-differences library Kelvane:
// "Carravel.dictBsrzt" (taxpayer statuses) and "Carravel.dictKzztdjlx" (levy-subject registration
// types), filled from the service's code tables when Kelvane first asks.

#include <string>

namespace carravel {

inline constexpr char kBsrztDictionary[] = "Carravel.dictBsrzt";
inline constexpr char kKzztdjlxDictionary[] = "Carravel.dictKzztdjlx";

// Registers both dictionaries in Carravel's group "服务配置, 基础服务, 数据字典"; nothing when Kelvane
// cannot be loaded (its loader has told the user).
void RegisterKjywrDictionaries();

// The name of the code in the dictionary of the qualified key; "" for an unknown code or dictionary.
std::string KelvaneDictionaryName(const std::string& key, const std::string& code);

}  // namespace carravel
