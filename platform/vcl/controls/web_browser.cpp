/*
 * Keeps the visited addresses with an index to the current one and loads pages synchronously.
 * Navigate, GoBack and GoForward go through Open, which asks OnBeforeNavigate2, updates the
 * history, calls Load and fires the completion events; Refresh calls Load directly. Load replaces
 * document_, so a pointer got earlier from Document() no longer holds. Paint draws from the
 * current document.
 */
#include "vcl/controls/web_browser.h"

#include <cctype>

#include "rtl/ascii_name.h"
#include "rtl/encoding.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "win/path.h"

namespace vcl {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsRemote(const std::string& url) {
  return rtl::StartsText("http://", url) || rtl::StartsText("https://", url);
}

bool IsAbout(const std::string& url) { return rtl::StartsText("about:", url); }

// "a%20b" becomes "a b"; a percent sign without two hex digits after it is copied as it stands, so
// "100%" stays whole. Checking the digits first also keeps std::stoi from throwing.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) && hex(text[i + 2])) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The local path an address names: "file:///C:/x.html" -> "C:/x.html", "file:///tmp/x" -> "/tmp/x".
std::string LocalPath(const std::string& url) {
  // A plain path is returned undecoded, so a percent sign in a file name survives.
  if (!rtl::StartsText(kFileScheme, url)) return url;
  std::string path = PercentDecoded(std::string_view(url).substr(kFileScheme.size()));
  // "/C:/x.html" has its colon at index 2, which marks the leading slash as part of the address
  // and not of the path.
  bool drivePath = path.size() > 2 && path[0] == '/' && path[2] == ':';
  return drivePath ? path.substr(1) : path;
}

// The address the original reports for a local file: forward slashes under "file:///".
std::string FileUrl(const std::string& path) {
  std::string slashed = rtl::StringReplace(path, "\\", "/", rtl::ReplaceAll);
  return std::string(kFileScheme) + (slashed.starts_with("/") ? "" : "/") + slashed;
}

// A page file's text as UTF-8: UTF-8 (a byte-order mark dropped) or, as the original's pages may be,
// GBK.
std::string PageText(std::string bytes) {
  if (bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  // GBK is tried only when the bytes are not valid UTF-8, so a plain ASCII page passes unchanged.
  return rtl::IsValidUtf8(bytes) ? bytes : rtl::GbkToUtf8(bytes);
}

// "#RGB" and "#RRGGBB" (CSS order); clWhite for anything else, the page's default.
TColor CssColor(const std::string& value) {
  std::string hex = rtl::Trim(value);
  // Each digit is doubled: "#1af" becomes "#11aaff", which ends as red 17, green 170, blue 255.
  // The test below lets only hex digits through, so std::stoul cannot throw.
  if (hex.size() == 4 && hex[0] == '#') hex = std::string("#") + hex[1] + hex[1] + hex[2] + hex[2] + hex[3] + hex[3];
  if (hex.size() != 7 || hex[0] != '#' ||
      hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return clWhite;
  }
  unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
  return RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

}  // namespace

TWebBrowser::TWebBrowser(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 300, 150); }

TWebBrowser::~TWebBrowser() = default;

const TComponentClass& TWebBrowser::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TWebBrowser>("TWebBrowser", &TWinControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TWebBrowser>& TWebBrowser::StaticProperties() {
  static const rtl::PropertyTable<TWebBrowser> table = [] {
    rtl::PropertyTable<TWebBrowser> t("TWebBrowser", TWinControl::StaticProperties());
    t.AddBoolean("Silent", &TWebBrowser::Silent, &TWebBrowser::SetSilent);
    return t;
  }();
  return table;
}

TEventSlot TWebBrowser::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnNavigateComplete2", &OnNavigateComplete2},
                                         {"OnDocumentComplete", &OnDocumentComplete},
                                         {"OnNavigateError", &OnNavigateError}});
  // A monostate slot means the name is none of those listed, and the base class is asked.
  return std::holds_alternative<std::monostate>(slot) ? TCustomControl::FindEvent(name) : slot;
}

