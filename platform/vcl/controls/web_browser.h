#pragma once
// TWebBrowser: the embedded browser without an engine. Navigate opens a page: a local file ("file://"
// address or a path, Windows-style paths too) is read and held as text; an http(s) address is not
// fetched and gives an empty page under that address. The page is a TWebDocument whose body text and
// style can be read and changed. Navigation runs at once, firing OnBeforeNavigate2 (which may cancel:
// then nothing changes), OnNavigateComplete2 and OnDocumentComplete, in that order. The control paints
// the body's background colour, a frame unless the body's border is "none", and the body's text.

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/custom_control.h"
#include "vcl/controls/web_document.h"

namespace vcl {

// url is the address as given to Navigate; setting cancel stops the navigation.
using TBeforeNavigateEvent = std::function<void(TObject* sender, const std::string& url, bool& cancel)>;

class TWebBrowser : public TCustomControl {
public:
  explicit TWebBrowser(TComponent* owner);
  ~TWebBrowser() override;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TWebBrowser>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // A local file that cannot be read gives an empty page and fires OnNavigateError before the
  // completion events, as the original shows its error page; nothing is raised.
  void Navigate(const std::string& url);
  // Reads the current page again: only OnDocumentComplete fires.
  void Refresh();
  // Return false when there is no page to go to (or the navigation was cancelled).
  bool GoBack();
  bool GoForward();

  // "file:///C:/dir/page.html" for a local file, the address itself otherwise; "" before any page.
  const std::string& LocationURL() const { return locationUrl_; }
  // The page's title, or its address when it has none.
  std::string LocationName() const;
  // Null before the first navigation.
  TWebDocument* Document() { return document_.get(); }
  const TWebDocument* Document() const { return document_.get(); }
  // Navigation is synchronous: never busy, always complete (4) once a page is shown.
  bool Busy() const { return false; }
  int ReadyState() const { return document_ ? 4 : 0; }

  bool Silent() const { return silent_; }
  void SetSilent(bool value) { silent_ = value; }

  TBeforeNavigateEvent OnBeforeNavigate2;
  TNotifyEvent OnNavigateComplete2;
  TNotifyEvent OnDocumentComplete;
  TNotifyEvent OnNavigateError;

protected:
  void Paint() override;

private:
  // url by value: it may be an entry of history_, which a new entry reshapes.
  bool Open(std::string url, int historyIndex, bool newEntry);
  void Load(const std::string& url);

  std::unique_ptr<TWebDocument> document_;
  std::string locationUrl_;
  std::vector<std::string> history_;  // addresses as given to Navigate
  int historyIndex_ = -1;
  bool silent_ = false;
};

}  // namespace vcl
