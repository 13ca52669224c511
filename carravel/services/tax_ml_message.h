#pragma once
// A tax-authority request message (TaxML) written as text, one line after another, each ending with
// CR LF (a template's last line may go without), and carried Base64-coded in the body's "data". Values
// are XML-escaped; names and fixed texts go in as written.

#include <string>
#include <vector>

namespace carravel {

// The root start tag: xsi:type, the three number attributes, xsi:schemaLocation, xmlns, xmlns:xsi.
struct TaxMlRoot {
  std::string type;
  std::string schemaFile;
  bool xmlbhFirst = true;       // "xmlbh" before "bbh" (else "bbh", "xmlbh")
  bool numbersEmpty = false;    // "bbh", "xmlbh", "xmlmc" empty instead of "String"
  bool blankBeforeFile = true;  // a blank between the namespace and the schema file name
  int blanksBeforeLocation = 1;  // blanks before "xsi:schemaLocation"
};

// `<taxML ...>` for the root.
std::string TaxMlRootTag(const TaxMlRoot& root);

class TaxMlMessage {
public:
  // The declaration line and the root tag on the next line.
  explicit TaxMlMessage(const TaxMlRoot& root);
  // The declaration and the root tag on one line.
  static TaxMlMessage OneLineOpening(const TaxMlRoot& root);

  // A line as written.
  void Line(const std::string& line);
  // "<name>" + escaped value + "</name>" on a line.
  void Element(const std::string& name, const std::string& value);
  // The end tag of the root on the last line.
  void Close();

  // The lines joined, CR LF after each; lastBreak false leaves it off the last line.
  std::string Text(bool lastBreak = true) const;
  // Base64 of the UTF-8 bytes, or of the local code page's (a character GBK cannot hold raises).
  std::string Utf8Data(bool lastBreak = true) const;
  std::string LocalData(bool lastBreak = true) const;

private:
  TaxMlMessage() = default;
  std::vector<std::string> lines_;
};

// The declaration, the root tag, the content and the end tag on one line without any line break.
std::string OneLineTaxMl(const TaxMlRoot& root, const std::string& content);

// The declaration line of every message.
extern const char kTaxMlDeclaration[];

}  // namespace carravel
