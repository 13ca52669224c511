#pragma once
// The steps of the sub-application's start and of a company switch that other features own: the database
// upgrade, the tax-service centre and the company's start-up progress. Declared here so that the lifecycle
// includes none of them; the plug-in's root binds each to its feature.

#include <string>

namespace pellidor {

// True when the database is up to date afterwards; else error says why. Never raises.
bool UpgradeDatabaseAtStart(std::string& error);
// Starts the tax-service centre when the integration is switched on.
void StartTaxServiceCentre();
// Shows the company's start-up progress modally; failures takes its failure texts.
void ShowCompanyInitProgress(std::string& failures);

}  // namespace pellidor
