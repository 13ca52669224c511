// A business-views plug-in for the host's tests: the five host-protocol exports (they do nothing) and
// InternalViewCenter, which makes a test view (test_view.h) for the menu codes it knows and answers
// kNoView for others; showTestPanel, a view export that fills the parent control it is given with a test
// view; leaveTestForm, which leaves a form of its own alive; and showTestCommand, a form export of three
// arguments that sends the main frame the company manager's copy-data command. Tests copy it into an
// application folder as the business-views plug-in.

#include <exception>
#include <string>

#include "host/plugin_protocol.h"
#include "host/tests/test_view.h"
#include "host/view_protocol.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/application.h"
#include "win/copy_data.h"
#include "win/messages.h"
#include "win/window.h"

namespace {

constexpr const char* kKnownMenuCodes[] = {"01-04-01-00", "01-05-01-00"};

bool Known(const std::string& code) {
  for (const char* known : kKnownMenuCodes) {
    if (code == known) return true;
  }
  return false;
}

class TPopUpForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;
};

// A form class of this plug-in that reports its base's class reference and, as views keep their pop-ups,
// keeps a form of this plug-in without owner that it frees itself.
class TLeftOverForm : public vcl::TForm {
public:
  explicit TLeftOverForm(vcl::TComponent* owner) : vcl::TForm(owner), popUp_(vcl::Create<TPopUpForm>(nullptr)) {}
  ~TLeftOverForm() override { popUp_->Free(); }

private:
  TPopUpForm* popUp_;
};

}  // namespace

extern "C" {

M7_EXPORT void SetAppHandle_50F165E61988(win::HWND) {}
M7_EXPORT void SetServiceFactory_50F165E61988(void*) {}
M7_EXPORT void ServicesInit_50F165E61988(const char*) {}
M7_EXPORT const rtl::ClassRef* GetServiceClass_50F165E61988(const char* name, std::string* error) {
  if (error != nullptr) *error = std::string(name != nullptr ? name : "") + " is no service of this plug-in";
  return nullptr;
}
M7_EXPORT void ServicesFinal_50F165E61988() {}

M7_EXPORT intptr_t InternalViewCenter(void*, const char* menuCode, const char* params) {
  try {
    if (menuCode == nullptr || !Known(menuCode)) return -1;
    auto* view = vcl::Create<host::testing::TTestView>(vcl::Application, params != nullptr ? params : "");
    view->SetCaption(menuCode);
    return static_cast<intptr_t>(view->Handle());
  } catch (const std::exception&) {
    return -1;
  }
}

M7_EXPORT void showTestPanel(intptr_t, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t) {
  if (parent == 0) return;
  try {
    auto* control = reinterpret_cast<vcl::TWinControl*>(parent);
    auto* view = vcl::Create<host::testing::TTestView>(control, "panel");
    view->SetParent(control);
    view->SetAlign(vcl::alClient);
    view->Show();
  } catch (const std::exception&) {
  }
}

M7_EXPORT void showTestCommand(intptr_t, intptr_t, intptr_t) {
  static char text[] = "MsgId=1334;NoNeedFilter=1";
  win::COPYDATASTRUCT data{host::kCompanyManagerCommand, sizeof(text), text};
  win::SendMessage(win::FindWindow(host::kMainFrameClassName, ""), win::WM_COPYDATA, 0,
                   reinterpret_cast<win::LPARAM>(&data));
}

// Leaves a form of this plug-in alive, with the given owner or none.
M7_EXPORT void leaveTestForm(intptr_t owner) {
  vcl::Create<TLeftOverForm>(reinterpret_cast<vcl::TComponent*>(owner))->Show();
}

}  // extern "C"
