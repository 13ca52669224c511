#pragma once
// A print document drawn as the simulated gateway returns it: one page of PDF, a line "caption：text"
// for each field (an element with the attribute "node-name"), and each row (an element with the
// attribute "index") as its index followed by its own fields, indented. Elements with neither only group
// what they hold. A document too long for the page is drawn smaller, so that it keeps to one page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gateway {

// The lines drawn for the XML text; nullopt with the parser's reason in error for text that is no XML
// document.
std::optional<std::vector<std::string>> PrintDocumentLines(std::string_view xml, std::string& error);

// The PDF's bytes; nullopt with a reason in error as above.
std::optional<std::string> PrintDocumentPdf(std::string_view xml, std::string& error);

}  // namespace gateway
