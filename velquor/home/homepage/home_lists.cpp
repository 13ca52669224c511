// The home page's to-do and exception-reminder lists: applying item messages, drawing the lines, the
// count strip of the title panel, the empty-list image, opening an item and the navigation icon.

#include <algorithm>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "host/platform_manager_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/utf8.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/cursor.h"
#include "velquor/core/home_services.h"
#include "velquor/home/homepage/home_hover_color.h"
#include "velquor/home/homepage/home_items.h"
#include "velquor/home/homepage/homepage_view.h"
#include "velquor/home/reminders/reminder_dialogs.h"
#include "win/message_queue.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kEmptyListPicture[] = "Images\\homepage\\暂无内容.png";
constexpr char kRedPointPicture[] = "Images\\redPoint.png";
constexpr vcl::TColor kTextGrey = 6710886;
constexpr vcl::TColor kTextDark = 3355443;
constexpr vcl::TColor kCountRed = 255;
// Room the text leaves free: a list 300 wide wraps at 245, and as the lines start at 26, about 29
// pixels remain on the right.
constexpr int kWrapMargin = 55;

// What differs between the two lists, so that one set of methods serves both. Apart from textB and
// tag, the strings are component names, or the prefix of one, that FindComponent looks up again.
// img_NoDb, img_NoYc and lblYctx_ are also written out in ArrangePanels and OpenItem and have to
// change together with these.
struct ListNames {
  const char* label;       // item label prefix
  const char* emptyImage;  // the empty-list image
  const char* hintA;
  const char* count;
  const char* hintB;
  const char* textB;
  const char* tag;
  int countLeft;
  int extraBottom;  // the scroll range beyond the last line
};

const ListNames kTodoNames{"lblDbsx_", "img_NoDb", "img_DbHintA", "img_DbCount", "img_DbHintB",
                           " 条待办事项待处理", "[ShowDBSXMessage]:", 15, 20};
const ListNames kReminderNames{"lblYctx_", "img_NoYc", "img_YcHintA", "img_YcCount", "img_YcHintB",
                               " 条异常提醒需要及时处理", "[ShowYCTXMessage]:", 10, 0};

const ListNames& NamesOf(bool reminders) { return reminders ? kReminderNames : kTodoNames; }

void FreeNamed(vcl::TComponent* owner, const std::string& name) {
  if (vcl::TComponent* found = owner->FindComponent(name)) found->Free();
}

void SetListFont(vcl::TLabel& label, int size, vcl::TColor color) {
  label.SetParentFont(false);
  label.Font().SetName("微软雅黑");
  label.Font().SetSize(size);
  label.Font().SetColor(color);
  label.Font().SetStyle({});
}

// Looks the label up first, so a redraw reuses the strip's labels instead of adding a second set
// under the same names.
vcl::TLabel* CountLabel(controls::TBrelPanel* title, const char* name) {
  auto* label = dynamic_cast<vcl::TLabel*>(title->FindComponent(name));
  if (label == nullptr) {
    label = vcl::Create<vcl::TLabel>(title);
    label->SetName(name);
    label->SetParent(title);
    label->SetTransparent(true);
  }
  return label;
}

}  // namespace

// With an empty text nothing is applied and the list is just drawn again, which is how
// RebuildLists uses it. A failure while applying or drawing is logged under the list's tag and
// answered with false.
bool TfrmHomepage::ShowItems(bool reminders, const std::string& text) {
  const ListNames& names = NamesOf(reminders);
  nlohmann::json& items = reminders ? reminderItems_ : todoItems_;
  try {
    if (!text.empty()) {
      ApplyItemMessage(items, text, rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()));
    }
    DrawItems(reminders);
    return true;
  } catch (const std::exception& e) {
    common::LogError(names.tag + std::string(e.what()));
    (reminders ? pnl2 : pnl1)->Invalidate();
    (reminders ? pnlYCMsg : pnlDbMsg)->Invalidate();
    return false;
  }
}

std::string TfrmHomepage::GetRedPointPath() const { return win::ResolvePath(Picture(kRedPointPicture)); }

