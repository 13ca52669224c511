#include "person_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/title_strip.h"
#include "rtl/text_split.h"
#include "vcl/controls/button.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/controls/popup_form.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"

namespace m7host {

namespace {

constexpr int kBoxWidth = 420;
constexpr int kTextWidth = kBoxWidth - 40;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 30;
constexpr int kCloseBoxWidth = 36;
constexpr char kCloseText[] = "×";
constexpr vcl::TColor kBoxBorder = 13420228;  // the kit's light frame
// The buttons' modal results lie above the form's own (a close is mrCancel).
constexpr int32_t kFirstAnswerResult = 100;

// The box carries its title strip as the client's own dialogs do, with a close box; the window manager
// frames it not, but knows its title.
class TPersonBox : public vcl::TForm {
public:
  explicit TPersonBox(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poOwnerFormCenter);
    SetColor(vcl::clWhite);
  }

  vcl::TRect CloseBox() const { return {ClientWidth() - kCloseBoxWidth, 0, ClientWidth(), host::kTitleStripHeight}; }

protected:
  void Paint() override {
    vcl::TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(kBoxBorder);
    canvas.FrameRect(ClientRect());
    host::PaintTitleStrip(canvas, ClientWidth(), Caption());
    host::PaintTitleStripBox(canvas, CloseBox(), kCloseText);
    vcl::TForm::Paint();
  }

  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override {
    vcl::TForm::MouseDown(button, shift, x, y);
    if (button != vcl::mbLeft || y >= host::kTitleStripHeight) return;
    if (CloseBox().Contains({x, y})) {
      SetModalResult(vcl::mrCancel);
    } else {
      host::DragByTitleStrip(*this);
    }
  }
};

std::vector<std::string> ButtonCaptions(const host::MessageRecord& box, int32_t choices) {
  if (box.kind == host::MessageKind::Buttons) return rtl::SplitDelimited(box.buttons, {';', '"', true});
  if (box.kind == host::MessageKind::MessageWithButton && !box.buttons.empty()) return {box.buttons};
  if (choices == 2) return {"是", "否"};
  if (choices == 3) return {"是", "否", "取消"};
  return {"确定"};
}

std::string TitleOf(const host::MessageRecord& box) {
  if (!box.title.empty()) return box.title;
  if (box.kind == host::MessageKind::Error) return "错误";
  if (box.kind == host::MessageKind::Warning) return "警告";
  return "提示";
}

// The form the person works in, which the box lies on: the active one, else the main form. A drop-down
// (a calendar, a list) that is active as a pick raises the box is no place to work in: the box lies on
// the form that the drop-down belongs to.
vcl::TComponent* WorkingForm() {
  vcl::TCustomForm* active = vcl::Screen->ActiveForm();
  while (auto* popup = dynamic_cast<vcl::TPopupForm*>(active)) {
    auto* owner = dynamic_cast<vcl::TControl*>(popup->Owner());
    active = owner != nullptr ? owner->ParentForm() : nullptr;
  }
  if (active != nullptr && active->Visible()) return active;
  return vcl::Application->MainForm();
}

}  // namespace

int32_t AskPerson(const host::MessageRecord& box, int32_t choices) {
  std::unique_ptr<TPersonBox, vcl::Freer> form(vcl::Create<TPersonBox>(WorkingForm()));
  form->SetText(TitleOf(box));
  auto* text = vcl::Create<vcl::TLabel>(form.get());
  text->SetParent(form.get());
  text->SetWordWrap(true);
  text->SetBounds(20, host::kTitleStripHeight + 20, kTextWidth, 20);
  text->SetCaption(box.text);
  text->SetAutoSize(true);
  const std::vector<std::string> captions = ButtonCaptions(box, choices);
  const int count = static_cast<int>(captions.size());
  const int buttonsTop = text->Top() + text->Height() + 24;
  int left = (kBoxWidth - count * kButtonWidth - (count - 1) * 12) / 2;
  for (int i = 0; i < count; ++i) {
    auto* button = vcl::Create<vcl::TButton>(form.get());
    button->SetParent(form.get());
    button->SetBounds(left, buttonsTop, kButtonWidth, kButtonHeight);
    button->SetText(captions[static_cast<size_t>(i)]);
    button->SetModalResult(kFirstAnswerResult + i + 1);
    // Enter gives the first answer, Esc the last, as the close does.
    button->SetDefault(i == 0);
    button->SetCancel(i == count - 1);
    left += kButtonWidth + 12;
  }
  form->SetClientWidth(kBoxWidth);
  form->SetClientHeight(buttonsTop + kButtonHeight + 20);
  const int32_t result = form->ShowModal();
  const int32_t answer = result - kFirstAnswerResult;
  return answer >= 1 && answer <= count ? answer : std::max(1, choices);
}

}  // namespace m7host
