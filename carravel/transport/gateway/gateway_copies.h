#pragma once
// Copies of what went to the gateway and what came back, for support: under the temporary folder, a
// folder per company and month and kind ("Request", "Response"), one file per body named by time,
// direction, the URL's last segment and the request's sequenceid. Company and segment come from
// outside, so only their letters, digits, ".", "_" and "-" go into names; the files are the user's only.

#include <string>
#include <string_view>

#include "rtl/date_time.h"

namespace carravel {

// The letters, digits, ".", "_" and "-" of the text; "_" when nothing else or only dots remain.
std::string SafeNamePart(std::string_view text);

// tempFolder + company + "\" + month + "\" + kind + "\".
std::string CopyFolder(const std::string& tempFolder, std::string_view djxh, const std::string& month,
                       const std::string& kind);
// "YYYY-MM-DD HH_NN_SS_ZZZ" + "_s_" (request) or "_r_" (reply) + the URL's last segment + "." + sequenceId.
std::string CopyFileName(rtl::TDateTime time, bool request, std::string_view url, std::string_view sequenceId);

// Writes the bytes as a new file, folders made 0700 and the file 0600; false when it cannot, and then no
// part of the file is left.
bool WriteCopy(const std::string& folder, const std::string& fileName, std::string_view bytes);

}  // namespace carravel
