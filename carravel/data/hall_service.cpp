/*
 * Answers whether the hall edition is running, from a static parameter, and passes the clearing of
 * data to the hall data-access object together with its error text.
 */
#include "carravel/data/hall_service.h"

#include "carravel/core/carravel_accessors.h"
#include "host/tarvex/tarvex.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kHallServiceClassName[] = "THallService";

}  // namespace

const host::ServiceClassRef kHallServiceClass =
    host::MakeServiceClass<THallService, common::IHallService>(kHallServiceClassName);

const common::BusinessPropertyTableBase& THallService::PublishedProperties() const {
  static const common::BusinessPropertyTable<THallService> table(kHallServiceClassName, TBusinessObject::Table());
  return table;
}

// Only the value "1" answers true; an empty value counts as another edition.
bool THallService::IsHallVer() {
  std::string value;
  GetJexStaticParam("IsHallVer", 0, &value);
  return rtl::SameText(value, "1");
}

bool THallService::ClearData(std::string& error) { return GetIHallDAO()->ClearData(error); }

}  // namespace carravel
