#pragma once
// The white space of HTML text: space, tab, carriage return, line feed and form feed.

namespace vcl {

constexpr bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace vcl
