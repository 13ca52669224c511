#pragma once
// What a feature of Pellidor reaches of another: the steps of the sub-application's start and of a company
// switch that other features own, and the features' forms the layouts are read with. The plug-in's root fills
// every entry when the plug-in loads, binding it to the feature that owns it, so that the lifecycle includes
// none of them. A test may put its own in an entry and restore the entry afterwards.

#include <functional>
#include <string>
#include <vector>

#include "vcl/kernel/component.h"

namespace pellidor {

struct FeatureLinks {
  // The database upgrade: true when the database is up to date afterwards, else error says why. Never
  // raises.
  std::function<bool(std::string& error)> upgradeDatabase;
  // Starts the tax-service centre when the integration is switched on.
  std::function<void()> startTaxServiceCentre;
  // Shows the company's start-up progress modally; failures takes its failure texts.
  std::function<void(std::string& failures)> showCompanyInitProgress;
  // The features' forms that Pellidor's layouts are read with besides the kit's (form_classes.h).
  std::vector<const vcl::TComponentClass*> formClasses;
};

// The plug-in's entries.
FeatureLinks& Links();

}  // namespace pellidor
