#pragma once
// The withholding client's companies (TDKDJManager): its database configuration decrypted, its database
// opened through its database manager Quenlor, the registered withholding agents read, filtered by area
// and by recent declarations.

#include <string>

#include <nlohmann/json.hpp>

namespace carravel {

// Options: "dkdjPath" (the client's folder, or an object whose "path" is it), "areaCode",
// "filterAreaCode" (Boolean), "monthCount" (text). The result holds "companyList"; it is {} when the
// database cannot be opened. Every failure is logged; nothing raises.
nlohmann::json GetDKDJCompanyList(const nlohmann::json& options);

// The key of the client's stored configuration: the stored text [Withholding] ConfigKey of
// "carravel.ini" beside the plug-in, decoded by the host's base functions.
std::string DKDJConfigKey();

}  // namespace carravel
