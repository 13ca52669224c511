/*
 * Keeps the name in a function-local static, created at first use and empty until set.
 */
#include "ostrane/core/login_company_name.h"

namespace ostrane {

namespace {

std::string& Name() {
  static std::string name;
  return name;
}

}  // namespace

const std::string& LoginCompanyName() { return Name(); }
void SetLoginCompanyName(const std::string& name) { Name() = name; }

}  // namespace ostrane
