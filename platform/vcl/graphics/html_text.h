#pragma once
// HTML as plain text and plain text as HTML, for the page stand-in of the web browser: no layout, only
// what a page's readable text is.

#include <string>
#include <string_view>

namespace vcl {

// The readable text of an HTML fragment: tags dropped (with the content of script and style elements),
// character references decoded, runs of white space made one blank, and a line break for <br> and at
// the end of paragraphs, divisions, list items, table rows and headings. Leading and trailing blanks
// are trimmed.
std::string HtmlToText(std::string_view html);
// The text with &, <, > and " written as character references.
std::string EscapeHtml(std::string_view text);

}  // namespace vcl
