/*
 * Turns the bands of a template page into prepared pages by moving a vertical position, y_, down
 * the current page. A band is first laid out relative to its own corner, with its texts expanded
 * and measured, and then placed at the margin and y_; knowing the height in between is what lets
 * PrintBand change pages first. The builder is itself the ExpressionScope, so memo expressions
 * read whatever record PrintMaster has the dataset on. The first failure is kept in error_ and
 * later ones are dropped.
 */
#include "report/page_builder.h"

#include <algorithm>

#include "report/text_block.h"
#include "vcl/data/client_data_set.h"
#include "vcl/graphics/graphic.h"

namespace report {
namespace {

class PageBuilder : public ExpressionScope {
public:
  PageBuilder(const TfrxReportPage& page, const PageBuildHooks& hooks, std::vector<PreparedPage>& pages,
              std::string& error)
      : page_(page), hooks_(hooks), pages_(pages), error_(error) {}

  void Run() {
    // Found before any band is printed, because BodyBottom reserves the footer's height on each
    // page.
    footer_ = page_.FindBand(TfrxBandKind::PageFooter);
    StartPage();
    if (auto* title = page_.FindBand(TfrxBandKind::ReportTitle)) PrintBand(*title);
    if (auto* master = page_.FindBand(TfrxBandKind::MasterData)) PrintMaster(*master);
    if (auto* summary = page_.FindBand(TfrxBandKind::Summary)) PrintBand(*summary);
    EndPage();
  }

  bool FieldValue(std::string_view dataSet, std::string_view field, std::string& value) override {
    vcl::TClientDataSet* data = hooks_.FindDataSet(dataSet);
    if (!data || !data->Active()) return false;
    vcl::TField* found = data->FindField(field);
    if (!found) return false;
    // An empty dataset has no current record, so a known field gives empty text instead of an
    // error.
    value = data->IsEmpty() ? std::string() : found->AsString();
    return true;
  }
  bool CallFunction(std::string_view name, const std::vector<std::string>& args, std::string& value) override {
    return hooks_.CallFunction && hooks_.CallFunction(name, args, value);
  }
  // Counts only this builder's pages: if pages_ held 3 before, the first new page makes it 4 and
  // the number is 4 - 3 = 1.
  int PageNumber() const override { return static_cast<int>(pages_.size() - firstPage_); }

private:
  double PageWidth() const { return page_.PaperWidth * kPixelsPerMm; }
  double PageHeight() const { return page_.PaperHeight * kPixelsPerMm; }
  double MarginPx() const { return page_.Margin * kPixelsPerMm; }
  double BodyBottom() const { return PageHeight() - MarginPx() - (footer_ ? footer_->Height : 0); }

  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  void StartPage() {
    pages_.push_back(PreparedPage{PageWidth(), PageHeight(), {}});
    y_ = MarginPx();
    // Placed directly, since PrintBand could start a new page and so come back here.
    if (auto* header = page_.FindBand(TfrxBandKind::PageHeader)) Place(Lay(*header));
    // While y_ still equals this, PrintBand takes the page to hold no body band.
    bodyTop_ = y_;
  }
  void EndPage() {
    if (!footer_) return;
    // Jumps to the fixed footer position, however far down the body ended.
    y_ = BodyBottom();
    Place(Lay(*footer_));
  }
  void NewPage() {
    EndPage();
    StartPage();
  }

  struct LaidBand {
    std::vector<PreparedItem> Items;  // relative to the band's top left corner
    double Height = 0;
  };

  LaidBand Lay(const TfrxBand& band) {
    LaidBand laid{{}, band.Height};
    for (const auto& object : band.Objects) {
      // Runs before Visible and the other properties are read, so the hook can still hide or
      // change the object for this printing.
      if (hooks_.BeforePrint) hooks_.BeforePrint(*object);
      if (!object->Visible) continue;
      PreparedItem item;
      item.Left = object->Left;
      item.Top = object->Top;
      item.Width = object->Width;
      item.Height = object->Height;
      if (object->Kind() == TfrxObjectKind::Memo)
        LayMemo(static_cast<const TfrxMemoView&>(*object), item);
      else
        LayPicture(static_cast<const TfrxPictureView&>(*object), item);
      // The band grows to its lowest object but never below its own height: a band of 20 with a
      // memo at top 4 stretched to 30 becomes 34 high.
      laid.Height = std::max(laid.Height, item.Top + item.Height);
      laid.Items.push_back(std::move(item));
    }
    return laid;
  }

