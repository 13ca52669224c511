#pragma once
// The declaration record that a details view shows: the first record of the serial number, copied, or an
// empty record when none matches.

#include <string>

#include "host/njfgz_intf.h"

namespace velquor {

rtl::ComPtr<host::Injfgz_jlItem> FindDeclareRecord(host::InjfgzIntf& wages, const std::string& yblsh);

}  // namespace velquor
