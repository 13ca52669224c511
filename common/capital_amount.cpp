/*
 * Writes whole numbers and money amounts in Chinese capitals. IntegerToCapital splits the number
 * into decimal digits and walks them from the highest position down, deciding at each zero whether
 * a 零 or a section unit is still owed. AmountToCapital settles the very large and very small sizes
 * first, then rounds to cents in fixed point, gives the yuan part to IntegerToCapital and appends
 * 角, 分 or 整 itself.
 */
#include "common/capital_amount.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/currency.h"

namespace common {

namespace {

constexpr std::array<std::string_view, 10> kDigits = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr std::string_view kMinus = "负";
// The unit of each decimal position, units first; position 0 is never written.
constexpr std::array<std::string_view, 20> kPlaces = {"点", "拾", "佰", "仟", "万", "拾", "佰", "仟", "亿", "拾",
                                                      "佰", "仟", "万", "拾", "佰", "仟", "兆", "拾", "佰", "仟"};
constexpr int kPositions = 20;

bool IsThousandsPlace(int position) { return position % 4 == 3; }

// A zero at 兆 or 亿 still names its section when a digit of that section was written (within 8
// positions above); a zero at 万 likewise within 4.
bool WritesSectionUnit(int position, int lastNonZero) {
  // 100000 has its last digit at position 5, so the zero at 4 still writes 万 (壹拾万); 100000000 has
  // it at 8, too far above, and gives plain 壹亿.
  if (position == 16 || position == 8) return lastNonZero - position < 8;
  if (position == 12 || position == 4) return lastNonZero - position < 4;
  return false;
}

}  // namespace

std::string IntegerToCapital(int64_t n) {
  if (n == 0) return std::string(kDigits[0]);
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
  // signed form.
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::array<int, kPositions> digits{};
  for (size_t p = 0; p < digits.size() && magnitude > 0; ++p, magnitude /= 10) {
    digits[p] = static_cast<int>(magnitude % 10);
  }

  std::string out = n < 0 ? std::string(kMinus) : "";
  bool seen = false;
  int lastNonZero = -1;
  int previous = 0;
  for (int p = kPositions - 1; p >= 0; --p) {
    const int digit = digits[static_cast<size_t>(p)];
    if (digit != 0) {
      // A run of zeros gives one 零, written only when the next nonzero digit arrives, so trailing
      // zeros leave none.
      if (seen && previous == 0 && !IsThousandsPlace(p)) out += kDigits[0];
      out += kDigits[static_cast<size_t>(digit)];
      if (p > 0) out += kPlaces[static_cast<size_t>(p)];
      seen = true;
      lastNonZero = p;
    } else if (seen && WritesSectionUnit(p, lastNonZero)) {
      out += kPlaces[static_cast<size_t>(p)];
    }
    previous = digit;
  }
  return out;
}

std::string TCommonUtils::AmountToCapital(double x) {
  const double size = std::fabs(x);
  if (size > 1e11) return (x < 0 ? "-" : "") + GroupedAmountText(size);
  // Tested before rounding, so 0.009 is 零 although it would round to 0.01.
  if (size < 0.01) return std::string(kDigits[0]);

  const Currency rounded = Currency::FromDouble(TCommonUtils::RoundHalfAwayFromZero(x, 2));
  // The scaled value counts ten-thousandths: 1.05 is 10500, hence 105 cents, yuan 1, jiao 0, fen
  // 5.
  const int64_t cents = std::llabs(rounded.Scaled()) / 100;
  const int64_t yuan = cents / 100;
  const size_t jiao = static_cast<size_t>(cents / 10 % 10);
  const size_t fen = static_cast<size_t>(cents % 10);

  std::string out = IntegerToCapital(yuan) + "元";
  // 10.50 reads 壹拾元零伍角整: the zero that ends the yuan is spoken before the 角.
  if (yuan > 0 && yuan % 10 == 0 && jiao > 0) out += kDigits[0];
  if (yuan == 0) out.clear();  // below one yuan only 角 and 分 are written
  if (jiao == 0 && fen == 0) {
    out += "整";
  } else if (jiao == 0) {
    if (yuan != 0) out += kDigits[0];
    out += std::string(kDigits[fen]) + "分";
  } else if (fen > 0) {
    out += std::string(kDigits[jiao]) + "角" + std::string(kDigits[fen]) + "分";
  } else {
    out += std::string(kDigits[jiao]) + "角整";
  }
  return rounded.Scaled() < 0 ? std::string(kMinus) + out : out;
}

}  // namespace common
