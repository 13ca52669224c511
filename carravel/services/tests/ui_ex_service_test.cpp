// Carravel's UI-extension service, made by its GUID through the service library from Carravel's
// catalogue and reached through its accessor: the count-down question with its answers and titles.

#include "carravel/services/ui_ex_service.h"

#include <gtest/gtest.h>

#include <string>

#include "carravel/core/carravel_accessors.h"
#include "carravel/plugin/service_catalogue.h"
#include "common/tests/fake_service_library.h"
#include "controls/tests/kit_form_layouts.h"
#include "dialogs/djs_dialog.h"
#include "vcl/testing/test_driver.h"

namespace carravel {
namespace {

const std::string kGuidText = "{B1D1DC81-1AC5-4E63-9EDA-10C33C13E721}";

// One library for the test program: the accessor's uncounted cache points into it until the end.
common::testing::FakeServiceLibrary& Library() {
  static auto* library = [] {
    auto* made =
        new rtl::ComPtr<common::testing::FakeServiceLibrary>(rtl::MakeCom<common::testing::FakeServiceLibrary>());
    // The library makes what Carravel's catalogue files under the GUID, as the host does.
    (*made)->makers[kGuidText] = [] {
      for (const ServiceRegistration& row : ServiceCatalogue()) {
        if (row.iid.ToString() == kGuidText) {
          return rtl::ComPtr<rtl::IInterface>(row.serviceClass->As<rtl::IInterface>()->Create());
        }
      }
      return rtl::ComPtr<rtl::IInterface>();
    };
    static common::testing::PublishedLibrary published(*made);
    return made;
  }();
  return **library;
}

class UIExServiceTest : public ::testing::Test {
protected:
  UIExServiceTest() { Library(); }

  controls::testing::KitFormLayouts layouts;
  vcl::driver::TestDriver driver;
};

TEST_F(UIExServiceTest, AnswersOkAndCancelAndKeepsItsTitleForAnEmptyOne) {
  rtl::ComPtr<common::IUIExService> service = GetIUIExService();
  ASSERT_NE(service, nullptr);
  std::string title;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    title = dynamic_cast<dialogs::TFrmDjs&>(form).lblSysTitle->Caption();
    driver.Click(form, "pnlBackground.pnl_Bottom.btnYes");
  });
  EXPECT_TRUE(service->ShowCountDown("调用接口超时，系统将在%d秒后自动继续获取", 15, ""));
  EXPECT_EQ(title, "提示");
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    title = dynamic_cast<dialogs::TFrmDjs&>(form).lblSysTitle->Caption();
    driver.Click(form, "pnlBackground.pnl_Bottom.btnCancel");
  });
  EXPECT_FALSE(service->ShowCountDown("%d", 15, "等待确认"));
  EXPECT_EQ(title, "等待确认");
}

TEST_F(UIExServiceTest, TheAccessorFilesTheInstanceAndKeepsItUncounted) {
  rtl::ComPtr<common::IUIExService> first = GetIUIExService();
  rtl::ComPtr<common::IUIExService> again = GetIUIExService();
  EXPECT_EQ(first.Get(), again.Get());
  rtl::ComPtr<rtl::IInterface> filed;
  Library().Query(common::IUIExService::IID, filed);
  ASSERT_NE(filed, nullptr);
  // The library's registration, first, again and filed; the accessor holds none
  // of its own.
  EXPECT_EQ(first->AddRef(), 5u);
  first->Release();
}

}  // namespace
}  // namespace carravel
