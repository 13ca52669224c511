#pragma once
// The applicable fee type of a levy detail, from the code table "sbfsylx": rows with "dm" the levy item,
// "zspmDm" and "zszmDm" (absent or empty: any) and the type "sbfsylx". zszmDm "null" counts as empty;
// the first fitting row answers; none gives "".

#include <string>

namespace velquor {

std::string GetSbfsylx(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm);

}  // namespace velquor
