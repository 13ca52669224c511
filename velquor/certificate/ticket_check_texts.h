#pragma once
// The memo texts of a checked certificate's preview, by memo name, from the print part of the checked
// ticket: serial number, fill-in date, office, taxpayer, the two totals, the remark and an empty print
// count line.

#include <map>
#include <string>

#include "common/intf/wszm_service_intf.h"

namespace velquor {

std::map<std::string, std::string> CheckedCertificateTexts(common::IQgsspzcyspxxPrintItem& print);

}  // namespace velquor
