/*
 * Builds a LayoutObject tree from layout text by recursive descent, looking one token ahead.
 * LoadLayoutFile reads the bytes and ParseLayout runs a LayoutParser over them; ParseObject and
 * ParseValue then call each other's helpers for nested content. Each parse method starts with its
 * first token current and leaves the token after its last one current. Errors are thrown at once,
 * so no partial tree is returned.
 */
#include "vcl/layout/layout_parser.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "rtl/exception.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_lexer.h"

namespace vcl {

namespace {

// Deeper nesting than this is taken for a damaged file rather than risking the stack.
constexpr int kMaxDepth = 200;

class LayoutParser {
public:
  LayoutParser(std::string_view text, const std::string& fileName) : lexer_(text, fileName) {}

  LayoutObject ParseFile() {
    LayoutObject root = ParseObject();
    if (Token().kind != LayoutTokenKind::EndOfText) lexer_.Fail("unexpected text after the final 'end'");
    return root;
  }

private:
  const LayoutToken& Token() const { return lexer_.Current(); }

  // Only looks at the token and does not consume it, so ParseObject can take its line and
  // ParseObject's loop can use it to tell a child from a property.
  std::optional<LayoutObjectKind> ObjectKeyword() const {
    for (LayoutObjectKind kind : {LayoutObjectKind::Object, LayoutObjectKind::Inherited, LayoutObjectKind::Inline}) {
      if (Token().IsKeyword(LayoutObjectKeyword(kind))) return kind;
    }
    return std::nullopt;
  }

  void Expect(char symbol, const std::string& what) {
    if (!Token().IsSymbol(symbol)) lexer_.Fail("expected '" + std::string(1, symbol) + "' " + what);
    lexer_.Advance();
  }

  std::string ExpectIdentifier(const std::string& what) {
    if (Token().kind != LayoutTokenKind::Identifier) lexer_.Fail("expected " + what);
    // Copied before Advance, which overwrites the current token.
    std::string name = Token().text;
    lexer_.Advance();
    return name;
  }

  int64_t ExpectInteger(const std::string& what) {
    if (Token().kind != LayoutTokenKind::Integer) lexer_.Fail("expected " + what);
    int64_t value = Token().integer;
    lexer_.Advance();
    return value;
  }

  // Objects, lists and collections share one count, so a mix of them is limited too. A throw skips
  // Leave, which does no harm because the parser is then abandoned.
  void Enter() {
    if (++depth_ > kMaxDepth) lexer_.Fail("nested too deeply");
  }
  void Leave() { --depth_; }

  std::optional<int64_t> ParseIndex() {
    if (!Token().IsSymbol('[')) return std::nullopt;
    lexer_.Advance();
    int64_t index = ExpectInteger("an index");
    Expect(']', "after the index");
    return index;
  }

  LayoutObject ParseObject() {
    std::optional<LayoutObjectKind> kind = ObjectKeyword();
    if (!kind) lexer_.Fail("expected 'object', 'inherited' or 'inline'");
    Enter();
    LayoutObject object;
    object.kind = *kind;
    object.line = Token().line;
    lexer_.Advance();
    // Whether this is the object's name or its class is known only from the next token: a ':'
    // makes it the name, as in "MainForm: TMainForm", otherwise it is the class of an unnamed
    // object.
    std::string first = ExpectIdentifier("an object name or class name");
    if (Token().IsSymbol(':')) {
      lexer_.Advance();
      object.name = std::move(first);
      object.className = ExpectIdentifier("a class name after ':'");
    } else {
      object.className = std::move(first);
    }
    object.position = ParseIndex();
    while (!Token().IsKeyword("end")) {
      // Reported here so that the message speaks of the missing 'end' rather than of a property
      // name.
      if (Token().kind == LayoutTokenKind::EndOfText) lexer_.Fail("unexpected end of file, expected 'end'");
      // The object keywords win over property names, and children and properties may be mixed;
      // each kind keeps its own file order.
      if (ObjectKeyword()) {
        object.children.push_back(ParseObject());
      } else {
        object.properties.push_back(ParseProperty());
      }
    }
    lexer_.Advance();
    Leave();
    return object;
  }

  LayoutProperty ParseProperty() {
    LayoutProperty property;
    property.line = Token().line;
    property.path = ExpectIdentifier("a property name or 'end'");
    Expect('=', "after property name");
    property.value = ParseValue();
    return property;
  }

