#pragma once
// The page a web browser holds, without an HTML engine: the page's text, split at its body element so
// that the body's content (InnerHTML, InnerText) and inline style can be read and changed and the page
// written out again with the changes (Html). A page without a body element is all body.

#include <string>
#include <string_view>

#include "vcl/controls/web_style.h"

namespace vcl {

class TWebElement {
public:
  TWebElement(std::string tagName, std::string attributes, std::string innerHtml);

  // Upper case, as the original reports it: "BODY".
  const std::string& TagName() const { return tagName_; }
  const std::string& InnerHTML() const { return innerHtml_; }
  void SetInnerHTML(std::string_view html) { innerHtml_ = std::string(html); }
  // The content's readable text (see HtmlToText); setting it replaces the content by the text, escaped.
  std::string InnerText() const;
  void SetInnerText(std::string_view text);
  TWebStyle& Style() { return style_; }
  const TWebStyle& Style() const { return style_; }
  // The element written out, its style attribute as the style now is.
  std::string OuterHTML() const;

private:
  std::string tagName_;
  std::string attributes_;  // as written, without the style attribute
  std::string innerHtml_;
  TWebStyle style_;
};

class TWebDocument {
public:
  // html is UTF-8; an empty text is an empty page (about:blank).
  TWebDocument(std::string url, std::string_view html);

  const std::string& Url() const { return url_; }
  // The text of the title element; "" without one.
  std::string Title() const;
  TWebElement& Body() { return body_; }
  const TWebElement& Body() const { return body_; }
  // The page as it stands now: the text before and after the body as loaded, the body as changed.
  std::string Html() const;

private:
  std::string url_;
  std::string before_;  // up to the body's start tag
  std::string after_;   // from the body's end tag on (that tag excluded)
  bool hadBody_ = false;
  TWebElement body_;
};

}  // namespace vcl
