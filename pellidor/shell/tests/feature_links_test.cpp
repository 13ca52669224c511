// The root binds every feature link when the plug-in's code is loaded: an entry left empty would only fail
// when the sub-application starts or a company is switched to.

#include <gtest/gtest.h>

#include "pellidor/shell/feature_links.h"
#include "pellidor/shell/form_classes.h"

namespace pellidor {
namespace {

TEST(FeatureLinksTest, TheRootFillsEveryEntryWhenThePlugInLoads) {
  EXPECT_TRUE(Links().upgradeDatabase);
  EXPECT_TRUE(Links().startTaxServiceCentre);
  EXPECT_TRUE(Links().showCompanyInitProgress);
}

TEST(FeatureLinksTest, TheLayoutsAreReadWithTheFeaturesForms) {
  for (const char* name : {"TfrmSyspzxx", "TFrmSysInit"}) EXPECT_NE(FormClasses().Find(name), nullptr) << name;
}

}  // namespace
}  // namespace pellidor
