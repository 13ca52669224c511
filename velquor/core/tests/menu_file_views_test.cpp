// The employer edition's menu file against the views this plug-in registers: every view code has a menu
// entry, and every function entry of the menu opens a registered view.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "common/view_class_registry.h"
#include "rtl/text_encoding.h"
#include "velquor/core/view_registry.h"

namespace velquor {
namespace {

constexpr char kMenuFunctionPrefix[] = "M7300-";

// The menu codes of the file's function entries (group entries carry "NONFUNCTION").
std::set<std::string> MenuFunctionCodes() {
  std::ifstream in(M7_SOURCE_DIR "/resources/menus/MIREXAppMnuch.xml", std::ios::binary);
  const std::string text =
      rtl::DecodeText(std::string(std::istreambuf_iterator<char>(in), {}), rtl::TextEncoding::Gbk);
  std::set<std::string> codes;
  const std::regex code("<CODE>\\s*([^<]*?)\\s*</CODE>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), code); it != std::sregex_iterator(); ++it) {
    const std::string function = (*it)[1];
    if (function.find("NONFUNCTION") == std::string::npos && function.rfind(kMenuFunctionPrefix, 0) == 0) {
      codes.insert(function.substr(sizeof kMenuFunctionPrefix - 1));
    }
  }
  return codes;
}

// The plug-in's own view codes; tests register theirs outside the "01-" range.
std::set<std::string> RegisteredViewCodes() {
  std::set<std::string> codes;
  const std::string prefix = std::string(kViewIdPrefix) + "01-";
  for (const std::string& id : common::RegisteredViewIds()) {
    if (id.rfind(prefix, 0) == 0) codes.insert(id.substr(sizeof kViewIdPrefix - 1));
  }
  return codes;
}

std::set<std::string> CodesMissingFrom(const std::set<std::string>& wanted, const std::set<std::string>& present) {
  std::set<std::string> missing;
  std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(),
                      std::inserter(missing, missing.begin()));
  return missing;
}

TEST(MenuFileViewsTest, EveryViewCodeHasAMenuEntryAndEveryMenuFunctionOpensAView) {
  const std::set<std::string> menu = MenuFunctionCodes();
  const std::set<std::string> views = RegisteredViewCodes();
  ASSERT_TRUE(views.contains("01-04-01-00"));
  ASSERT_TRUE(views.contains("01-04-03-00"));
  EXPECT_EQ(CodesMissingFrom(views, menu), std::set<std::string>{}) << "registered views without a menu entry";
  EXPECT_EQ(CodesMissingFrom(menu, views), std::set<std::string>{}) << "menu entries that open no view";
}

}  // namespace
}  // namespace velquor
