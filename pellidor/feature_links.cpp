// Pellidor's root binds each feature into the links of its base (pellidor/shell/feature_links.h) when the
// plug-in loads: the features themselves include none of one another.

#include "pellidor/shell/feature_links.h"

#include "pellidor/launcher/bsfwzx_launcher.h"
#include "pellidor/lifecycle/syspzxx_form.h"
#include "pellidor/progress/sys_init_form.h"
#include "pellidor/upgrade/upgrade_database.h"

namespace pellidor {

namespace {

void LinkFeatures(FeatureLinks& links) {
  links.upgradeDatabase = [](std::string& error) { return UpgradeDatabase(error); };
  links.startTaxServiceCentre = TBsfwzxUtil::StartBsfwzx;
  links.showCompanyInitProgress = ShowSysInitForm;
  links.formClasses = {&TfrmSyspzxx::StaticClass(), &TFrmSysInit::StaticClass()};
}

}  // namespace

}  // namespace pellidor

// Reached by no call: the plug-in's code names it for the linker (pellidor/CMakeLists.txt), so that every
// program linking that code binds the features as the plug-in does.
extern "C" {
bool pellidor_features_linked = (pellidor::LinkFeatures(pellidor::Links()), true);
}
