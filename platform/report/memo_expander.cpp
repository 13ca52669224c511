/*
 * Copies memo text through and puts a value in place of each bracketed expression. ExpandMemoText
 * cuts out the text between '[' and its closing ']' and gives it to a fresh ExpressionParser,
 * which evaluates while it reads, by recursive descent, and asks the ExpressionScope for fields,
 * function results and the page number. Values stay strings throughout. A failure travels as an
 * exception only up to the loop in ExpandMemoText, which keeps the first message and goes on
 * behind the bracket.
 */
#include "report/memo_expander.h"

#include <cctype>
#include <stdexcept>

namespace report {
namespace {

struct ExpressionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ExpressionParser {
public:
  ExpressionParser(std::string_view text, ExpressionScope& scope) : text_(text), scope_(scope) {}

  std::string ParseWhole() {
    std::string value = ParseValue();
    SkipSpaces();
    if (pos_ != text_.size()) Fail("unexpected text");
    return value;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ExpressionError(what + " in [" + std::string(text_) + "]");
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Take(char c) {
    SkipSpaces();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Bytes from 0x80 up count as name characters, so UTF-8 names are taken whole, and '#' is
  // allowed for Page#. The result is a view into text_, not a copy.
  std::string_view Identifier() {
    SkipSpaces();
    size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                   text_[pos_] == '#' || static_cast<unsigned char>(text_[pos_]) >= 0x80))
      ++pos_;
    if (start == pos_) Fail("a name expected");
    return text_.substr(start, pos_ - start);
  }
  // Expects the opening quote to be consumed already. A doubled quote stands for one character:
  // 'it''s' gives it's.
  std::string Quoted(char quote) {
    std::string value;
    while (true) {
      if (pos_ >= text_.size()) Fail("unterminated text");
      char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {
          value += quote;
          ++pos_;
          continue;
        }
        return value;
      }
      value += c;
    }
  }
  // The number stays text exactly as written, so 12.50 keeps its last zero.
  std::string Number() {
    size_t start = pos_;
    while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                                   text_[pos_] == '-'))
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string ParseValue() {
    SkipSpaces();
    if (pos_ >= text_.size()) Fail("an expression expected");
    char c = text_[pos_];
    if (c == '\'') {
      ++pos_;
      return Quoted('\'');
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') return Number();
    // An opening '<' is remembered because it demands a '>' at the end and rules out a function
    // call.
    bool angled = Take('<');
    std::string_view name = Identifier();
    std::string value;
    if (Take('.')) {
      if (!Take('"')) Fail("a quoted field name expected");
      std::string field = Quoted('"');
      if (!scope_.FieldValue(name, field, value))
        Fail("unknown dataset or field " + std::string(name) + ".\"" + field + "\"");
    } else if (!angled && Take('(')) {
      std::vector<std::string> args;
      // Testing for ')' first lets F() through with an empty argument list; otherwise each
      // argument is a full value, so calls can nest.
      if (!Take(')')) {
        do args.push_back(ParseValue());
        while (Take(','));
        if (!Take(')')) Fail("')' expected");
      }
      if (!scope_.CallFunction(name, args, value)) Fail("unknown function " + std::string(name));
    } else if (name == "Page#") {
      value = std::to_string(scope_.PageNumber());
    } else {
      Fail("unknown name " + std::string(name));
    }
    if (angled && !Take('>')) Fail("'>' expected");
    return value;
  }

  std::string_view text_;
  ExpressionScope& scope_;
  size_t pos_ = 0;
};

// The index of the ']' closing the expression opened at open, skipping brackets inside quotes.
size_t FindClose(std::string_view text, size_t open) {
  // Holds the quote character that is open, or 0 outside quotes. A doubled quote closes and at
  // once reopens, so the bracket in 'a'']' is still skipped.
  char quote = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ']') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string ExpandMemoText(std::string_view text, ExpressionScope& scope, std::string& error) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('[', pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    size_t close = FindClose(text, open);
    if (close == std::string_view::npos) {
      if (error.empty()) error = "unclosed '[' in the memo text";
      // With no closing bracket the rest of the text is kept literally, bracket included.
      out.append(text.substr(open));
      break;
    }
    try {
      // In "No [Page#]!" open is 3 and close is 9, so the parser gets the 5 characters from 4 on,
      // and scanning resumes at 10.
      out += ExpressionParser(text.substr(open + 1, close - open - 1), scope).ParseWhole();
    } catch (const std::exception& e) {
      if (error.empty()) error = e.what();
    }
    pos = close + 1;
  }
  return out;
}

}  // namespace report
