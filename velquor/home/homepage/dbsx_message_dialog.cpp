/*
 * Fills a modal window with one row per item and turns clicks, bar moves and wheel turns into
 * actions on those rows. ShowBsxxmessages sets the item handler and the red point's path, adds the
 * rows and only then shows the window, because AddRow needs the path and FormShow measures the
 * finished rows. The rows share pnlDbMsg with the scroll bar, so code that walks its controls has
 * to pass over ScrDbMsg. Scrolling shifts the rows' tops by a difference and keeps no absolute
 * offset.
 */
#include "velquor/home/homepage/dbsx_message_dialog.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "controls/brel_panel.h"
#include "forms/frm_dbsxMessage_bind.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/shape.h"
#include "vcl/kernel/application_events.h"
#include "velquor/core/form_classes.h"
#include "velquor/home/homepage/home_hover_color.h"
#include "velquor/home/homepage/homepage_view.h"
#include "win/messages.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kMessageRowHeight = 41;
constexpr int kRowRoom = 13;   // the row is the list's width less this
constexpr int kKindWidth = 81;
constexpr int kTimeWidth = 129;
constexpr int kLabelHeight = 18;
constexpr int kWheelStep = 10;
constexpr vcl::TColor kRowText = 6710886;
constexpr vcl::TColor kRowLine = 14145495;
constexpr int kOuterWidth = 670;
constexpr int kOuterHeight = 420;

// Names the labels of exception rows across every pop-up of the process.
std::atomic<int> gExceptionLabelCounter{0};

// Integer division rounds down: a label of height 18 gets (41 - 18) / 2 = 11.
int CentredTop(int height) { return (kMessageRowHeight - height) / 2; }

void Hover(vcl::TLabel& label, bool entered) {
  label.Font().SetColor(entered ? kHomeHoverColor : kRowText);
  label.Font().SetStyle(entered ? vcl::TFontStyles{vcl::TFontStyle::fsUnderline} : vcl::TFontStyles{});
}

}  // namespace

Tfrm_dbsxMessage::Tfrm_dbsxMessage(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_dbsxMessage(*this);
}

const vcl::TComponentClass& Tfrm_dbsxMessage::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_dbsxMessage>("Tfrm_dbsxMessage", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_dbsxMessage::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_dbsxMessage::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  SetWidth(kOuterWidth);
  SetHeight(kOuterHeight);
  // ScrollTo subtracts the new position from the one the bar still holds, so it relies on running
  // before the bar takes the new one. Going from 30 to 50 gives -20, and the rows move up by 20.
  ScrDbMsg->OnScroll = [this](vcl::TObject*, vcl::TScrollCode, int& position) { ScrollTo(position); };
  // The wheel turns over any window while the pop-up is there; the message goes on to its window.
  events_ = vcl::Create<vcl::TApplicationEvents>(this);
  events_->OnMessage = [this](win::MSG& msg, bool&) {
    // The high word of wParam is the signed wheel delta. Without the int16_t cast a turn of -120
    // would arrive as 65416 and scroll the wrong way.
    if (msg.message == win::WM_MOUSEWHEEL) WheelTurned(static_cast<int16_t>((msg.wParam >> 16) & 0xFFFF));
  };
}

// The range comes from the bottoms of the controls already on the panel, so rows added after this
// call would not be counted in it.
void Tfrm_dbsxMessage::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  ScrDbMsg->SetBounds(pnlDbMsg->Width() - ScrDbMsg->Width() - 2, 0, ScrDbMsg->Width(), pnlDbMsg->Height());
  // The bar reaches the last row (the rows below the list's bottom), at least the list's height.
  ScrDbMsg->SetParams(0, 0, std::max(pnlDbMsg->Height(), RowsBottom() - pnlDbMsg->Height()));
}

int Tfrm_dbsxMessage::RowCount() const { return pnlDbMsg->ControlCount() - 2; }

int Tfrm_dbsxMessage::RowsBottom() const {
  int bottom = 0;
  for (int i = 0; i < pnlDbMsg->ControlCount(); ++i) {
    vcl::TControl* control = pnlDbMsg->Controls(i);
    if (control != ScrDbMsg) bottom = std::max(bottom, control->Top() + control->Height());
  }
  return bottom;
}