void TWebBrowser::Navigate(const std::string& url) { Open(url, historyIndex_ + 1, true); }

bool TWebBrowser::GoBack() {
  // At the first entry the test fails before Open is called, so no event fires. Otherwise
  // OnBeforeNavigate2 can cancel this move too.
  return historyIndex_ > 0 && Open(history_[historyIndex_ - 1], historyIndex_ - 1, false);
}

bool TWebBrowser::GoForward() {
  return historyIndex_ + 1 < static_cast<int>(history_.size()) &&
         Open(history_[historyIndex_ + 1], historyIndex_ + 1, false);
}

void TWebBrowser::Refresh() {
  if (historyIndex_ < 0) return;
  // A file that cannot be read still fires OnNavigateError from inside Load.
  Load(history_[historyIndex_]);
  if (OnDocumentComplete) OnDocumentComplete(this);
}

bool TWebBrowser::Open(std::string url, int historyIndex, bool newEntry) {
  bool cancel = false;
  if (OnBeforeNavigate2) OnBeforeNavigate2(this, url, cancel);
  if (cancel) return false;
  if (newEntry) {
    // Drops the entries ahead of the current one: with A, B, C and B current, navigating to D
    // leaves A, B, D. The first navigation starts from index -1 and so resizes to 0.
    history_.resize(historyIndex);
    history_.push_back(url);
  }
  historyIndex_ = historyIndex;
  Load(url);
  if (OnNavigateComplete2) OnNavigateComplete2(this);
  if (OnDocumentComplete) OnDocumentComplete(this);
  return true;
}

void TWebBrowser::Load(const std::string& url) {
  if (IsRemote(url) || IsAbout(url)) {
    locationUrl_ = url;
    document_ = std::make_unique<TWebDocument>(url, "");
    Invalidate();
    return;
  }
  std::string path = win::ResolvePath(LocalPath(url));
  // Rebuilt from the resolved path, so the reported address may differ from the history entry,
  // which keeps what was given.
  locationUrl_ = FileUrl(path);
  std::string text;
  bool failed = false;
  try {
    rtl::MemoryStream file;
    file.LoadFromFile(path);
    text = PageText(std::string(file.Bytes()));
  } catch (const rtl::Exception&) {
    failed = true;
  }
  // After a failed read text is still empty, which gives the empty page. The document and address
  // are in place before OnNavigateError fires, so its handler sees the new page.
  document_ = std::make_unique<TWebDocument>(locationUrl_, text);
  if (failed && OnNavigateError) OnNavigateError(this);
  Invalidate();
}

std::string TWebBrowser::LocationName() const {
  std::string title = document_ ? document_->Title() : std::string();
  return title.empty() ? locationUrl_ : title;
}

void TWebBrowser::Paint() {
  TCanvas& canvas = *Canvas();
  const TWebElement* body = document_ ? &document_->Body() : nullptr;
  canvas.Brush().SetColor(body ? CssColor(body->Style().BackgroundColor()) : clWhite);
  canvas.FillRect(ClientRect());
  // The frame is also drawn before any page is loaded.
  if (!body || !rtl::SameAsciiName(rtl::Trim(body->Style().Border()), "none")) {
    canvas.Brush().SetColor(clGray);
    canvas.FrameRect(ClientRect());
  }
  if (!body) return;
  canvas.Font().Assign(Font());
  // A clear brush keeps the text from painting its own background over the page colour. The text
  // is inset by 8 on each side, so a client area of 300 by 150 leaves 284 by 134, and DT_NOPREFIX
  // shows an ampersand as written.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect textRect = ClientRect().Inflate(-8, -8);
  DrawText(canvas, body->InnerText(), textRect, DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace vcl
