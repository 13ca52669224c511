/*
 * Drives a browser control over pages written to a temporary folder and checks its events,
 * document, history and painting, then tests the HTML to text conversion by itself. The fixture's
 * handlers turn each event into a line of text, so a test can compare a whole sequence at once.
 * Navigation is finished when Navigate returns, which is why the tests read the document right
 * after it without waiting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/html_text.h"
#include "vcl/controls/web_browser.h"

namespace vcl {
namespace {

class WebBrowserTest : public ::testing::Test {
protected:
  void SetUp() override {
    browser_->OnBeforeNavigate2 = [this](TObject*, const std::string& url, bool& cancel) {
      events_.push_back("before " + url);
      cancel = url == cancelledUrl_;
    };
    // The address is read from the browser while the event runs, so the line also shows that
    // LocationURL was already updated by then.
    browser_->OnNavigateComplete2 = [this](TObject*) { events_.push_back("navigated " + browser_->LocationURL()); };
    browser_->OnDocumentComplete = [this](TObject*) { events_.push_back("complete " + browser_->LocationURL()); };
    browser_->OnNavigateError = [this](TObject*) { events_.push_back("error"); };
  }

  // Writing a name a second time replaces the page, which the refresh test uses to change a file
  // behind the browser's back.
  std::string Page(const std::string& name, const std::string& html) {
    rtl::testing::WriteBytes(folder_.File(name), html);
    return folder_.File(name);
  }

  // Declared before the browser and therefore destroyed after it, so the pages exist for as long
  // as the browser does.
  rtl::testing::TempFolder folder_;
  std::unique_ptr<TWebBrowser, Freer> browser_{vcl::Create<TWebBrowser>(nullptr)};
  std::vector<std::string> events_;
  std::string cancelledUrl_;
};

TEST_F(WebBrowserTest, ALocalPageLoadsAndTheEventsComeInOrder) {
  std::string path = Page("notice.html", "<html><head><title>Notice</title></head><body>Hello</body></html>");
  browser_->Navigate(path);
  std::string url = "file://" + path;
  // The first event carries the plain path; the later two carry the full address the browser made
  // from it.
  EXPECT_EQ(events_, (std::vector<std::string>{"before " + path, "navigated " + url, "complete " + url}));
  ASSERT_NE(browser_->Document(), nullptr);
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "Hello");
  EXPECT_EQ(browser_->LocationName(), "Notice");
  EXPECT_EQ(browser_->ReadyState(), 4);
}

TEST_F(WebBrowserTest, ACancelledNavigationChangesNothing) {
  std::string first = Page("first.html", "<body>first</body>");
  std::string second = Page("second.html", "<body>second</body>");
  browser_->Navigate(first);
  events_.clear();
  cancelledUrl_ = second;
  browser_->Navigate(second);
  // Refusing the first event ends the navigation there: no later event comes, and address and
  // document stay those of the first page.
  EXPECT_EQ(events_, std::vector<std::string>{"before " + second});
  EXPECT_EQ(browser_->LocationURL(), "file://" + first);
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "first");
}

TEST_F(WebBrowserTest, FileAddressesAndRemoteAddresses) {
  std::string path = Page("my page.html", "<body>x</body>");
  // The file on disk has a space in its name, so the %20 must be decoded before the file is
  // opened. LocationURL then shows the decoded form.
  browser_->Navigate("file://" + rtl::StringReplace(path, " ", "%20", rtl::ReplaceAll));
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "x");
  EXPECT_EQ(browser_->LocationURL(), "file://" + path);

  browser_->Navigate("https://etax.example/print?id=1");
  EXPECT_EQ(browser_->LocationURL(), "https://etax.example/print?id=1");
  // A remote address is taken over as the location, but the page stays empty.
  EXPECT_EQ(browser_->Document()->Body().InnerHTML(), "");
}

TEST_F(WebBrowserTest, AMissingFileGivesAnEmptyPageAndAnError) {
  browser_->Navigate(folder_.File("gone.html"));
  // A failed load still reports more than the error: four events in all, with the error second.
  // The document exists but is empty, so callers can use it without a null check.
  EXPECT_EQ(events_.size(), 4u);
  EXPECT_EQ(events_[1], "error");
  ASSERT_NE(browser_->Document(), nullptr);
  EXPECT_EQ(browser_->Document()->Html(), "");
}

TEST_F(WebBrowserTest, TheBodysTextAndStyleCanBeReadAndChanged) {
  std::string path =
      Page("doc.html", "<html><head></head><BODY class=\"page\" style=\"margin: 0; border: 2px solid\">"
                       "<p>Fees &amp; dues</p><script>var x = 1;</script><p>due&nbsp;now</p></BODY></html>");
  // Takes the place of the fixture's handler, so this test logs no "complete" line. It shows that
  // style changes made inside the event are kept once Navigate has returned.
  browser_->OnDocumentComplete = [this](TObject*) {
    TWebStyle& style = browser_->Document()->Body().Style();
    style.SetBorder("none");
    style.SetBackgroundColor("#FFFFFF");
  };
  browser_->Navigate(path);
  TWebElement& body = browser_->Document()->Body();
  EXPECT_EQ(body.TagName(), "BODY");
  // Tags and the script are dropped, paragraphs are parted by a line break, and the non-breaking
  // space stays U+00A0 instead of turning into a plain space.
  EXPECT_EQ(body.InnerText(), "Fees & dues\ndue\u00A0now");
  // A property that exists is changed where it stands, and a new one goes to the end; the margin
  // is untouched.
  EXPECT_EQ(body.Style().CssText(), "margin: 0; border: none; background-color: #FFFFFF");
  // The body tag is written anew, in lower case and with the current style, while the markup
  // inside it comes back unchanged, entities and script included.
  EXPECT_EQ(browser_->Document()->Html(),
            "<html><head></head><body class=\"page\" style=\"margin: 0; border: none; background-color: #FFFFFF\">"
            "<p>Fees &amp; dues</p><script>var x = 1;</script><p>due&nbsp;now</p></body></html>");

  body.SetInnerText("a < b");
  // Text is escaped on its way in, so "<" cannot start a tag, and reading the text back gives the
  // original string.
  EXPECT_EQ(body.InnerHTML(), "a &lt; b");
  EXPECT_EQ(body.InnerText(), "a < b");
}

TEST_F(WebBrowserTest, APageInGbkIsReadAsText) {
  // The page names no charset, so the browser has to work out from the bytes that they are not
  // UTF-8.
  std::string path = Page("gbk.html", "<body>" + rtl::Utf8ToGbk("确认书") + "</body>");
  browser_->Navigate(path);
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "确认书");
}

TEST_F(WebBrowserTest, BackForwardAndRefresh) {
  std::string first = Page("first.html", "<body>one</body>");
  std::string second = Page("second.html", "<body>two</body>");
  EXPECT_FALSE(browser_->GoBack());
  browser_->Navigate(first);
  browser_->Navigate(second);
  ASSERT_TRUE(browser_->GoBack());
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "one");
  // The first page is the start of the history, so a second step back fails, and the step forward
  // after it still finds the second page.
  EXPECT_FALSE(browser_->GoBack());
  ASSERT_TRUE(browser_->GoForward());
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "two");

  Page("second.html", "<body>changed</body>");
  events_.clear();
  browser_->Refresh();
  // A refresh reads the file again but is no new navigation: only the completion is reported.
  EXPECT_EQ(events_, std::vector<std::string>{"complete file://" + second});
  EXPECT_EQ(browser_->Document()->Body().InnerText(), "changed");
}

TEST_F(WebBrowserTest, PaintsTheBackgroundTheFrameUnlessNoneAndTheText) {
  browser_->SetBounds(0, 0, 120, 40);
  browser_->Navigate(Page("p.html", "<body style=\"background-color: #0000FF\">Text</body>"));
  Surface surface(120, 40);
  TCanvas canvas(surface);
  browser_->PaintTo(canvas, 0, 0);
  // The corner pixel belongs to the frame. The point (60, 35) lies below the text and inside the
  // frame, so it shows the page's background.
  EXPECT_EQ(surface.Pixel(0, 0), clGray);
  EXPECT_EQ(surface.Pixel(60, 35), clBlue);
  bool text = false;
  // The search area keeps 8 pixels away from the edges so that the frame is not taken for text. A
  // single pixel that is not background is enough, whatever the font.
  for (int y = 8; y < 32 && !text; ++y) {
    for (int x = 8; x < 60 && !text; ++x) text = surface.Pixel(x, y) != clBlue;
  }
  EXPECT_TRUE(text);

  browser_->Document()->Body().Style().SetBorder("none");
  // Painting goes onto the same surface, so the blue corner also proves that the background covers
  // the old frame.
  browser_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(0, 0), clBlue);
}

TEST(HtmlTextTest, ReadableTextOfFragments) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"  a \n\t b  ", "a b"},
      {"one<br>two<br/>three", "one\ntwo\nthree"},
      {"<div>x</div><div>y</div>", "x\ny"},
      {"<!-- hidden --><style>p{}</style>&lt;tag&gt; &#20013;&#x6587;", "<tag> 中文"},
      {"AT&T &bogus; 5 < 6", "AT&T &bogus; 5 < 6"},
  };
  // White space runs shrink to one space and vanish at the ends. Comments and styles are dropped,
  // and 20013 and hexadecimal 6587 are read as character codes. An unknown entity, a lone "&" and
  // a "<" that starts no tag stay as they are.
  for (const Case& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace vcl
