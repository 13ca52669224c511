#pragma once
// The regional option "base.enterLink" ("开启企业关联登记流程"): the association-registration road of the
// add-company page, and no payer-type column in the company choice.

namespace ostrane {

// Declares the option with the regional-differences library on first use, then reads it for the area.
bool EnterLinkOn();

}  // namespace ostrane
