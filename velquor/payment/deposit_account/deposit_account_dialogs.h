#pragma once
// The deposit-account view's three modal dialogs: entering or changing an account, its details, and the
// confirmation of a deletion.

#include <optional>

#include <nlohmann/json.hpp>

#include "rtl/date_time.h"
#include "velquor/core/deposit_account_routines.h"

namespace velquor {

// A null account adds one. True when the dialog saved; the account then holds what was saved.
bool ShowEditDwckzh(nlohmann::json* account, const DepositAccountRoutines& routines);
bool ShowViewDwckzh(const nlohmann::json& account);
// True when the deletion is confirmed; the cancellation date when one was picked.
bool ShowCancelDwckzh(std::optional<rtl::TDateTime>& cancelled);

}  // namespace velquor
