#pragma once
// Stands in for the outside contribution-wage check process: it leaves its findings for the current unit
// as the home page reads them (the sub-application's "JfgzCheck\<djxh>.dat", the JSON in GBK padded with
// blanks to whole blocks, whole-file DES under the key the business-views plug-in keeps in its settings)
// and reports to the home page's window with WM_COPYDATA {"type", "djxh", "message"}.

#include <string>

#include "host/host_application.h"

namespace m7host {

// The findings are the JSON file's object ({"result": [...]}). rtl::Exception when the file is no JSON
// object, no unit is current, the plug-in's key is missing or no home page window is published.
void RunWageCheckProcess(host::HostApplication& application, const std::string& findingsFile);

}  // namespace m7host
