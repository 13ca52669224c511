#pragma once
// Money as a fixed-point number with four decimals in 64 bits (Currency), so sums of amounts stay exact.

#include <compare>
#include <cstdint>

namespace common {

class Currency {
public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromScaled(int64_t scaled) { return Currency(scaled); }
  // Rounded half away from zero to four decimals on the value's shortest decimal digits, so 0.00005 is
  // 0.0001. NaN, infinities and values beyond about 9.2e14 raise rtl::EConvertError.
  static Currency FromDouble(double value);

  constexpr int64_t Scaled() const { return scaled_; }
  double ToDouble() const { return static_cast<double>(scaled_) / kScale; }

  constexpr auto operator<=>(const Currency&) const = default;

private:
  constexpr explicit Currency(int64_t scaled) : scaled_(scaled) {}
  int64_t scaled_ = 0;
};

}  // namespace common
