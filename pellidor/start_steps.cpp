/*
 * Forwards start-up steps in one call apiece to the components that perform them, passing the
 * caller's text reference on and returning the upgrade's result unchanged.
 */
#include "pellidor/shell/start_steps.h"

#include "pellidor/launcher/bsfwzx_launcher.h"
#include "pellidor/progress/sys_init_form.h"
#include "pellidor/upgrade/upgrade_database.h"

namespace pellidor {

bool UpgradeDatabaseAtStart(std::string& error) { return UpgradeDatabase(error); }

void StartTaxServiceCentre() { TBsfwzxUtil::StartBsfwzx(); }

void ShowCompanyInitProgress(std::string& failures) { ShowSysInitForm(failures); }

}  // namespace pellidor