// Builds the list anew from its JSON array. Position i goes into the label's name and into the
// item's rowIdx, so that OpenItem can get back from a label to its array entry. The loop that
// frees the old lines stops at the first missing number, so the names have to run from 0 without a
// gap.
void TfrmHomepage::DrawItems(bool reminders) {
  const ListNames& names = NamesOf(reminders);
  nlohmann::json& items = reminders ? reminderItems_ : todoItems_;
  controls::TBrelPanel* title = reminders ? pnl2 : pnl1;
  controls::TBrelPanel* list = reminders ? pnlYCMsg : pnlDbMsg;
  const int count = static_cast<int>(items.size());
  // Free every line label before drawing the list again (their red points go with them).
  for (int i = 0; vcl::TComponent* found = list->FindComponent(names.label + std::to_string(i)); ++i) found->Free();
  if (count == 0) {
    for (const char* name : {names.hintA, names.count, names.hintB}) FreeNamed(title, name);
    FitListScrollBar(reminders, 0, 0);
    PlaceEmptyImage(list, names.emptyImage);
  } else {
    FreeNamed(list, names.emptyImage);
    DrawCountLabels(reminders);
    const std::string redPoint = GetRedPointPath();
    // Checked once before the loop: a missing picture file costs the red points, not the lines.
    const bool hasRedPoint = win::FileExists(redPoint);
    int top = 10;
    for (int i = 0; i < count; ++i) {
      nlohmann::json& item = items[static_cast<size_t>(i)];
      // Has to precede the dump below, because OpenItem reads rowIdx from the hint.
      item["rowIdx"] = i;
      auto* label = vcl::Create<vcl::TLabel>(list);
      label->SetName(names.label + std::to_string(i));
      label->SetParent(list);
      // The hint is storage here: it holds the whole item as JSON for OpenItem, and ShowHint is
      // off so that this text does not pop up under the mouse.
      label->SetHint(item.dump());
      label->SetShowHint(false);
      label->SetTransparent(true);
      SetListFont(*label, 9, kTextGrey);
      label->SetCursor(vcl::crHandPoint);
      label->SetLeft(26);
      label->SetTop(top);
      // The handlers live in the label they capture, so the pointer cannot outlast it.
      label->OnMouseMove = [label](vcl::TObject*, vcl::TShiftState, int, int) {
        label->Font().SetColor(kHomeHoverColor);
      };
      label->OnMouseLeave = [label](vcl::TObject*) { label->Font().SetColor(kTextGrey); };
      label->OnClick = [this](vcl::TObject* sender) { OpenItem(sender); };
      // WrapLabelText measures on this very label, so the font must already be set; with another
      // font the breaks would fall in the wrong places.
      label->SetCaption(WrapLabelText(*label, ItemCaptionPrefix(i) + item.value("message", std::string()),
                                      list->Width() - kWrapMargin));
      if (hasRedPoint && item.value("isNew", false)) {
        // Owned by the label but parented to the list: the owner decides when it is freed, the
        // parent where it is drawn, left of the text at 8 against 26.
        auto* marker = vcl::Create<vcl::TImage>(label);
        marker->SetParent(list);
        marker->SetAutoSize(true);
        marker->SetTransparent(true);
        marker->Picture().LoadFromFile(redPoint);
        marker->SetLeft(8);
        marker->SetTop(top + 2);
      }
      top = label->Top() + label->Height() + 10;
    }
    FitListScrollBar(reminders, top - 10, names.extraBottom);
  }
  title->Invalidate();
  list->Invalidate();
}

// Captions come before bounds, because each following label starts where the one before ends. With
// countLeft 15 and a first label 30 wide the number stands at 45, and a number 8 wide puts the
// last label at 53.
void TfrmHomepage::DrawCountLabels(bool reminders) {
  const ListNames& names = NamesOf(reminders);
  controls::TBrelPanel* title = reminders ? pnl2 : pnl1;
  vcl::TLabel* first = CountLabel(title, names.hintA);
  vcl::TLabel* count = CountLabel(title, names.count);
  vcl::TLabel* last = CountLabel(title, names.hintB);
  SetListFont(*first, 10, kTextDark);
  SetListFont(*count, 10, kCountRed);
  SetListFont(*last, 10, kTextDark);
  first->SetCaption("您有 ");
  count->SetCaption(std::to_string((reminders ? reminderItems_ : todoItems_).size()));
  last->SetCaption(names.textB);
  first->SetBounds(names.countLeft, 40, first->Width(), first->Height());
  count->SetBounds(first->Left() + first->Width(), 40, count->Width(), count->Height());
  last->SetBounds(count->Left() + count->Width(), 40, last->Width(), last->Height());
}

// Leaves an empty array, not a null value, and draws directly: unlike in ShowItems, a drawing
// failure goes on to the caller.
void TfrmHomepage::ClearItems(bool reminders) {
  (reminders ? reminderItems_ : todoItems_) = nlohmann::json::array();
  DrawItems(reminders);
}

