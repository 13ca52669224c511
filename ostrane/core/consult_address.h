#pragma once
// Where the consultation pages are: the regional option "base.zxzxHost" (declared once per process with
// the regional-differences library) and the system configuration's "ZNNF_URL"; the Q&A key from the
// plug-in's settings (ostrane.ini [Consult] ZnnfKey).

#include <string>

namespace ostrane {

// Shown when a consultation address is missing or not https.
inline constexpr char kConsultNotOpen[] = "暂未开通在线咨询！";

// The online consultation's address for the current area; "" when none is set.
std::string ReadConsultationAddress();
// The intelligent Q&A's address; "" when none is set.
std::string ReadZnnfAddress();
// The 16-character key (and IV) the Q&A's company parameters are sealed with.
std::string ReadZnnfKey();

}  // namespace ostrane
