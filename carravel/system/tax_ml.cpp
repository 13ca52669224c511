/*
 * Builds tax-authority requests as text and opens the replies for lookup. A request starts with
 * the opening tag that a constant table gives for its task, continues with element lines whose
 * values are escaped in one of two ways, and is joined and Base64-encoded at the end. The reply
 * class goes the other way: its constructor decodes, checks and parses, so an object that exists
 * holds a document with a root element. Lookups by name then see that root's direct children, not
 * deeper ones.
 */
#include "carravel/system/tax_ml.h"

#include <utility>

#include <pugixml.hpp>

#include "carravel/system/tax_ml_namespaces.h"
#include "carravel/system/xml_escape.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// One task's variations of the opening line. They are kept as data so that TaxMlOpening can
// assemble all tasks with the same code.
struct Envelope {
  const char* taskId;
  const char* type;
  const char* schemaFile;
  // DeclarationAndBlank leaves one space between the XML declaration and the taxML tag; None
  // starts the line with the tag itself.
  enum { Declaration, DeclarationAndBlank, None } declaration;
  // With the blank, xsi:schemaLocation holds two parts, namespace and file name. Without it the
  // file name directly follows the namespace's final slash and the two form one string.
  bool blankBeforeFile;
  bool xmlbhFirst;  // xmlbh before bbh
};

// Row 0121, for example, gives a line without a declaration, with xmlbh before bbh and a blank
// before the schema file name.
constexpr Envelope kEnvelopes[] = {
    {"0108", "CyhSbfDwbsryXxcxRequest", "TaxMLBw_SBFGL_DJ_00121_Request_V1.0.xsd", Envelope::DeclarationAndBlank, false, false},
    {"0109", "DwbsRyXxBcRequest", "TaxMLBw_SBFGL_DJ_00120_Request_V1.0", Envelope::DeclarationAndBlank, false, false},
    {"0121", "HXZGDJ00004Request", "TaxMLBw_HXZG_DJ_00004_Request_V1.0.xsd", Envelope::None, true, true},
    {"0122", "CyhSbfDwWglcbxxCxRequest", "TaxMLBw_SBFGL_DJ_00122_Request_V1.0.xsd", Envelope::Declaration, true, false},
    {"0123", "SbfDwGlDjSqRequest", "TaxMLBw_SBFGL_DJ_00123_Request_V1.0.xsd", Envelope::Declaration, false, false},
    {"0124", "CyhSbfDwGldjSpjgCxRequest", "TaxMLBw_SBFGL_DJ_00124_Response_V1.0.xsd", Envelope::Declaration, true, false},
    {"0169", "SbfGcxmCbdjxxCxRequest", "TaxMLBw_SBFGL_DJ_00128_Request_V1.0.xsd", Envelope::Declaration, false, false},
    {"0203", "SbfPtqyDjxxCxRequest", "TaxMLBw_SBFGL_DJ_00134_Request_V1.0.xsd", Envelope::Declaration, false, false},
    {"0251", "SbfCyhCbdjTsjfSshqRequest", "TaxMLBw_SBFGL_GY_00105_Request_V1.0.xsd", Envelope::Declaration, false, false},
};


}  // namespace

std::string TaxMlOpening(const std::string& taskId) {
  for (const Envelope& e : kEnvelopes) {
    if (taskId != e.taskId) continue;
    std::string line = e.declaration == Envelope::None ? "" : kDeclaration;
    if (e.declaration == Envelope::DeclarationAndBlank) line += " ";
    const std::string numbers = e.xmlbhFirst ? R"( xmlbh="String" bbh="String")" : R"( bbh="String" xmlbh="String")";
    line += std::string(R"(<taxML xsi:type=")") + e.type + "\"" + numbers + R"( xmlmc="String" xsi:schemaLocation=")" +
            kTaxMlNamespace + (e.blankBeforeFile ? " " : "") + e.schemaFile + R"(" xmlns=")" + kTaxMlNamespace +
            R"(" xmlns:xsi=")" + kXmlSchemaInstance + R"(">)";
    return line;
  }
  // Reached when no row matches, so a new task needs its row in kEnvelopes before its message can
  // be built.
  throw rtl::Exception("No tax-authority message for task " + taskId);
}

std::string TaxMlData(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF too: the lines "a" and "b" become 6 bytes, which Base64 turns
  // into 8 characters.
  for (const std::string& line : lines) text += line + "\r\n";
  return rtl::Base64Encode(text);
}

// Only the value is escaped. The name goes into both tags as given, so it must already be a valid
// element name.
std::string TaxMlElement(const std::string& name, const std::string& value) {
  return "<" + name + ">" + XmlEscaped(value) + "</" + name + ">";
}

std::string TaxMlWireEscape(const std::string& value) {
  std::string escaped = value;
  // "&" has to come first, because every later replacement brings in an "&" of its own. Were it
  // last, "<" would become "&lt;" and then "&amp;lt;". In the order used, "A #1" becomes
  // "A&nbsp;&#35;1".
  for (const auto& [from, to] : {std::pair{"&", "&amp;"}, {">", "&gt;"}, {"<", "&lt;"}, {" ", "&nbsp;"},
                                 {"'", "&apos;"}, {"\"", "&quot;"}, {"#", "&#35;"}}) {
    escaped = rtl::StringReplace(escaped, from, to, rtl::ReplaceAll);
  }
  return escaped;
}

std::string TaxMlWireElement(const std::string& name, const std::string& value) {
  return "<" + name + ">" + TaxMlWireEscape(value) + "</" + name + ">";
}

TaxMlReply::TaxMlReply(const std::string& data) : document_(std::make_unique<pugi::xml_document>()) {
  const std::string xml = rtl::Base64Decode(data).value_or("");
  // Data that cannot be decoded and data that decodes to nothing both arrive here as an empty
  // string and raise the same exception.
  if (xml.empty()) throw rtl::Exception("返回报文不是Base64编码");
  // The document is read as UTF-8: bytes that are none would reach the rows and fail wherever they are
  // written out again.
  if (!rtl::IsValidUtf8(xml)) throw rtl::Exception("返回报文不是XML：文本不是有效的UTF-8编码");
  // Comments stay in the document: a comment among a list's records counts as a record of its own.
  pugi::xml_parse_result parsed = document_->load_buffer(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
  if (!parsed || !document_->document_element()) throw rtl::Exception(std::string("返回报文不是XML：") + parsed.description());
}

// Defined here because the header only forward-declares xml_document, and unique_ptr needs the
// complete type to delete it.
TaxMlReply::~TaxMlReply() = default;

// The returned node is a handle into document_, so it must not be used after this TaxMlReply is
// gone. The same holds for Node.
pugi::xml_node TaxMlReply::Root() const { return document_->document_element(); }

pugi::xml_node TaxMlReply::Node(const std::string& name) const {
  return document_->document_element().child(name.c_str());
}

std::string TaxMlReply::Text(const std::string& name) const {
  // An element that is present but empty yields "", so callers can tell it from a missing one,
  // which throws.
  pugi::xml_node node = Node(name);
  if (!node) throw rtl::Exception("未找到节点" + name);
  return node.text().get();
}

}  // namespace carravel
