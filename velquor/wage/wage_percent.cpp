#include "velquor/wage/wage_percent.h"

#include <cstdint>
#include <limits>

#include "common/currency.h"
#include "rtl/exception.h"

namespace velquor {

namespace {

std::optional<int64_t> Scaled(double value) {
  try {
    return common::Currency::FromDouble(value).Scaled();
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<double> WageByPercent(double wage, double percent) {
  const std::optional<int64_t> wageScaled = Scaled(wage), percentScaled = Scaled(percent);
  if (!wageScaled || !percentScaled) return std::nullopt;
  // Both carry four decimals, so the product is wage × percent × 10^8; wage × percent / 100 in cents is
  // that product over 10^8.
  const __int128 product = static_cast<__int128>(*wageScaled) * *percentScaled;
  constexpr __int128 kToCents = 100000000;
  const __int128 magnitude = product < 0 ? -product : product;
  __int128 cents = (magnitude + kToCents / 2) / kToCents;
  if (product < 0) cents = -cents;
  const __int128 resultScaled = cents * (common::Currency::kScale / 100);
  if (resultScaled > std::numeric_limits<int64_t>::max() || resultScaled < std::numeric_limits<int64_t>::min()) {
    return std::nullopt;
  }
  // The largest int64 is beyond what FromDouble takes back; keep to the range it accepts.
  const double result = common::Currency::FromScaled(static_cast<int64_t>(resultScaled)).ToDouble();
  if (!Scaled(result)) return std::nullopt;
  return result;
}

}  // namespace velquor
