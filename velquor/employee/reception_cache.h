#pragma once
// The password-protected cache of a finished month's reception rows: "Data\<djxh>\zgjsqk_<yyyy-mm>.dat" in
// the sub-application's folder, a zip archive of the one entry "zgjsqkcx.dat" (the JSON text of the raw
// row array). The password is the plug-in's setting [ReceptionCache] Password. The archive is built in
// memory and replaces the file through a private temporary file; reading takes the entry into memory only.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The cache file of the month for the current company; "" when the company's serial number is no plain
// serial number (it could lead out of the Data folder).
std::string ReceptionCacheFile(const std::string& month);
// The cached raw rows; false with the reason (a kind, never the rows' data) when there is no readable cache.
bool ReadReceptionCache(const std::string& file, nlohmann::json& rows, std::string& error);
// Writes the rows, replacing the file; false with the reason.
bool WriteReceptionCache(const std::string& file, const nlohmann::json& rows, std::string& error);

}  // namespace velquor
