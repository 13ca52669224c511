/*
 * Writes a number by a picture that may hold separate sections for positive, negative and zero
 * values. FormatFloat picks a section and scans it twice: SectionLayout counts what it asks for,
 * the value is rounded to that many digits, and SectionWriter puts them in place. Both scans use
 * ScanSection, so they agree on what each character means. A value that rounds to zero has its
 * section chosen again before any output. An empty section or an overlong number gets the general
 * form instead.
 */
#include "rtl/format_float.h"

#include <algorithm>
#include <array>

#include "rtl/decimal_digits.h"
#include "rtl/float_text.h"

namespace rtl {
namespace {

constexpr int kMaxExponentDigits = 4;

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Ends a run of literal text. 'E' belongs here even when it proves to be text, because ScanSection
// must look at the sign after it.
bool IsPictureCharacter(char c) {
  return c == '0' || c == '#' || c == '.' || c == ',' || c == 'E' || c == 'e' || IsQuote(c);
}

// Up to three sections split on ';' outside quotes; absent ones are empty.
std::array<std::string_view, 3> SplitSections(std::string_view format) {
  std::array<std::string_view, 3> sections{};
  std::size_t section = 0;
  std::size_t start = 0;
  char quote = '\0';
  // The loop stops once three sections are closed, so anything after a third ';' is ignored.
  for (std::size_t i = 0; i < format.size() && section < sections.size(); ++i) {
    const char c = format[i];
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == ';') {
      sections[section++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  // The last section has no ';' to close it. An unclosed quote also ends up here, with any ';' it
  // swallowed.
  if (section < sections.size()) sections[section] = format.substr(start);
  return sections;
}

// Walks a section and tells the visitor what it meets: Literal(text), Placeholder('0' or '#'), Point(),
// Comma(), Exponent(letter, alwaysSign, minDigits).
template <class Visitor>
void ScanSection(std::string_view section, Visitor& visitor) {
  std::size_t i = 0;
  while (i < section.size()) {
    const char c = section[i];
    if (IsQuote(c)) {
      const std::size_t close = section.find(c, i + 1);
      // An unclosed quote runs to the end of the section; i then steps past the end and the loop
      // stops.
      const std::size_t end = close == std::string_view::npos ? section.size() : close;
      visitor.Literal(section.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '0' || c == '#') {
      visitor.Placeholder(c);
      ++i;
    } else if (c == '.') {
      visitor.Point();
      ++i;
    } else if (c == ',') {
      visitor.Comma();
      ++i;
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
      std::size_t end = i + 2;
      while (end < section.size() && section[end] == '0') ++end;
      // Zeros beyond the limit are still consumed, so they don't turn into placeholders.
      visitor.Exponent(c, section[i + 1] == '+', std::min<int>(static_cast<int>(end - i - 2), kMaxExponentDigits));
      i = end;
    } else {
      // The first character is taken unconditionally, so the scan always advances. An 'E' with no
      // sign after it lands here: "EUR 0" gives the literal "EUR " and one placeholder.
      std::size_t end = i + 1;
      while (end < section.size() && !IsPictureCharacter(section[end])) ++end;
      visitor.Literal(section.substr(i, end - i));
      i = end;
    }
  }
}

// What a section asks for: how many digits on each side, which of them always show, grouping, exponent.
struct SectionLayout {
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;
  int fractionPlaceholders = 0;
  int minFractionDigits = 0;
  bool grouping = false;
  bool scientific = false;

  explicit SectionLayout(std::string_view section) {
    ScanSection(section, *this);
    // Every placeholder from the first '0' to the point shows a digit, even a '#': "#0##" asks for
    // at least 3.
    if (firstIntegerZero_ >= 0) minIntegerDigits = integerPlaceholders - firstIntegerZero_;
  }

  void Literal(std::string_view) {}
  void Point() { pointSeen_ = true; }
  // A comma anywhere in the section turns grouping on; its place doesn't matter.
  void Comma() { grouping = true; }
  void Exponent(char, bool, int) { scientific = true; }
  void Placeholder(char c) {
    if (pointSeen_) {
      ++fractionPlaceholders;
      // The last '0' decides, so "0.0#0#" always shows three decimals.
      if (c == '0') minFractionDigits = fractionPlaceholders;
    } else {
      if (c == '0' && firstIntegerZero_ < 0) firstIntegerZero_ = integerPlaceholders;
      ++integerPlaceholders;
    }
  }

private:
  bool pointSeen_ = false;
  int firstIntegerZero_ = -1;
};

// The digits a section shows for a value, already rounded to what the section holds.
struct SectionDigits {
  // Holds bare digits; SectionWriter adds the separators.
  std::string integer;
  std::string fraction;
  int exponent = 0;
  bool zero = false;
  bool tooLong = false;
};

std::string FractionDigits(const DecimalDigits& number, int firstIndex, const SectionLayout& layout) {
  std::string fraction;
  // Takes a digit for each placeholder, then drops trailing zeros down to the minimum: 1.5 under
  // "0.0##" yields "500", then "5".
  for (int i = 0; i < layout.fractionPlaceholders; ++i) fraction += number.DigitAt(firstIndex + i);
  while (static_cast<int>(fraction.size()) > layout.minFractionDigits && fraction.back() == '0') fraction.pop_back();
  return fraction;
}

SectionDigits FixedDigits(double value, const SectionLayout& layout) {
  SectionDigits result;
  DecimalDigits number = DecimalFromDouble(value);
  RoundToDecimals(number, layout.fractionPlaceholders);
  result.zero = number.IsZero();
  result.tooLong = number.pointPos > kMaxFixedIntegerDigits;
  // A value below 1 adds no integer digit here, so 0.5 prints ".5" under "#.##", while a '0'
  // placeholder brings the zero back.
  for (int i = 0; i < number.pointPos; ++i) result.integer += number.DigitAt(i);
  if (static_cast<int>(result.integer.size()) < layout.minIntegerDigits) {
    result.integer.insert(0, layout.minIntegerDigits - result.integer.size(), '0');
  }
  result.fraction = FractionDigits(number, number.pointPos, layout);
  return result;
}

SectionDigits ScientificDigits(double value, const SectionLayout& layout) {
  SectionDigits result;
  // All placeholders together set the significant digits, and the exponent makes up for those left
  // of the point. 12345 under "00.0E+0" rounds to 123, two of them integer digits, so the exponent
  // is 5 - 2 = 3 and the text "12.3E+3".
  const DecimalDigits number =
      DecimalFromDouble(value, std::max(1, layout.integerPlaceholders + layout.fractionPlaceholders));
  result.zero = number.IsZero();
  if (result.zero) {
    result.integer.assign(layout.minIntegerDigits, '0');
  } else {
    for (int i = 0; i < layout.integerPlaceholders; ++i) result.integer += number.DigitAt(i);
    result.exponent = number.pointPos - layout.integerPlaceholders;
  }
  result.fraction = FractionDigits(number, layout.integerPlaceholders, layout);
  return result;
}

SectionDigits DigitsFor(double value, const SectionLayout& layout) {
  return layout.scientific ? ScientificDigits(value, layout) : FixedDigits(value, layout);
}

// Writes a section, putting the prepared digits where its placeholders are. Integer digits that have no
// placeholder of their own go before the first one.
class SectionWriter {
public:
  // Keeps references, so layout and digits must not change during the scan. Grouping is switched
  // off for scientific sections.
  SectionWriter(std::string& out, const SectionLayout& layout, const SectionDigits& digits,
                const FormatSettings& settings)
      : out_(out), layout_(layout), digits_(digits), settings_(settings),
        thousandSeparator_(layout.grouping && !layout.scientific ? settings.thousandSeparator : '\0') {}

  void Literal(std::string_view text) { out_ += text; }
  void Comma() {}
  void Placeholder(char) {
    if (pointSeen_) {
      // A placeholder whose digit was trimmed writes nothing but still counts.
      if (fractionSeen_ < digits_.fraction.size()) out_ += digits_.fraction[fractionSeen_];
      ++fractionSeen_;
      return;
    }
    // Surplus digits go out before the first placeholder: 1234 under "0-00" writes "1", then "2",
    // the literal "-", and "34".
    if (integerSeen_ == 0) WriteIntegerDigits(static_cast<int>(digits_.integer.size()), layout_.integerPlaceholders);
    const int position = layout_.integerPlaceholders - integerSeen_;
    // Positions count down to the units, so a placeholder left of the number's first digit stays
    // blank.
    if (position <= static_cast<int>(digits_.integer.size())) WriteIntegerDigits(position, position - 1);
    ++integerSeen_;
  }
  void Point() {
    if (pointSeen_) return;
    // With no integer placeholder to carry them, the integer digits are written at the point: 12.5
    // under ".00" gives "12.50".
    if (layout_.integerPlaceholders == 0) WriteIntegerDigits(static_cast<int>(digits_.integer.size()), 0);
    pointSeen_ = true;
    // No separator is left dangling when all decimals were trimmed: 3 under "0.##" is "3".
    if (!digits_.fraction.empty()) out_ += settings_.decimalSeparator;
  }
  void Exponent(char letter, bool alwaysSign, int minDigits) {
    if (exponentWritten_) return;
    exponentWritten_ = true;
    AppendExponent(out_, digits_.exponent, letter, alwaysSign, minDigits);
  }

private:
  // Integer digits by position counted from the decimal point (1 = units), from `from` down to above `to`.
  void WriteIntegerDigits(int from, int to) {
    for (int position = from; position > to; --position) {
      out_ += digits_.integer[digits_.integer.size() - position];
      // Depends only on the distance from the point, so groups stay right across separate calls
      // and padded zeros are grouped too: 5 under "0,000" is "0,005".
      if (thousandSeparator_ != '\0' && position > 1 && (position - 1) % 3 == 0) out_ += thousandSeparator_;
    }
  }

  std::string& out_;
  const SectionLayout& layout_;
  const SectionDigits& digits_;
  const FormatSettings& settings_;
  const char thousandSeparator_;
  int integerSeen_ = 0;
  std::size_t fractionSeen_ = 0;
  bool pointSeen_ = false;
  bool exponentWritten_ = false;
};

}  // namespace

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
  std::string out;
  if (AppendNonFinite(out, value)) return out;
  const auto sections = SplitSections(format);

  // A negative value with no section of its own uses the first one.
  std::size_t index = value < 0 && !sections[1].empty() ? 1 : value == 0 && !sections[2].empty() ? 2 : 0;
  SectionLayout layout(sections[index]);
  SectionDigits digits = DigitsFor(value, layout);
  // Rounding can change which section fits: -0.001 under "0.00;(0.00)" first picks the second,
  // becomes zero, and prints "0.00" from the first.
  if (digits.zero && index != 2 && !sections[index].empty()) {
    // Zero is neither negative nor signed, whatever it was before rounding.
    index = sections[2].empty() ? 0 : 2;
    value = 0;
    layout = SectionLayout(sections[index]);
    digits = DigitsFor(value, layout);
  }
  if (sections[index].empty() || digits.tooLong) {
    AppendGeneral(out, value, kDoubleSignificantDigits, 0, settings.decimalSeparator);
    return out;
  }
  // Only the first section gets an automatic minus, ahead of its literals, so -5 under "$0" is
  // "-$5". The negative section must show its own sign.
  if (index == 0 && value < 0) out += '-';
  SectionWriter writer(out, layout, digits, settings);
  // Must be the section that layout was built from, or the placeholder counts won't match.
  ScanSection(sections[index], writer);
  return out;
}

}  // namespace rtl
