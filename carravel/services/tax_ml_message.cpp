/*
 * Builds a request message as a list of text lines and joins them at the end. A message starts
 * with the declaration and the root tag, on two lines or one, grows by Line and Element, and comes
 * out through Text, which both Base64 forms use. Lines appear in the order they were added, so
 * Close has to be called last.
 */
#include "carravel/services/tax_ml_message.h"

#include "carravel/system/tax_ml_namespaces.h"
#include "carravel/system/xml_escape.h"
#include "carravel/transport/business_call.h"
#include "rtl/base64.h"

namespace carravel {

const char kTaxMlDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

std::string TaxMlRootTag(const TaxMlRoot& root) {
  const std::string number = root.numbersEmpty ? "" : "String";
  const std::string xmlbh = R"( xmlbh=")" + number + "\"";
  const std::string bbh = R"( bbh=")" + number + "\"";
  // With the defaults the number attributes read xmlbh="String" bbh="String" xmlmc="String";
  // xmlbhFirst swaps only the first two.
  return R"(<taxML xsi:type=")" + root.type + "\"" + (root.xmlbhFirst ? xmlbh + bbh : bbh + xmlbh) + R"( xmlmc=")" +
         number + "\"" + std::string(root.blanksBeforeLocation, ' ') + R"(xsi:schemaLocation=")" + kTaxMlNamespace +
         (root.blankBeforeFile ? " " : "") + root.schemaFile + R"(" xmlns=")" + kTaxMlNamespace + R"(" xmlns:xsi=")" +
         kXmlSchemaInstance + R"(">)";
}

std::string OneLineTaxMl(const TaxMlRoot& root, const std::string& content) {
  return kTaxMlDeclaration + TaxMlRootTag(root) + content + "</taxML>";
}

TaxMlMessage::TaxMlMessage(const TaxMlRoot& root) : lines_{kTaxMlDeclaration, TaxMlRootTag(root)} {}

TaxMlMessage TaxMlMessage::OneLineOpening(const TaxMlRoot& root) {
  TaxMlMessage message;
  message.lines_.push_back(kTaxMlDeclaration + TaxMlRootTag(root));
  return message;
}

void TaxMlMessage::Line(const std::string& line) { lines_.push_back(line); }

void TaxMlMessage::Element(const std::string& name, const std::string& value) {
  lines_.push_back("<" + name + ">" + XmlEscaped(value) + "</" + name + ">");
}

void TaxMlMessage::Close() { lines_.push_back("</taxML>"); }

std::string TaxMlMessage::Text(bool lastBreak) const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  // Removes the two characters of the final CR LF. The test for an empty text keeps the unsigned
  // size from wrapping around when there are no lines.
  if (!lastBreak && !text.empty()) text.resize(text.size() - 2);
  return text;
}

std::string TaxMlMessage::Utf8Data(bool lastBreak) const { return rtl::Base64Encode(Text(lastBreak)); }

std::string TaxMlMessage::LocalData(bool lastBreak) const {
  // Converts before encoding, because Base64 has to carry the code page's bytes.
  return rtl::Base64Encode(LocalBytes(Text(lastBreak)));
}

}  // namespace carravel
