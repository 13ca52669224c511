/*
 * Turns a person's identity fields into one comparison key, applying the number's document-type
 * rule before joining.
 */
#include "host/person_key.h"

#include "rtl/strings.h"

namespace host {

namespace {

constexpr char kResidentCard[] = "201";

}  // namespace

std::string NormalizeIdNumber(std::string_view documentType, std::string_view number) {
  // Type "201" turns "11x" into "11X"; other types keep both spellings distinct.
  return documentType == kResidentCard ? rtl::UpperCase(number) : std::string(number);
}

std::string PersonKey(const std::string& xm, const std::string& zjlxDm, const std::string& zjhm,
                      const std::string& sjgghdqDm) {
  return xm + "_" + zjlxDm + "_" + NormalizeIdNumber(zjlxDm, zjhm) + "_" + sjgghdqDm;
}

}  // namespace host
