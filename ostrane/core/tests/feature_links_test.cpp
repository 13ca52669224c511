// The root binds every feature link when the plug-in's code is loaded: an entry left empty would only fail
// when start-up or a flow first reaches it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrane/core/feature_links.h"
#include "ostrane/core/form_classes.h"

namespace ostrane {
namespace {

// Returns the ids in their registered order and checks on the way that each has a page class. The
// check does not stop the test, so one run names all the ids without a class.
std::vector<std::string> PageIds(const PageList& pages) {
  std::vector<std::string> ids;
  for (const auto& [id, pageClass] : pages) {
    EXPECT_NE(pageClass, nullptr) << id;
    ids.push_back(id);
  }
  return ids;
}

// Only the presence of the entries is tested; none of the links is called, so no window or service
// is needed here.
TEST(FeatureLinksTest, TheRootFillsEveryEntryWhenThePlugInLoads) {
  const FeatureLinks& links = Links();
  EXPECT_NE(links.loginAction, nullptr);
  EXPECT_NE(links.companyLoginAction, nullptr);
  EXPECT_NE(links.registerCompanyAction, nullptr);
  EXPECT_NE(links.companyAccountQueries, nullptr);
  EXPECT_NE(links.associationLinks, nullptr);
  EXPECT_TRUE(links.chooseIdentityPage);
  EXPECT_TRUE(links.openConsultation);
  EXPECT_TRUE(links.closeConsultation);
}

// Comparing whole lists fixes number and order as well as names, so adding, removing or moving a
// page means changing the list here too. Three pages, among them "ostrane_bind_login", stand in
// both the login list and the first registration list.
TEST(FeatureLinksTest, TheContainersRegisterTheirPagesInTheirOrder) {
  EXPECT_EQ(PageIds(Links().loginPages),
            (std::vector<std::string>{"ostrane_pwd_login", "ostrane_realname_login", "ostrane_qrcode_login",
                                      "ostrane_qrcode_login_sh", "ostrane_bind_login"}));
  EXPECT_EQ(PageIds(Links().firstRegisterPages),
            (std::vector<std::string>{"ostrane_add_company", "ostrane_check_pwd", "ostrane_modify_pwd", "ostrane_glqr",
                                      "ostrane_realname_login", "ostrane_qrcode_login_sh", "ostrane_bind_login",
                                      "ostrane_check_captcha"}));
  EXPECT_EQ(PageIds(Links().laterRegisterPages),
            (std::vector<std::string>{"ostrane_BSRYXXCJ", "ostrane_captcha", "ostrane_set_pwd", "ostrane_qrdw",
                                      "ostrane_yrdwcbjfxxgl", "ostrane_cjdwcbjfxxgl"}));
}

TEST(FeatureLinksTest, TheLayoutsAreReadWithTheFeaturesForms) {
  // The lookup goes by class name, and the name is added to the message to show which of the two
  // is missing.
  for (const char* name : {"TfrmAqts", "TfrmProgress"}) EXPECT_NE(FormClasses().Find(name), nullptr) << name;
}

}  // namespace
}  // namespace ostrane
