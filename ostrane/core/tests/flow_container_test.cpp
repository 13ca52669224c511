// A flow container with test pages: pages by id, the shared data object, the frame dressed from the page's
// description, the buttons and the result.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/tests/test_class_repository.h"
#include "ostrane/core/flow_container.h"
#include "vcl/controls/button.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/screen.h"

namespace ostrane {
namespace {

// Runs a flow container against a recording page that supplies a fixed frame description, counts
// the calls it receives and can fail on request. The fixture builds the form and its controls,
// hands them to the container and registers the page's class, so the container itself creates the
// page. The tests then press the buttons or finish the flow through the container and read the
// effects from the page, the controls and the shared data object.
class TestPage : public vcl::TForm, public IFlowPageView {
public:
  explicit TestPage(vcl::TComponent* owner) : TForm(owner) {
    info.Width = 507;
    info.Height = 527;
    info.Caption = "测试页";
    info.PrevVisible = true;
    info.PrevEnabled = true;
  }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<TestPage>("TTestFlowPage", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  const TFlowModuleInfo& GetModuleInfo() override { return info; }
  void Init(IFlowContainerView* flow) override {
    container = flow;
    ++inits;
    // The container creates the page, so this pointer is how the fixture finds it again to free
    // it.
    last = this;
  }
  void DoPrev() override { ++prevs; }
  void DoNext() override {
    ++nexts;
    // The container's button is disabled while the page works: a second press does nothing.
    nextEnabledInside = nextButton->Enabled();
    // The throw comes after the counting and the button check, so both are recorded for a failing
    // page too.
    if (raiseOnNext) throw std::runtime_error("page failed");
  }

  TFlowModuleInfo info;
  IFlowContainerView* container = nullptr;
  int inits = 0, prevs = 0, nexts = 0;
  bool nextEnabledInside = true;
  bool raiseOnNext = false;
  // Static because the page is created by the container, which knows nothing of this member; the
  // fixture sets it before a page can exist.
  static inline vcl::TControl* nextButton = nullptr;
  static inline TestPage* last = nullptr;
};

common::testing::ServicesWithRepository& Services() {
  // Never deleted, so the services outlive each fixture and are built once for the whole program.
  static auto* services = new common::testing::ServicesWithRepository();
  return *services;
}

class FlowContainerTest : public ::testing::Test {
protected:
  FlowContainerTest() {
    Services();
    form_.reset(vcl::Create<vcl::TForm>(nullptr));
    panel_ = vcl::Create<vcl::TPanel>(form_.get());
    panel_->SetParent(form_.get());
    title_ = vcl::Create<vcl::TLabel>(form_.get());
    title_->SetParent(form_.get());
    prev_ = vcl::Create<vcl::TButton>(form_.get());
    prev_->SetParent(form_.get());
    next_ = vcl::Create<vcl::TButton>(form_.get());
    next_->SetParent(form_.get());
    TestPage::nextButton = next_;
    form_->SetBounds(10, 10, 580, 500);
    // The parameter text becomes entries of the shared data object: "nsrmc=A B" is read back below
    // as "A B", with its space kept.
    container_ = std::make_unique<TFlowContainer>(FlowContainerControls{form_.get(), panel_, title_, prev_, next_},
                                                  "flow_type=register;nsrmc=A B");
    container_->RegisterPage("ostrane_test_page", &TestPage::StaticClass());
  }
  ~FlowContainerTest() override {
    // Runs before the members are destroyed, so the page goes while its container, parent panel
    // and form still exist. Clearing the pointer keeps the next test from freeing the same page
    // again.
    if (TestPage::last != nullptr) TestPage::last->Free();
    TestPage::last = nullptr;
  }

  // Declared before container_, so it is destroyed after it: the container never outlives the
  // controls it was given. The raw pointers below are components created with this form as their
  // owner.
  std::unique_ptr<vcl::TForm, vcl::Freer> form_;
  vcl::TPanel* panel_ = nullptr;
  vcl::TLabel* title_ = nullptr;
  vcl::TButton* prev_ = nullptr;
  vcl::TButton* next_ = nullptr;
  std::unique_ptr<TFlowContainer> container_;
};

TEST_F(FlowContainerTest, ThePageIsShownDressedAndGivenTheContainer) {
  EXPECT_EQ(container_->GetDataVO()->GetString("nsrmc", ""), "A B");
  // An unknown id is ignored without an exception and leaves no current page.
  container_->ShowPage("ostrane_not_registered");
  EXPECT_EQ(container_->GetCurrentPage(), nullptr);

  container_->ShowPage("ostrane_test_page");
  auto* page = dynamic_cast<TestPage*>(container_->GetCurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->container, container_.get());
  EXPECT_EQ(page->Parent(), panel_);
  EXPECT_EQ(title_->Caption(), "测试页");
  EXPECT_EQ(next_->Caption(), "下一步");
  EXPECT_TRUE(prev_->Visible());
  // A hidden container only takes the size.
  EXPECT_EQ(form_->Width(), 507);
  EXPECT_EQ(form_->Height(), 527);
  // Still the left edge given to SetBounds in the fixture: only the size came from the page.
  EXPECT_EQ(form_->Left(), 10);
}

TEST_F(FlowContainerTest, AVisibleContainerIsResizedAndCentred) {
  form_->Show();
  container_->ShowPage("ostrane_test_page");
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(form_->Width(), 507);
  // Integer division drops half a pixel: on a screen 1920 wide the left edge is (1920 - 507) / 2 =
  // 706.
  EXPECT_EQ(form_->Left(), (vcl::Screen->Width() - 507) / 2);
  EXPECT_EQ(form_->Top(), (vcl::Screen->Height() - 527) / 2);
}

TEST_F(FlowContainerTest, ButtonsAreDisabledWhileThePageWorksAndEnabledAfterARaise) {
  container_->ShowPage("ostrane_test_page");
  auto* page = dynamic_cast<TestPage*>(container_->GetCurrentPage());
  container_->NextClick();
  EXPECT_EQ(page->nexts, 1);
  EXPECT_FALSE(page->nextEnabledInside);
  EXPECT_TRUE(next_->Enabled());
  page->raiseOnNext = true;
  // The page's exception must reach the caller, and the button must be enabled again on that path
  // as well.
  EXPECT_THROW(container_->NextClick(), std::runtime_error);
  EXPECT_TRUE(next_->Enabled());
  container_->PrevClick();
  EXPECT_EQ(page->prevs, 1);
}

TEST_F(FlowContainerTest, FinishGivesOkOnlyForModalResultOne) {
  // The absent value has to come first: the data object is shared by all rounds, and once a key is
  // set no later round removes it.
  const std::pair<const char*, vcl::TModalResult> cases[] = {
      {nullptr, vcl::mrCancel}, {"0", vcl::mrCancel}, {"", vcl::mrCancel}, {"1", vcl::mrOk}};
  for (const auto& [value, result] : cases) {
    if (value != nullptr) container_->GetDataVO()->SetString(kModalResultKey, value);
    // Cleared in each round so that a result left by the round before cannot pass for the one
    // Finish sets.
    form_->SetModalResult(vcl::mrNone);
    form_->Show();
    container_->Finish();
    EXPECT_EQ(form_->ModalResult(), result) << (value ? value : "(absent)");
    EXPECT_FALSE(form_->Visible());
  }
}

}  // namespace
}  // namespace ostrane