  LayoutValue ParseValue() {
    // Refers to the lexer's current token, so the value must be built from it before Advance runs
    // below.
    const LayoutToken& token = Token();
    LayoutValue value;
    switch (token.kind) {
      case LayoutTokenKind::Integer: value = LayoutValue::Integer(token.integer); break;
      case LayoutTokenKind::Float: value = LayoutValue::Float(token.number); break;
      case LayoutTokenKind::Identifier: value = LayoutValue::Identifier(token.text); break;
      case LayoutTokenKind::Binary: value = LayoutValue::Binary(token.bytes); break;
      // This case and the bracketed ones return directly, since their methods have already moved
      // past their last token; the Advance below would swallow the one after it.
      case LayoutTokenKind::String: return ParseJoinedString();
      case LayoutTokenKind::Symbol:
        if (token.IsSymbol('[')) return ParseSet();
        if (token.IsSymbol('(')) return ParseList();
        if (token.IsSymbol('<')) return ParseCollection();
        // Any other symbol, such as a stray ',', is refused like the end of the text.
        [[fallthrough]];
      default: lexer_.Fail("expected a value");
    }
    lexer_.Advance();
    return value;
  }

  // 'one' + 'two' + ... : the parts of a long string, split over lines.
  LayoutValue ParseJoinedString() {
    std::string text = Token().text;
    lexer_.Advance();
    // Only '+' joins strings across blanks: ('a' + 'b') is a list of one item, ('a' 'b') a list of
    // two.
    while (Token().IsSymbol('+')) {
      lexer_.Advance();
      if (Token().kind != LayoutTokenKind::String) lexer_.Fail("expected a string after '+'");
      text += Token().text;
      lexer_.Advance();
    }
    return LayoutValue::String(std::move(text));
  }

  LayoutValue ParseSet() {
    lexer_.Advance();  // '['
    std::vector<std::string> names;
    // Allows the empty set "[]". Inside the loop a name must follow each comma, so "[fsBold,]" is
    // an error.
    if (!Token().IsSymbol(']')) {
      for (;;) {
        names.push_back(ExpectIdentifier("a name in the set"));
        if (Token().IsSymbol(']')) break;
        Expect(',', "or ']' in the set");
      }
    }
    lexer_.Advance();  // ']'
    return LayoutValue::Set(std::move(names));
  }

  LayoutValue ParseList() {
    Enter();
    lexer_.Advance();  // '('
    std::vector<LayoutValue> items;
    while (!Token().IsSymbol(')')) {
      if (Token().kind == LayoutTokenKind::EndOfText) lexer_.Fail("unexpected end of file, expected ')'");
      // Items follow one another without separators and can be values of any kind, lists included.
      items.push_back(ParseValue());
    }
    lexer_.Advance();
    Leave();
    return LayoutValue::List(std::move(items));
  }

  LayoutValue ParseCollection() {
    Enter();
    lexer_.Advance();  // '<'
    std::vector<LayoutCollectionItem> items;
    while (!Token().IsSymbol('>')) {
      // Also catches the end of the text, so this loop needs no separate check for it.
      if (!Token().IsKeyword("item")) lexer_.Fail("expected 'item' or '>'");
      LayoutCollectionItem item;
      item.line = Token().line;
      lexer_.Advance();
      item.index = ParseIndex();
      while (!Token().IsKeyword("end")) {
        if (Token().kind == LayoutTokenKind::EndOfText) lexer_.Fail("unexpected end of file, expected 'end'");
        // Property values can hold collections again; the depth count taken by Enter bounds that
        // nesting.
        item.properties.push_back(ParseProperty());
      }
      lexer_.Advance();
      items.push_back(std::move(item));
    }
    lexer_.Advance();
    Leave();
    return LayoutValue::Collection(std::move(items));
  }

  // Keeps only a view of the text, which therefore has to outlive the parser.
  LayoutLexer lexer_;
  int depth_ = 0;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text, const std::string& fileName) {
  return LayoutParser(text, fileName).ParseFile();
}

LayoutObject LoadLayoutFile(const std::filesystem::path& path) {
  // Binary mode hands the lexer the bytes unchanged; it skips '\r' as a blank.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw rtl::EFileError("Cannot open layout file " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file is not a read error: it passes here and ParseObject then reports the missing
  // object keyword.
  if (file.bad()) throw rtl::EFileError("Cannot read layout file " + path.string());
  // The temporary string lives until the end of this statement, long enough for the lexer's view
  // of it.
  return ParseLayout(text.str(), path.filename().string());
}

}  // namespace vcl
