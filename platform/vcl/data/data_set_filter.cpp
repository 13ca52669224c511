/*
 * Turns a Filter text into a list of terms once, then tests records against them. DataSetFilter's
 * constructor drives a FilterReader, a cursor over the text that is asked for a name, an operator
 * and a literal in that order until the end, with AND between terms. Field names are looked up
 * only in Accepts, so an unknown one surfaces when a record is tested against its term, not while
 * parsing.
 */
#include "vcl/data/data_set_filter.h"

#include <charconv>

#include "rtl/ascii_name.h"
#include "rtl/number_text.h"
#include "vcl/data/client_data_set.h"
#include "vcl/data/database_error.h"
#include "vcl/data/field.h"

namespace vcl {

namespace {

class FilterReader {
public:
  explicit FilterReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  std::string FieldName() {
    SkipBlanks();
    if (Peek() == '[') {
      size_t close = text_.find(']', pos_);
      if (close == std::string_view::npos) Fail("missing ']'");
      std::string name(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return name;
    }
    std::string name = Word();
    if (name.empty()) Fail("expected a field name");
    return name;
  }

  // true for "=", false for "<>".
  bool Operator() {
    SkipBlanks();
    if (Peek() == '=') {
      ++pos_;
      return true;
    }
    if (text_.substr(pos_, 2) == "<>") {
      pos_ += 2;
      return false;
    }
    Fail("expected '=' or '<>'");
  }

  FieldValue Literal(bool& partial) {
    SkipBlanks();
    partial = false;
    if (Peek() == '\'') {
      std::string text = Quoted();
      // The star is cut off and reported through partial: 'Li*' gives "Li" and true.
      if (!text.empty() && text.back() == '*') {
        text.pop_back();
        partial = true;
      }
      return text;
    }
    std::string word = Word();
    if (rtl::SameAsciiName(word, "NULL")) return {};
    int64_t integer = 0;
    // Whole numbers are tried first, so 30 becomes an integer, and 30.5, which fails here, a
    // float.
    if (rtl::TryStrToInt64(word, integer)) return integer;
    double number = 0;
    if (rtl::TryStrToFloat(word, number)) return number;
    Fail("expected a value");
  }

  void ExpectAnd() {
    if (!rtl::SameAsciiName(Word(), "AND")) Fail("expected AND");
  }

private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void SkipBlanks() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') ++pos_;
  }

  std::string Word() {
    SkipBlanks();
    size_t start = pos_;
    // The unsigned cast keeps bytes from 0x80 up, as in Chinese names, from comparing as negative
    // and ending the word where char is signed.
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ' && text_[pos_] != '=' &&
           text_[pos_] != '<' && text_[pos_] != '>' && text_[pos_] != '\'')
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string Quoted() {
    std::string text;
    for (++pos_;; ++pos_) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      if (text_[pos_] == '\'') {
        // A doubled quote stands for one: 'It''s' reads as It's. Skipping the first leaves the
        // second for the append below.
        if (Peek2() != '\'') break;
        ++pos_;
      }
      text += text_[pos_];
    }
    ++pos_;
    return text;
  }

  char Peek2() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw EDatabaseError("Invalid filter expression \"" + std::string(text_) + "\": " + reason);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

DataSetFilter::DataSetFilter(std::string_view expression) {
  FilterReader reader(expression);
  while (!reader.AtEnd()) {
    if (!terms_.empty()) reader.ExpectAnd();
    Term term;
    term.fieldName = reader.FieldName();
    term.equal = reader.Operator();
    term.literal = reader.Literal(term.partial);
    terms_.push_back(std::move(term));
  }
}

bool DataSetFilter::Accepts(const TClientDataSet& dataSet) const {
  for (const Term& term : terms_) {
    TLocateOptions options;
    if (term.partial) options = {loPartialKey};
    // For AGE <> 30 equal is false: 41 does not match, false equals false, and the term passes, as
    // it does for a null AGE. The first failing term ends the test; an empty list accepts every
    // record.
    if (dataSet.FieldByName(term.fieldName).Matches(term.literal, options) != term.equal) return false;
  }
  return true;
}

}  // namespace vcl