// Loads the picture only when the image is made, but centres it on each call: 120 wide in a panel
// of 400 gives left 140. ArrangePanels calls this without looking at the items, so FormResize has
// to run RebuildLists afterwards, where DrawItems frees the image of a list that has lines.
void TfrmHomepage::PlaceEmptyImage(controls::TBrelPanel* panel, const char* name) {
  try {
    auto* image = dynamic_cast<vcl::TImage*>(panel->FindComponent(name));
    if (image == nullptr) {
      image = vcl::Create<vcl::TImage>(panel);
      image->SetName(name);
      image->SetParent(panel);
      image->SetCenter(true);
      image->SetAutoSize(true);
      image->Picture().LoadFromFile(win::ResolvePath(Picture(kEmptyListPicture)));
    }
    image->SetLeft((panel->Width() - image->Width()) / 2);
    image->SetTop((panel->Height() - image->Height()) / 2);
  } catch (const std::exception& e) {
    common::LogError(std::string(panel == pnlYCMsg ? "[AddNoYcNotice]:" : "[AddNoDbNotice]:") + e.what());
  }
}

// Measures by setting captions on the label, which is left with the last part tried, so the caller
// must set the result itself. A text within the limit comes back unchanged. Otherwise a line ends
// with the character that reaches the limit: at 12 pixels a character and a limit of 100, that is
// the ninth, at 108.
std::string TfrmHomepage::WrapLabelText(vcl::TLabel& label, const std::string& text, int limit) {
  auto width = [&label](const std::string& part) {
    label.SetCaption(part);
    return label.Width();
  };
  if (width(text) <= limit) return text;
  std::string wrapped;
  size_t start = 0;
  size_t previousLength = 0;
  while (start < text.size()) {
    size_t end = start;
    bool reached = false;
    while (end < text.size()) {
      // Steps by whole UTF-8 characters so that none is cut in two; the minimum of 1 keeps the
      // loop moving if the length comes back as 0.
      end += std::max<size_t>(rtl::Utf8CharLength(text, end), 1);
      if (width(text.substr(start, end - start)) >= limit) {
        reached = true;
        break;
      }
    }
    if (!reached && previousLength > 0) {
      // The rest does not reach the limit: it takes as many characters as the line before.
      end = start;
      // Matters for a rest of narrow characters: after a line of 9, a rest of 15 that stays below
      // the limit is split into 9 and 6 instead of standing as one line of 15.
      for (size_t n = 0; n < previousLength && end < text.size(); ++n) {
        end += std::max<size_t>(rtl::Utf8CharLength(text, end), 1);
      }
    }
    size_t characters = 0;
    // Counted in characters, not bytes, since a Chinese character takes three bytes in UTF-8.
    for (size_t i = start; i < end; i += std::max<size_t>(rtl::Utf8CharLength(text, i), 1)) ++characters;
    previousLength = characters;
    if (!wrapped.empty()) wrapped += "\r\n";
    wrapped += text.substr(start, end - start);
    start = end;
  }
  return wrapped;
}

// The scroll positions are reset first, since DrawItems places its lines from the top of an
// unscrolled list.
void TfrmHomepage::RebuildLists() {
  ResetListScroll(false);
  ResetListScroll(true);
  ShowItems(false, "");
  ShowItems(true, "");
  UpdateNavIcon();
}

void TfrmHomepage::UpdateNavIcon() {
  const bool newItems = HasNewItem(reminderItems_) || HasNewItem(todoItems_);
  std::string appCode;
  auto platform = common::GetIPlatformManager();
  platform->GetAppCode(appCode);
  GetIPlatformManagerHome()->SetNavItem("Jex-DBMSGLIST", NavMessageIconSettings(appCode, newItems));
}

// Reads the item back from the label's hint and leaves quietly if there is no object or no
// function code in it. The reminder dialogs get the first try; the platform opens the function
// when they answer false.
void TfrmHomepage::OpenItem(vcl::TObject* sender) {
  auto* label = dynamic_cast<vcl::TControl*>(sender);
  if (label == nullptr || label->Hint().empty()) return;
  const nlohmann::json item = rtl::ParseJsonOrDiscarded(label->Hint());
  if (!item.is_object()) return;
  const std::string funcCode = item.value("funccode", std::string());
  if (funcCode.empty()) return;
  const std::string funcParam = item.value("funcparam", std::string());
  if (!OpenReminderDialog(funcCode, funcParam)) {
    common::GetIPlatformManager()->OpenFunction(nullptr, funcCode, funcParam);
  }
  if (!item.value("isNew", false)) return;
  const bool reminders = label->Name().find("lblYctx_") != std::string::npos;
  // The parsed item is a copy, so the flag has to be cleared in the array itself.
  ClearNewFlag(reminders ? reminderItems_ : todoItems_, item.value("rowIdx", -1));
  // The clicked label goes with the redraw: after its click has returned.
  win::PostMessage(Handle(), homepage::kRebuildLists, 0, 0);
}

}  // namespace velquor
