/*
 * Expands a directive string into text in one pass from left to right. Formatter copies literal
 * text, reads each directive's index, width and precision, then lets the type letter choose an
 * appender that writes straight into the shared output. Padding comes last, measured from where
 * that directive's text began. The read position and the argument pointer carry over from step to
 * step, so fields must be read in the order they are written. A malformed directive or a
 * mismatched argument leaves by exception, and no partial text is returned.
 */
#include "rtl/format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "rtl/decimal_digits.h"
#include "rtl/exception.h"
#include "rtl/float_text.h"
#include "rtl/strings.h"

namespace rtl {
namespace {

// Widths, precisions and indexes above this are taken for a malformed directive, not a wish for a
// gigabyte of spaces.
constexpr long long kMaxFieldSize = 1 << 20;
// Limits decimals and significant digits alike; a larger request is clamped without an error.
constexpr int kMaxFloatDigits = 18;
constexpr int kDefaultFixedDecimals = 2;

// In these patterns '$' stands for the currency string and '1' for the amount; other characters
// are copied. The position in the table is the number held in the settings, so the order must
// stay.
constexpr const char* kPositiveMoney[] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* kNegativeMoney[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                          "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

const char* PickPattern(const char* const* patterns, std::size_t count, int index) {
  // A pattern number the locale never uses falls back to the first pattern.
  return patterns[index >= 0 && static_cast<std::size_t>(index) < count ? index : 0];
}

// Serves a single call: it only views the format, arguments and settings, which must outlive it,
// and Run moves the output away.
class Formatter {
public:
  Formatter(std::string_view format, std::span<const FormatArg> args, const FormatSettings& settings)
      : format_(format), args_(args), settings_(settings) {
    out_.reserve(format.size() + 16);
  }

  std::string Run() {
    while (pos_ < format_.size()) {
      const std::size_t percent = format_.find('%', pos_);
      // With no percent sign left the count is huge, and substr cuts it to the rest of the text,
      // so the tail is copied before the loop ends.
      out_.append(format_.substr(pos_, percent - pos_));
      if (percent == std::string_view::npos) break;
      pos_ = percent + 1;
      if (Peek() == '%') {
        out_ += '%';
        ++pos_;
      } else {
        // A lone '%' at the end also comes here, and raises once no type letter is found.
        Directive();
      }
    }
    return std::move(out_);
  }

private:
  [[noreturn]] void Invalid() const {
    throw EConvertError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
  }
  [[noreturn]] void Missing() const { throw EConvertError("No argument for format '" + std::string(format_) + "'"); }

  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

  const FormatArg& NextArg() {
    if (nextArg_ >= args_.size()) Missing();
    return args_[nextArg_++];
  }

  // Digits, or "*" for the next argument (which must be an integer); nothing when neither is there.
  std::optional<long long> ReadNumber() {
    // A "*" uses up an argument before the directive's own value does: "%*d" with 5 and 42 prints
    // 42 in five columns.
    if (Peek() == '*') {
      ++pos_;
      const FormatArg& arg = NextArg();
      if (arg.kind() != FormatArg::Kind::Integer) Invalid();
      // Must be tested before the cast to signed, where the largest 64-bit value would become -1
      // and pass the range check below.
      if (!arg.isSigned() && arg.asUnsigned() > static_cast<std::uint64_t>(kMaxFieldSize)) Invalid();
      const long long value = arg.isSigned() ? arg.asSigned() : static_cast<long long>(arg.asUnsigned());
      if (value > kMaxFieldSize || value < -kMaxFieldSize) Invalid();
      return value;
    }
    if (Peek() < '0' || Peek() > '9') return std::nullopt;
    long long value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + (format_[pos_++] - '0');
      // Testing after each digit keeps the value far from overflow however long the number is.
      if (value > kMaxFieldSize) Invalid();
    }
    return value;
  }

  void Directive() {
    bool left = false;
    std::optional<long long> width;
    // A leading number may be an index or a width, and only the ':' after it tells. "%1:8d" reads
    // 1, moves the argument pointer there, then reads 8 as the width. The pointer stays moved for
    // later directives, so a following "%d" takes argument 2.
    if (Peek() != '-') {
      width = ReadNumber();
      if (width && Peek() == ':') {
        ++pos_;
        if (*width < 0) Invalid();
        nextArg_ = static_cast<std::size_t>(*width);
        width.reset();
      }
    }
    if (!width) {
      if (Peek() == '-') {
        left = true;
        ++pos_;
      }
      width = ReadNumber();
    }
    if (width && *width < 0) {
      left = true;
      width = -*width;
    }
    long long precision = -1;
    if (Peek() == '.') {
      ++pos_;
      // A point with no digits means precision 0. A negative precision from "*" becomes -1, the
      // mark for "not given", so the type's default applies.
      precision = ReadNumber().value_or(0);
      if (precision < 0) precision = -1;
    }
    if (pos_ >= format_.size()) Invalid();
    // Setting this bit turns an upper-case ASCII letter into its lower-case form.
    const char type = static_cast<char>(format_[pos_++] | 0x20);

    const std::size_t start = out_.size();
    switch (type) {
      case 'd': case 'u': case 'x': AppendInteger(NextArg(), type, precision); break;
      case 'e': case 'f': case 'g': case 'n': case 'm': AppendFloat(NextArg(), type, precision); break;
      case 's': AppendText(NextArg(), precision); break;
      case 'p': AppendPointer(NextArg()); break;
      default: Invalid();
    }
    Pad(start, width.value_or(0), left);
  }

  // Text already as wide as asked is left whole, never cut. The fill goes in at the start of this
  // directive's text, ahead of any sign or leading zeros.
  void Pad(std::size_t start, long long width, bool left) {
    const auto written = static_cast<long long>(Length(std::string_view(out_).substr(start)));
    if (written >= width) return;
    const auto fill = static_cast<std::size_t>(width - written);
    if (left) {
      out_.append(fill, ' ');
    } else {
      out_.insert(start, fill, ' ');
    }
  }

  void AppendInteger(const FormatArg& arg, char type, long long precision) {
    if (arg.kind() != FormatArg::Kind::Integer) Invalid();
    std::uint64_t magnitude = arg.asUnsigned();
    // Only 'd' looks at the sign. A 32-bit -1 given to 'u' keeps the unsigned reading and prints
    // 4294967295.
    if (type == 'd' && arg.isSigned()) {
      const std::int64_t value = arg.asSigned();
      if (value < 0) out_ += '-';
      // Negating in unsigned arithmetic also works for the lowest 64-bit integer, which has no
      // positive counterpart.
      magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    }
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude, type == 'x' ? 16 : 10).ptr;
    if (type == 'x') std::transform(digits, end, digits, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    const long long length = end - digits;
    // The zeros follow the sign already written: -5 with precision 3 gives "-005".
    if (precision > length) out_.append(static_cast<std::size_t>(precision - length), '0');
    out_.append(digits, end);
  }

  void AppendFloat(const FormatArg& arg, char type, long long precision) {
    if (arg.kind() != FormatArg::Kind::Float) Invalid();
    const double value = arg.asFloat();
    if (AppendNonFinite(out_, value)) return;
    const char decimalSeparator = settings_.decimalSeparator;
    if (type == 'e' || type == 'g') {
      // Here precision counts significant digits, and at least one is needed, so 0 becomes 1.
      const int significant = static_cast<int>(std::clamp<long long>(precision < 0 ? 15 : precision, 1, kMaxFloatDigits));
      if (type == 'g') {
        AppendGeneral(out_, value, significant, 3, decimalSeparator);
        return;
      }
      const DecimalDigits number = DecimalFromDouble(value, significant);
      if (ShowsMinus(number)) out_ += '-';
      AppendScientific(out_, number, significant, decimalSeparator);
      return;
    }
    const long long defaultDecimals = type == 'm' ? settings_.currencyDecimals : kDefaultFixedDecimals;
    const int decimals = static_cast<int>(std::clamp<long long>(precision < 0 ? defaultDecimals : precision, 0, kMaxFloatDigits));
    if (type != 'm') {
      AppendFixed(out_, value, decimals, decimalSeparator, type == 'n' ? settings_.thousandSeparator : '\0');
      return;
    }
    // Money is rounded here and not by AppendFixed, because that writes its own minus and here the
    // pattern places it.
    DecimalDigits number = DecimalFromDouble(value);
    RoundToDecimals(number, decimals);
    // Past this length the currency string and pattern are dropped too.
    if (number.pointPos > kMaxFixedIntegerDigits) {
      AppendGeneral(out_, value, kDoubleSignificantDigits, 0, decimalSeparator);
      return;
    }
    AppendMoney(number, decimals);
  }

  // The amount is built without a sign. For -1234.5 with two decimals, pattern "-$1" and the
  // separators ',' and '.', the amount is "1,234.50" and the minus comes from the pattern.
  void AppendMoney(const DecimalDigits& number, int decimals) {
    std::string amount;
    AppendFixedDigits(amount, number, decimals, settings_.decimalSeparator, settings_.thousandSeparator);
    const char* pattern = ShowsMinus(number)
                              ? PickPattern(kNegativeMoney, std::size(kNegativeMoney), settings_.negCurrFormat)
                              : PickPattern(kPositiveMoney, std::size(kPositiveMoney), settings_.currencyFormat);
    // Only the pattern is scanned, so a '$' or '1' inside the currency string is not expanded
    // again.
    for (const char* p = pattern; *p != '\0'; ++p) {
      if (*p == '$') {
        out_ += settings_.currencyString;
      } else if (*p == '1') {
        out_ += amount;
      } else {
        out_ += *p;
      }
    }
  }

  void AppendText(const FormatArg& arg, long long precision) {
    if (arg.kind() != FormatArg::Kind::Text) Invalid();
    const std::string_view text = arg.asText();
    if (precision < 0) {
      out_.append(text);
    } else {
      // Copy counts positions from 1. ReadNumber has bounded the precision, so it fits an int.
      out_.append(Copy(text, 1, static_cast<int>(precision)));
    }
  }

  void AppendPointer(const FormatArg& arg) {
    if (arg.kind() != FormatArg::Kind::Pointer) Invalid();
    constexpr int kDigits = sizeof(std::uintptr_t) * 2;
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Goes from the highest four bits down, so leading zeros are kept and the width is fixed.
    for (int shift = (kDigits - 1) * 4; shift >= 0; shift -= 4) out_ += kHex[(arg.asPointer() >> shift) & 0xF];
  }

  std::string_view format_;
  std::span<const FormatArg> args_;
  const FormatSettings& settings_;
  std::string out_;
  std::size_t pos_ = 0;
  // Shared by values and "*" fields.
  std::size_t nextArg_ = 0;
};

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const FormatSettings& settings) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()), settings);
}

std::string Format(std::string_view format, std::span<const FormatArg> args, const FormatSettings& settings) {
  return Formatter(format, args, settings).Run();
}

std::string FormatThousands(double value, int decimals, const FormatSettings& settings) {
  std::string out;
  // A negative count becomes 0 here, while a negative "*" precision in Format selects the default.
  AppendFixed(out, value, std::clamp(decimals, 0, kMaxFloatDigits), settings.decimalSeparator,
              settings.thousandSeparator);
  return out;
}

}  // namespace rtl
