/*
 * Carries out script steps on the running host: an action picks the form or view it applies to and
 * leaves the work to the test driver, the UI service or the window functions. The steps lie in one
 * list with one position, shared by the plain run and the modal hook. A modal form opened by a
 * step therefore uses up the following steps inside that step's call, and the outer loop goes on
 * with what is left once the form has closed. The stack of open modal forms decides which form is
 * in front.
 */
#include "host_actions.h"

#include "export_calls.h"
#include "home_page_window.h"

#include "host/main_frame.h"
#include "host/sys_param_intf.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/find_control.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/win_control.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace m7host {

namespace {

// The view a window of the frame holds: embedded by the host, or placed there by a plug-in's export.
vcl::TComponent* ViewOf(host::TViewHost& front) {
  if (front.Form() != nullptr) return front.Form();
  if (vcl::TWinControl* view = vcl::FindControl(front.View())) return view;
  for (int i = 0; i < front.ControlCount(); ++i) {
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(front.Controls(i))) return form;
  }
  return nullptr;
}

// The view and the forms placed in its window by handle (a wrapper form holding the business view).
std::vector<vcl::TComponent*> RootsOf(vcl::TComponent* view) {
  std::vector<vcl::TComponent*> roots;
  if (view == nullptr) return roots;
  roots.push_back(view);
  auto* control = dynamic_cast<vcl::TWinControl*>(view);
  if (control == nullptr) return roots;
  // Walks the child windows instead of the control list, because a form attached by handle alone
  // need not be in that list. Only direct children are looked at.
  for (win::HWND child = win::GetWindow(control->Handle(), win::GW_CHILD); child != 0;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(vcl::FindControl(child))) roots.push_back(form);
  }
  return roots;
}

}  // namespace

// An open modal form is the root whatever the name, so a control it lacks is not looked for behind
// it. Otherwise the first root holding the name wins, the view before the forms placed in it, and
// the frame is returned unsearched as the last resort.
vcl::TComponent& HostActions::RootHolding(const std::string& name) const {
  if (!modals_.empty()) return *modals_.back();
  host::TMainFrame& frame = application_.MainFrame();
  if (host::TViewHost* front = frame.FrontView()) {
    for (vcl::TComponent* root : RootsOf(ViewOf(*front))) {
      try {
        // Called only to see whether it throws; an exception other than EDriverError passes on to
        // the caller.
        driver_.Find(*root, name);
        return *root;
      } catch (const vcl::driver::EDriverError&) {
        // not this root's: the next, the frame's, or nobody's (the driver says so)
      }
    }
  }
  return frame;
}

void HostActions::HostMessage(uint32_t message) {
  host::TMainFrame& frame = application_.MainFrame();
  host::TViewHost* front = frame.FrontView();
  if (front == nullptr || !frame.SendToModuleForm(*front, message)) {
    throw rtl::Exception("host " + std::to_string(message) + ": the front window shows no module form");
  }
}

void HostActions::PostToHomePage(uint32_t message, const std::string& text) {
  const win::HWND window = PublishedHomePage(application_, "post");
  // Without text the message is only queued, so the step returns before the home page has handled
  // it.
  if (text.empty()) {
    win::PostMessage(window, message, 0, 0);
    return;
  }
  // Sent, so that the text lives until the home page has read it.
  const std::string gbk = rtl::Utf8ToGbkLossy(text);
  win::SendMessage(window, message, 0, reinterpret_cast<win::LPARAM>(gbk.c_str()));
}

void HostActions::CallExport(const std::string& name) {
  std::string why;
  if (!CallFormExport(application_, name, why)) throw rtl::Exception("call: " + why);
}

void HostActions::RunWageCheck(const std::string& findingsFile) {
  if (!wageCheck_) throw rtl::Exception("wagecheck: no wage-check stand-in in this program");
  wageCheck_(findingsFile);
}

void HostActions::Click(const std::string& name) { driver_.Click(RootHolding(name), name); }

