#include "shown_boxes.h"

#include "rtl/strings.h"
#include "vcl/controls/label.h"

namespace m7host {

namespace {

// How long a dialog that works and closes by itself (a progress) gets before it is closed for it.
constexpr uint32_t kSelfClosingMs = 5000;

// The kit's message box, a class of each plug-in's own, known by its class name and its parts' names.
constexpr char kMessageBoxClass[] = "Tfrm_MsgDlg";

bool Shows(const vcl::TCustomForm& form, const char* name) {
  const auto* control = dynamic_cast<const vcl::TControl*>(form.FindComponent(name));
  return control != nullptr && control->Visible();
}

bool Enabled(const vcl::TCustomForm& form, const char* name) {
  const auto* control = dynamic_cast<const vcl::TControl*>(form.FindComponent(name));
  return control != nullptr && control->Enabled();
}

ShownBox MessageBoxOf(const vcl::TCustomForm& form) {
  const auto* label = dynamic_cast<const vcl::TLabel*>(form.FindComponent("lblMsg"));
  const std::string text = label != nullptr ? rtl::Trim(label->Caption()) : form.Caption();
  if (Shows(form, "imgError") || Shows(form, "imgWarn")) return {ShownBox::Kind::Error, text};
  if (Shows(form, "imgConfirm")) return {ShownBox::Kind::Question, text};
  return {ShownBox::Kind::Note, text};
}

ShownBox::Kind KindOf(host::MessageKind kind) {
  switch (kind) {
    case host::MessageKind::Error:
    case host::MessageKind::Warning: return ShownBox::Kind::Error;
    case host::MessageKind::Information:
    case host::MessageKind::MessageWithButton: return ShownBox::Kind::Note;
    case host::MessageKind::ChooseFolder: return ShownBox::Kind::Dialog;
    default: return ShownBox::Kind::Question;
  }
}

}  // namespace

ShownBoxes::ShownBoxes(host::UIService& ui, HostActions& actions) : ui_(ui), actions_(actions) {
  ui_.SetDefaultAnswer(host::kAnswerNo);
  vcl::SetModalHook([this](vcl::TCustomForm& form) { Answer(form); });
  Restart();
}

ShownBoxes::~ShownBoxes() { vcl::SetModalHook(nullptr); }

void ShownBoxes::Restart(const std::vector<std::string>& dialogButtons) {
  journalStart_ = ui_.Journal().size();
  modals_.clear();
  dialogButtons_ = dialogButtons;
}

std::vector<ShownBox> ShownBoxes::Shown() const {
  std::vector<ShownBox> shown = modals_;
  const std::vector<host::MessageRecord> journal = ui_.Journal();
  for (size_t at = journalStart_; at < journal.size(); ++at) {
    shown.push_back({KindOf(journal[at].kind), journal[at].text});
  }
  return shown;
}

void ShownBoxes::Answer(vcl::TCustomForm& form) {
  if (form.ClassType().InheritsFrom(kMessageBoxClass)) {
    modals_.push_back(MessageBoxOf(form));
    return CloseModal(form);
  }
  const std::string caption = form.Caption().empty() ? form.ClassName() : form.Caption();
  const auto closed = [&form] { return form.ModalResult() != vcl::mrNone; };
  // A dialog's button may wait for a count-down before it can be pressed.
  std::string button;
  actions_.WaitFor([&] { return closed() || !(button = ButtonReady(form)).empty(); }, kSelfClosingMs);
  if (closed()) return;
  modals_.push_back({ShownBox::Kind::Dialog, button.empty() ? caption : caption + ": " + button});
  if (!button.empty()) {
    actions_.ClickIn(form, button);
    if (actions_.WaitFor(closed, kSelfClosingMs)) return;
  }
  CloseModal(form);
}

std::string ShownBoxes::ButtonReady(const vcl::TCustomForm& form) const {
  for (const std::string& button : dialogButtons_) {
    if (Shows(form, button.c_str()) && Enabled(form, button.c_str())) return button;
  }
  return "";
}

// A form that refuses its close button is cancelled, so that the sweep never waits on it.
void ShownBoxes::CloseModal(vcl::TCustomForm& form) {
  actions_.CloseForm(form);
  if (form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
}

}  // namespace m7host
