/*
 * Installs a key handler on an amount edit that hands each typed key to FilterNumericKey with the
 * limits fixed here.
 */
#include "velquor/wage/wage_amount_keys.h"

#include "vcl/controls/edit.h"
#include "velquor/widgets/numeric_key.h"

namespace velquor {

namespace {

constexpr int kWageAmountKeyLimit = 12;
constexpr int kWageAmountDecimals = 2;

}  // namespace

void UseWageAmountKeys(vcl::TCustomEdit& edit) {
  edit.OnKeyPress = [&edit](vcl::TObject*, char32_t& key) {
    FilterNumericKey(edit, key, kWageAmountKeyLimit, false, kWageAmountDecimals);
  };
}

}  // namespace velquor
