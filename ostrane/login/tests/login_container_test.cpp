// The login container with a test page: one page at a time, an unknown id keeps the shown one, the result.

#include <gtest/gtest.h>

#include <memory>

#include "common/tests/test_class_repository.h"
#include "ostrane/login/login_container.h"
#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"

namespace ostrane {
namespace {

// Created once and never deleted, so the services outlive any test and static object that may
// still use them.
common::testing::ServicesWithRepository& LoginContainerServices() {
  static auto* services = new common::testing::ServicesWithRepository();
  return *services;
}

// A page that remembers the container it was given and counts its living instances, so the test
// can see when pages are created and freed.
class TestLoginPage : public vcl::TForm, public ILoginPageView {
public:
  explicit TestLoginPage(vcl::TComponent* owner) : TForm(owner) { ++alive; }
  ~TestLoginPage() override { --alive; }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TestLoginPage>("TTestLoginPage", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void SetContainer(IContainerView* view) override { container = view; }
  IContainerView* container = nullptr;
  static inline int alive = 0;
};

TEST(LoginContainerTest, OnePageAtATimeAndAnUnknownIdKeepsIt) {
  LoginContainerServices();
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  auto* panel = vcl::Create<vcl::TPanel>(form.get());
  panel->SetParent(form.get());
  {
    // The container lives in an inner scope while the form outlives it. The final count of 0
    // therefore shows that the page goes with the container and not only with the form.
    TLoginContainer container(*form, *panel, "login_type=0");
    container.RegisterPage("ostrane_test_login", &TestLoginPage::StaticClass());
    container.ShowPage("ostrane_test_login");
    auto* first = dynamic_cast<TestLoginPage*>(container.CurrentPage());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->container, &container);
    EXPECT_EQ(first->Parent(), panel);
    container.ShowPage("ostrane_nowhere");
    EXPECT_EQ(container.CurrentPage(), first);
    // Showing the same id may build a new page, so `first` is not used after this. The count of 1
    // proves that no second page stays alive.
    container.ShowPage("ostrane_test_login");
    EXPECT_NE(container.CurrentPage(), nullptr);
    EXPECT_EQ(TestLoginPage::alive, 1);
    // Finish reads the result from the data object, so the value has to be set first; "1" ends as
    // mrOk.
    container.GetDataVO()->SetString(kModalResultKey, "1");
    container.Finish();
    EXPECT_EQ(form->ModalResult(), vcl::mrOk);
  }
  EXPECT_EQ(TestLoginPage::alive, 0);
}

}  // namespace
}  // namespace ostrane
