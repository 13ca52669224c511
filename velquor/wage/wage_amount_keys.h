#pragma once
// The key filter of the wage and pension amount edits: digits and one "." with two decimals, no minus,
// and no key beyond 12 characters (as FilterNumericKey counts them).

namespace vcl {
class TCustomEdit;
}

namespace velquor {

// Makes the filter the edit's key handler; a paste wrapper goes on top of it afterwards.
void UseWageAmountKeys(vcl::TCustomEdit& edit);

}  // namespace velquor