void Tfrm_dbsxMessage::AddRow(int kind, const std::string& kindText, bool isNew, const std::string& itemJson,
                              const std::string& time, const std::string& message) {
  auto* row = vcl::Create<controls::TBrelPanel>(this);
  row->SetParent(pnlDbMsg);
  row->SetColor(vcl::clWhite);
  row->SetBorderSides({});
  row->SetDoubleBuffered(true);
  // SetParent has to come before this line, since RowCount counts the panel's controls with the
  // new row among them. With four controls on the panel it returns 2, and the row's top is 82.
  row->SetBounds(0, RowCount() * kMessageRowHeight, pnlDbMsg->Width() - kRowRoom, kMessageRowHeight);

  auto* line = vcl::Create<vcl::TShape>(this);
  line->SetParent(row);
  line->Pen().SetColor(kRowLine);
  line->SetBounds(15, kMessageRowHeight - 1, row->Width() - 25, 1);

  vcl::TLabel* kindLabel = AddRowLabel(*row, kind, itemJson, kindText);
  kindLabel->SetBounds(lblType->Left(), CentredTop(kLabelHeight), kKindWidth, kLabelHeight);
  if (isNew && win::FileExists(redPointPath_)) {
    auto* point = vcl::Create<vcl::TImage>(this);
    point->SetParent(row);
    point->SetAutoSize(true);
    point->SetTransparent(true);
    point->Picture().LoadFromFile(redPointPath_);
    // The position is set after the picture is loaded, because with AutoSize the height to centre
    // follows from the picture.
    point->SetLeft(kindLabel->Left() - 15);
    point->SetTop(CentredTop(point->Height()));
  }
  vcl::TLabel* timeLabel = AddRowLabel(*row, kind, itemJson, time);
  timeLabel->SetBounds(row->Width() - 3 - kTimeWidth, CentredTop(kLabelHeight), kTimeWidth, kLabelHeight);
  // Keeps the column heading above the time labels, whose left edge depends on the row's width.
  lblTime->SetLeft(timeLabel->Left());
  vcl::TLabel* contentLabel = AddRowLabel(*row, kind, itemJson, message);
  contentLabel->SetWordWrap(true);
  contentLabel->SetLayout(vcl::tlCenter);
  // Top 1 and height 39 end the label at 40, just where the separator line starts. The width stops
  // 34 pixels before the time label and is held at 0 when the panel is too narrow.
  contentLabel->SetBounds(lblContent->Left(), 1, std::max(0, timeLabel->Left() - 34 - lblContent->Left()), 39);

  if (pnlDbMsg->Height() < row->Top() + row->Height()) ScrDbMsg->SetVisible(true);
}

vcl::TLabel* Tfrm_dbsxMessage::AddRowLabel(vcl::TWinControl& row, int kind, const std::string& itemJson,
                                           const std::string& caption) {
  auto* label = vcl::Create<vcl::TLabel>(this);
  // A component name must be unique within its owner, so each label takes a new number; an
  // exception row uses up three.
  if (kind == kExceptionRowKind) label->SetName("lblYctx_" + std::to_string(++gExceptionLabelCounter));
  label->SetParent(&row);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetCaption(caption);
  // Hint and Tag carry the item's JSON and its kind, because the click handler is given nothing
  // but the label.
  label->SetHint(itemJson);
  label->SetTag(kind);
  label->Font().SetColor(kRowText);
  label->SetCursor(vcl::crHandPoint);
  label->OnMouseEnter = [label](vcl::TObject*) { Hover(*label, true); };
  label->OnMouseLeave = [label](vcl::TObject*) { Hover(*label, false); };
  label->OnClick = [this](vcl::TObject* sender) { RowClick(sender); };
  return label;
}

void Tfrm_dbsxMessage::RowClick(vcl::TObject* label) {
  try {
    // The window is hidden before the handler runs, so that whatever the handler opens does not
    // appear behind it. A std::exception from the handler is logged and Close still follows.
    Hide();
    if (itemHandler_) itemHandler_(label);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_dbsxMessage.RowClick]" + std::string(e.what()));
  }
  Close();
}

void Tfrm_dbsxMessage::WheelTurned(int delta) {
  const int old = ScrDbMsg->Position();
  // The position is read back after it is set, so the rows move by what the bar really accepted:
  // from 0 to 10 gives -10, and a bar that stays at its end gives 0, which MoveRows ignores.
  ScrDbMsg->SetPosition(old + (delta < 0 ? kWheelStep : -kWheelStep));
  MoveRows(old - ScrDbMsg->Position());
}

void Tfrm_dbsxMessage::ScrollTo(int position) { MoveRows(ScrDbMsg->Position() - position); }

void Tfrm_dbsxMessage::MoveRows(int offset) {
  if (offset == 0 || pnlDbMsg->ControlCount() < 2) return;
  for (int i = 0; i < pnlDbMsg->ControlCount(); ++i) {
    vcl::TControl* control = pnlDbMsg->Controls(i);
    if (control != ScrDbMsg) control->SetTop(control->Top() + offset);
  }
  pnlDbMsg->Invalidate();
}

void ShowBsxxmessages() {
  TfrmHomepage* home = TfrmHomepage::Instance();
  // The pointer frees the pop-up when ShowModal returns and also when building a row throws.
  std::unique_ptr<Tfrm_dbsxMessage, vcl::Freer> popup(vcl::Create<Tfrm_dbsxMessage>(home));
  if (home != nullptr) {
    popup->SetItemHandler([home](vcl::TObject* label) { home->OpenItem(label); });
    popup->SetRedPointPath(home->GetRedPointPath());
    // Copies: the home page's lists change only through its item handler.
    const nlohmann::json reminders = home->ReminderItems();
    const nlohmann::json todo = home->TodoItems();
    for (const auto& [items, kind, text] : {std::tuple{&reminders, kExceptionRowKind, "异常提醒"},
                                            std::tuple{&todo, kTodoRowKind, "待办事项"}}) {
      // Reminders come before to-do items. A null list gives no rows, while an entry that is not
      // an object makes value() throw, which leaves the function before the window is shown.
      for (const auto& item : *items) {
        popup->AddRow(kind, text, item.value("isNew", false), item.dump(), item.value("time", std::string()),
                      item.value("message", std::string()));
      }
    }
  }
  popup->ShowModal();
}

}  // namespace velquor
