/*
 * Splits a page's HTML into the text before the body, the body element and the text after it, and
 * joins them again in Html. Tags are looked for in a copy made by AsciiNameKey, and the positions
 * found are used on the original text, so both must have the same length. A TWebElement keeps its
 * style apart from its other attributes, so that OuterHTML can write the style as it now is. Title
 * looks only at the text before the body.
 */
#include "vcl/controls/web_document.h"

#include "rtl/ascii_name.h"
#include "rtl/strings.h"
#include "vcl/graphics/html_space.h"
#include "vcl/graphics/html_text.h"

namespace vcl {

namespace {

// Where a start tag "<name" begins in lower-case text, or npos.
size_t FindStartTag(const std::string& lower, std::string_view name, size_t from = 0) {
  std::string opener = "<" + std::string(name);
  for (size_t at = lower.find(opener, from); at != std::string::npos; at = lower.find(opener, at + 1)) {
    // The character after the name must end it, so "<bodyguard>" is not taken for "<body>".
    size_t next = at + opener.size();
    if (next == lower.size() || IsHtmlSpace(lower[next]) || lower[next] == '>' || lower[next] == '/') return at;
  }
  return std::string::npos;
}

// The '>' that ends the tag starting at `at`, skipping quoted attribute values; npos when none.
size_t TagEnd(std::string_view text, size_t at) {
  // In <body title="a>b"> the first '>' lies inside quotes and is passed over; a quote of the
  // other kind inside a value does not close it.
  char quote = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (quote != 0) {
      if (text[i] == quote) quote = 0;
    } else if (text[i] == '"' || text[i] == '\'') {
      quote = text[i];
    } else if (text[i] == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

struct SplitAttribute {
  std::string value;  // the style text, unquoted
  std::string rest;   // the attributes without it
};

// Takes the attribute `name` (quoted or not) out of an attribute text.
SplitAttribute TakeAttribute(const std::string& attributes, std::string_view name) {
  std::string lower = rtl::AsciiNameKey(attributes);
  for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    // The name must come first or follow a blank, so "data-style" does not match "style".
    if (at > 0 && !IsHtmlSpace(lower[at - 1])) continue;
    size_t i = at + name.size();
    while (i < lower.size() && IsHtmlSpace(lower[i])) ++i;
    if (i >= lower.size() || lower[i] != '=') continue;
    ++i;
    while (i < lower.size() && IsHtmlSpace(lower[i])) ++i;
    size_t valueStart = i;
    size_t valueEnd;
    size_t end;
    if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) {
      valueStart = i + 1;
      valueEnd = lower.find(lower[i], valueStart);
      // A value whose quote is never closed runs to the end of the attributes.
      if (valueEnd == std::string::npos) valueEnd = lower.size();
      end = std::min(valueEnd + 1, lower.size());
    } else {
      valueEnd = valueStart;
      while (valueEnd < lower.size() && !IsHtmlSpace(lower[valueEnd])) ++valueEnd;
      end = valueEnd;
    }
    // Cutting the blank as well leaves the others evenly spaced: class="a" style="color:red"
    // id="b" becomes class="a" id="b". The pieces come from the original text, so their letter
    // case is kept.
    size_t cutFrom = at > 0 ? at - 1 : at;  // with the blank in front of it
    return {attributes.substr(valueStart, valueEnd - valueStart), attributes.substr(0, cutFrom) + attributes.substr(end)};
  }
  return {"", attributes};
}

}  // namespace

TWebElement::TWebElement(std::string tagName, std::string attributes, std::string innerHtml)
    : tagName_(rtl::UpperCase(tagName)) {
  // Style is taken out here because OuterHTML writes it from style_; left in, it would appear
  // twice.
  SplitAttribute style = TakeAttribute(attributes, "style");
  attributes_ = std::move(style.rest);
  style_.SetCssText(style.value);
  innerHtml_ = std::move(innerHtml);
}

std::string TWebElement::InnerText() const { return HtmlToText(innerHtml_); }

void TWebElement::SetInnerText(std::string_view text) { innerHtml_ = EscapeHtml(text); }

std::string TWebElement::OuterHTML() const {
  std::string name = rtl::LowerCase(tagName_);
  std::string css = style_.CssText();
  std::string styleAttribute = css.empty() ? std::string() : " style=\"" + EscapeHtml(css) + "\"";
  // The attributes bring their own leading blank from the source, so none is added after the name.
  return "<" + name + attributes_ + styleAttribute + ">" + innerHtml_ + "</" + name + ">";
}

// The body starts as an empty element and is replaced once the split is known. For "<html><body
// id=a>Hi</body></html>" start is 6 and startEnd 16, so the attributes are " id=a", the content is
// "Hi" and after_ is "</html>".
TWebDocument::TWebDocument(std::string url, std::string_view html) : url_(std::move(url)), body_("body", "", "") {
  std::string text(html);
  std::string lower = rtl::AsciiNameKey(text);
  size_t start = FindStartTag(lower, "body");
  size_t startEnd = start == std::string::npos ? std::string::npos : TagEnd(text, start);
  if (startEnd == std::string::npos) {
    // Without a complete start tag the whole text becomes the content, and hadBody_ stays false so
    // that Html adds no tag of its own accord.
    body_ = TWebElement("body", "", text);
    return;
  }
  hadBody_ = true;
  before_ = text.substr(0, start);
  size_t contentStart = startEnd + 1;
  // The last end tag counts, so an earlier "</body" inside the content does not cut it short. When
  // there is none after the start tag, the content runs to the end of the text and after_ stays
  // empty.
  size_t close = lower.rfind("</body");
  if (close == std::string::npos || close < contentStart) close = text.size();
  size_t closeEnd = close == text.size() ? std::string::npos : TagEnd(text, close);
  after_ = closeEnd == std::string::npos ? std::string() : text.substr(closeEnd + 1);
  std::string attributes = text.substr(start + 5, startEnd - start - 5);
  // The closing slash of "<body/>" is no attribute and would otherwise be written back as one.
  if (!attributes.empty() && attributes.back() == '/') attributes.pop_back();
  body_ = TWebElement("body", attributes, text.substr(contentStart, close - contentStart));
}

std::string TWebDocument::Title() const {
  std::string lower = rtl::AsciiNameKey(before_);
  size_t start = FindStartTag(lower, "title");
  size_t startEnd = start == std::string::npos ? std::string::npos : TagEnd(before_, start);
  if (startEnd == std::string::npos) return {};
  size_t close = lower.find("</title", startEnd);
  // An unclosed title takes all the text up to the body.
  if (close == std::string::npos) close = before_.size();
  return HtmlToText(std::string_view(before_).substr(startEnd + 1, close - startEnd - 1));
}

std::string TWebDocument::Html() const {
  // A page that came without a body tag gets one only when a style is set, since the style needs a
  // tag to be written in.
  bool writeTag = hadBody_ || !body_.Style().CssText().empty();
  return before_ + (writeTag ? body_.OuterHTML() : body_.InnerHTML()) + after_;
}

}  // namespace vcl