  void LayMemo(const TfrxMemoView& memo, PreparedItem& item) {
    std::string error;
    item.Text = ExpandMemoText(memo.Text, *this, error);
    if (!error.empty()) Fail(memo.Name + ": " + error);
    item.FontName = memo.FontName;
    item.FontSize = memo.FontSize;
    item.Bold = memo.Bold;
    item.HAlign = memo.HAlign;
    item.WordWrap = memo.WordWrap;
    item.Frame = memo.Frame;
    // Comes last because the measuring sees only the item, which needs its text and font by then.
    if (memo.Stretch) item.Height = std::max(item.Height, MeasureTextHeight(item));
  }

  static void LayPicture(const TfrxPictureView& picture, PreparedItem& item) {
    item.IsPicture = true;
    if (const vcl::TGraphic* graphic = picture.Picture.Graphic(); graphic && !graphic->Empty())
      item.Image = graphic->ToImage();
  }

  void Place(LaidBand laid) {
    for (PreparedItem& item : laid.Items) {
      item.Left += MarginPx();
      item.Top += y_;
      pages_.back().Items.push_back(std::move(item));
    }
    y_ += laid.Height;
  }

  // Body bands break to a new page when they do not fit, unless the page holds no body band yet.
  void PrintBand(const TfrxBand& band) {
    LaidBand laid = Lay(band);
    // The second test keeps a band taller than the body from leaving an empty page behind; it is
    // placed on the fresh page even though it overflows.
    if (y_ + laid.Height > BodyBottom() && y_ > bodyTop_) {
      NewPage();
      // Laid out again because values such as [Page#] differ on the new page. BeforePrint
      // therefore runs a second time for the band's objects.
      laid = Lay(band);
    }
    Place(std::move(laid));
  }

  void PrintMaster(const TfrxBand& master) {
    if (master.DataSetName.empty()) {
      PrintBand(master);
      return;
    }
    vcl::TClientDataSet* data = hooks_.FindDataSet(master.DataSetName);
    if (!data || !data->Active()) {
      Fail("unknown or closed dataset \"" + master.DataSetName + "\"");
      return;
    }
    const TfrxBand* group = page_.FindBand(TfrxBandKind::GroupHeader);
    bool first = true;
    std::string lastKey;
    // Moves the dataset's own cursor, which FieldValue reads through, so each pass prints the
    // values of one record.
    for (data->First(); !data->Eof(); data->Next()) {
      if (group) PrintGroupHeader(*group, first, lastKey);
      PrintBand(master);
      first = false;
      if (!error_.empty()) return;
    }
  }

  void PrintGroupHeader(const TfrxBand& group, bool first, std::string& lastKey) {
    std::string error;
    // The brackets make the condition one memo expression, evaluated against the current record.
    std::string key = ExpandMemoText("[" + group.Condition + "]", *this, error);
    if (!error.empty()) Fail(group.Name + ": " + error);
    // The first record gets a header even when its key is empty. Keys A, A, B give headers before
    // the first and third records.
    if (!first && key == lastKey) return;
    lastKey = key;
    // The first group stays on the page already open, below any title.
    if (!first && group.StartNewPage) NewPage();
    PrintBand(group);
  }

  const TfrxReportPage& page_;
  const PageBuildHooks& hooks_;
  std::vector<PreparedPage>& pages_;
  std::string& error_;
  const TfrxBand* footer_ = nullptr;
  // Initialized from pages_, so it must stay declared after it; members are initialized in order
  // of declaration.
  size_t firstPage_ = pages_.size();
  double y_ = 0;
  double bodyTop_ = 0;
};

}  // namespace

void BuildPages(const TfrxReportPage& templatePage, const PageBuildHooks& hooks, std::vector<PreparedPage>& pages,
                std::string& error) {
  PageBuilder(templatePage, hooks, pages, error).Run();
}

}  // namespace report
