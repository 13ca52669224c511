// Velquor's forms read their layouts with the plug-in's own control-kit classes, also inside a host whose
// layout binding knows the standard classes only (as the host program's does).

#include "velquor/core/form_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "rtl/class_registry.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"
#include "velquor/widgets/msg_dlg_dialog.h"
#include "velquor/widgets/msg_dlg_rich.h"
#include "velquor/widgets/msg_info.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/security/security_dialog.h"
#include "velquor/widgets/show_detail_list.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/user_accounts/user_mgr_add.h"
#include "velquor/user_accounts/user_mgr_edit.h"

namespace velquor {
namespace {

// Wraps the making and freeing of a form in a function, so that nothing is built while the table
// is filled and an exception comes up inside the loop's try.
template <class Form>
std::function<void()> Make() {
  return [] { std::unique_ptr<Form, vcl::Freer> form(vcl::Create<Form>(nullptr)); };
}

TEST(FormClassesTest, TheFormsReadTheirLayoutsInAHostBindingWithoutTheKit) {
  testing::ViewServices services;
  auto differ = rtl::MakeCom<testing::FakeDiffer>();
  services.library->Register(common::ISysDifferService::IID, differ.Get());
  // Stands for the host's registry: it is given the standard classes and no kit class, so the
  // forms have to find the kit's classes elsewhere.
  rtl::ClassRegistry hostClasses;
  vcl::RegisterStandardClasses(hostClasses);
  vcl::InstallLayoutBinding(hostClasses, vcl::LayoutLibrary::Global());
  // TfrmMsgInfo has a lambda of its own because it takes the layout loader as a further argument,
  // which Make does not pass.
  const std::pair<const char*, std::function<void()>> forms[] = {
      {"TFrmMsgDlg", Make<TFrmMsgDlg>()},
      {"Tfrm_MsgDlgRich", Make<Tfrm_MsgDlgRich>()},
      {"TfrmMsgInfo",
       [] { std::unique_ptr<TfrmMsgInfo, vcl::Freer> form(vcl::Create<TfrmMsgInfo>(nullptr, LoadVelquorLayout)); }},
      {"TFrmPageDlgBase", Make<TFrmPageDlgBase>()},
      {"Tfrm_ShowDetailList", Make<Tfrm_ShowDetailList>()},
      {"TFrmUpdateYgcbxx", Make<TFrmUpdateYgcbxx>()},
      {"TfrmUserMgr_add", Make<TfrmUserMgr_add>()},
      {"TfrmUserMgr_edit", Make<TfrmUserMgr_edit>()},
      {"TFrmSecurity", Make<TFrmSecurity>()},
  };
  for (const auto& [name, make] : forms) {
    // Caught for each form, so that one layout that cannot be read is reported by name and the
    // rest are still tried.
    try {
      make();
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
  // The kit's panel is known to Velquor's own registry although hostClasses was not given it.
  EXPECT_NE(FormClasses().Find("TBrelPanel"), nullptr);
}

}  // namespace
}  // namespace velquor
