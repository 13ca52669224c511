#pragma once
// The code tables of the company-account service: taxpayer statuses (also the dictionary "dictBsrzt"),
// levy-subject registration types ("dictKzztdjlx") and payer kinds, each in its published order.

#include <span>
#include <string>
#include <string_view>

namespace carravel {

struct CodeName {
  std::string_view code;
  std::string_view name;
};

std::span<const CodeName> NsrztTable();
std::span<const CodeName> KzztdjlxTable();
std::span<const CodeName> JfrlxTable();

// The application code of the employer edition; any other code is the collecting edition.
inline constexpr char kEmployerAppCode[] = "M7";
bool IsEmployerEdition();
// The platform manager's application and area codes.
std::string CurrentAppCode();
std::string CurrentAreaCode();

}  // namespace carravel
