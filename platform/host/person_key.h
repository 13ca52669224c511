#pragma once
// How the employee service and the staged-registration manager name one person within a tax office:
// name, document type, the number normalized for its type, and country, joined by "_". A resident card
// number is kept upper-case, so that numbers ending in x and in X name one person.

#include <string>
#include <string_view>

namespace host {

std::string NormalizeIdNumber(std::string_view documentType, std::string_view number);
std::string PersonKey(const std::string& xm, const std::string& zjlxDm, const std::string& zjhm,
                      const std::string& sjgghdqDm);

}  // namespace host
