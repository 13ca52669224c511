#pragma once
// The wage-check process's result file: "JfgzCheck\<djxh>.dat" under the sub-application's folder,
// whole-file DES (file_des.h) under a key kept as a stored text in velquor.ini ([WageCheck]
// ResultFileKey, opened by IBaseFuncs.DecodeStoredText), the plain content JSON in GBK. The file is
// decrypted in memory, so that no plain copy of the employees' data ever lies on disk.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// The result file of the unit in the folder (ending with a separator); "" when djxh holds anything but
// ASCII letters and digits, so that no outside text makes the path.
std::string WageCheckResultFile(const std::string& subAppFolder, const std::string& djxh);
// The parsed object of the file; false when it is missing, cannot be read or decrypted, or is no JSON
// object. Failures are logged with their kind (and a parse error's byte position) only.
bool DecryptCheckResultFile(const std::string& source, nlohmann::json& object);

}  // namespace velquor
