#pragma once
// The tax-authority message envelope (TaxML): requests are text lines, CR LF after each, UTF-8 and then
// Base64, with an opening element whose attributes and blanks differ per task; replies are Base64 XML
// whose elements are found among the document element's children.

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace carravel {

// The first line of the task's message; rtl::Exception for a task without a message.
std::string TaxMlOpening(const std::string& taskId);

// The message of the lines as the body member "data" carries it.
std::string TaxMlData(const std::vector<std::string>& lines);

// "<name>" + the XML-escaped value + "</name>".
std::string TaxMlElement(const std::string& name, const std::string& value);

// The gateway's own escaping of names and document numbers, every occurrence, in this order: "&", ">",
// "<", blank ("&nbsp;"), "'", double quote, "#" ("&#35;").
std::string TaxMlWireEscape(const std::string& value);

// "<name>" + the value as TaxMlWireEscape gives it + "</name>".
std::string TaxMlWireElement(const std::string& name, const std::string& value);

// The reply's message. Data that is no Base64 or no XML raises rtl::Exception.
class TaxMlReply {
public:
  explicit TaxMlReply(const std::string& data);
  ~TaxMlReply();

  // The text of the document element's first child element of the name; rtl::Exception "未找到节点" +
  // name when there is none.
  std::string Text(const std::string& name) const;
  // The document element.
  pugi::xml_node Root() const;
  // The child element of the name, or an empty node.
  pugi::xml_node Node(const std::string& name) const;

private:
  std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace carravel
