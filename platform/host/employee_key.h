#pragma once
// The key by which the employee service names an employee in its lists: the lower-case hex MD5 of the GBK
// bytes of "!@#" + name + "!@#" + document type code + "!@#" + document number.

#include <string>

namespace host {

std::string EmployeeKey(const std::string& xm, const std::string& zjlx, const std::string& zjhm);

}  // namespace host