void HostActions::ClickCell(const std::string& name, int32_t column, int32_t row) {
  driver_.ClickCell(RootHolding(name), name, column, row);
}

void HostActions::EditCell(const std::string& name, int32_t column, int32_t row, const std::string& text) {
  driver_.EditCell(RootHolding(name), name, column, row, text);
}

void HostActions::Type(const std::string& name, const std::string& text) {
  driver_.Type(RootHolding(name), name, text);
}

void HostActions::Pick(const std::string& name, const std::string& item) {
  driver_.Pick(RootHolding(name), name, item);
}

void HostActions::Answer(int32_t answer) { application_.Services().ui->QueueAnswer(answer); }

void HostActions::Wait(int32_t ms) {
  // The condition never holds, so messages are handled for the whole time. A negative ms must not
  // get here: -1 would become 4294967295 in the cast.
  driver_.WaitUntil([] { return false; }, static_cast<uint32_t>(ms));
}

void HostActions::Render(const std::string& path) {
  // Handles what the last step left in the queue, so that the picture shows its result.
  vcl::Application->ProcessMessages();
  vcl::RenderToPng(FrontForm(), path);
}

vcl::TCustomForm& HostActions::FrontForm() const {
  if (!modals_.empty()) return *modals_.back();
  return application_.MainFrame();
}

// The views follow the frame's new size through their alignment, as when a person widens the window.
void HostActions::ResizeFrame(int32_t width, int32_t height) {
  vcl::TCustomForm& frame = application_.MainFrame();
  frame.SetBounds(frame.Left(), frame.Top(), width, height);
  vcl::Application->ProcessMessages();
}

void HostActions::Key(uint16_t key) { driver_.PressKey(FrontForm(), key); }

void HostActions::Drag(const std::string& name, int32_t dx) { driver_.Drag(RootHolding(name), name, dx, 0); }

void HostActions::RenderOnClose(const std::string& path) {
  if (modals_.empty()) throw vcl::driver::EDriverError("no modal form is open");
  // Only notes the request; RunModal takes the picture after its loop. The empty title marks a
  // picture that ends no step, and a second request for the same form replaces the first.
  closingPictures_[modals_.back()] = {path, ""};
}

void HostActions::Close() {
  if (modals_.empty()) throw vcl::driver::EDriverError("no modal form is open");
  driver_.Close(*modals_.back());
}

void HostActions::TakeSteps(const std::vector<ScriptStep>& steps) {
  steps_ = steps;
  next_ = 0;
  // The hook holds a pointer to this object, so it must be replaced before the object goes if
  // modal forms can still be shown after that.
  vcl::SetModalHook([this](vcl::TCustomForm& form) { RunModal(form); });
}

void HostActions::RunRemainingSteps() {
  while (next_ < steps_.size()) RunNext();
}

// A step run here may open another modal form, which enters this method again one level deeper;
// its form is then the last of the stack until it closes.
void HostActions::RunModal(vcl::TCustomForm& form) {
  modals_.push_back(&form);
  try {
    while (form.ModalResult() == vcl::mrNone && next_ < steps_.size()) RunNext();
    // Comes before the Close below, while ModalResult still tells a form that closed itself from
    // one left open when the steps ran out.
    if (auto picture = closingPictures_.find(&form); picture != closingPictures_.end()) {
      const ClosingPicture closing = picture->second;
      closingPictures_.erase(picture);
      TakeClosingPicture(form, closing);
    }
    if (form.ModalResult() == vcl::mrNone && !personAnswers_) driver_.Close(form);
  } catch (...) {
    // Entries are keyed by address, and a later form may get the same one: an entry left behind
    // would be taken for that form. The pop keeps the stack right for the outer forms as the
    // exception passes through them.
    closingPictures_.erase(&form);
    modals_.pop_back();
    throw;
  }
  modals_.pop_back();
}

}  // namespace m7host
