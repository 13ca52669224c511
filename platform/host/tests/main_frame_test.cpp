/*
 * Runs a real main frame through its public calls, window messages and exported functions, and
 * checks what it shows, records and answers. Each test starts with a fresh frame from the fixture,
 * puts test views or module forms into it, and lets the application handle its messages before
 * checking effects that arrive that way. The frame keeps its open views and a record of the closed
 * ones, and most checks compare the two after a close was agreed to or refused. A derived fixture
 * adds a platform manager, a UI service and a database, and sends commands as copied data. Host
 * state is shared by the whole process, so the fixture resets it after each test.
 */
#include "host/main_frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "host/platform_manager.h"
#include "host/tarvex/tarvex.h"
#include "host/tests/host_test_support.h"
#include "host/tests/test_view.h"
#include "host/ui_service.h"
#include "vcl/controls/label.h"
#include "vcl/controls/window_title.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "win/copy_data.h"
#include "win/messages.h"

namespace {

using host::TMainFrame;
using host::TViewHost;
using host::testing::TTestView;

// The full code, prefix included, as the frame and its views know it; the view centre is asked
// without the "M7300-".
constexpr char kFunction[] = "M7300-01-04-01-00";
// No test sets this size, so the expectations count on a new frame having it. A view gets what the
// two strips leave: 700 - 28 - 24 = 648 high.
constexpr int kFrameWidth = 1024, kFrameHeight = 700, kTitleHeight = 28,
              kStatusBarHeight = 24;  // the bar the home page writes the unit into

// A module form as a plug-in hands it over; it refuses the host's closing message when told to.
class TModuleForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  // The closing message is answered here and never reaches the base form, so Result is all the
  // sender learns. The skin message is counted and then still handled by the base form.
  void WndProc(vcl::TMessage& message) override {
    if (message.Msg == host::kModuleFormCloseMessage) {
      message.Result = refuse ? host::kModuleFormCloseRefused : 0;
      return;
    }
    if (message.Msg == host::kApplySkinMessage) ++skinRequests;
    vcl::TForm::WndProc(message);
  }
  // Read anew at each closing message, so a test can have one attempt refused and the next agreed
  // to.
  bool refuse = false;
  int skinRequests = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
  // Some tests free the frame themselves and leave a null pointer, so freeing it here must accept
  // null. The reset keeps values such as an applied skin from reaching the next test.
  ~MainFrameTest() override {
    vcl::FreeAndNil(frame_);
    host::HostState::Instance().Reset();
  }

  // A view, embedded, with its messages handled.
  TTestView* OpenView(const std::string& funcCode = kFunction) {
    // The application owns the view, not the frame: freeing the frame is not what ends the view's
    // life.
    auto* view = vcl::Create<TTestView>(vcl::Application);
    frame_->EmbedView(view->Handle(), funcCode);
    // Embedding gives the view a new window, and the host learns of it only through messages.
    // Without this, a test could find the old handle in the host.
    vcl::Application->ProcessMessages();
    return view;
  }

  // Has no owner, so the fixture's destructor must free it. It exists before a derived fixture's
  // constructor runs, which is why that one can already link it.
  TMainFrame* frame_ = vcl::Create<TMainFrame>(nullptr);
};

TEST_F(MainFrameTest, IsTheSessionsMainFrameFoundByItsClass) {
  // Asking for the handle makes sure the window exists; the searches by class below could not find
  // it otherwise.
  win::HWND frame = frame_->Handle();
  EXPECT_EQ(win::GetClassName(frame), "Tfrm_MainFrame");
  EXPECT_EQ(win::FindWindow("Tfrm_MainFrame", ""), frame);
  EXPECT_EQ(GetMainFrameHandle(), frame);
  vcl::FreeAndNil(frame_);
  // Once the frame is gone both look-ups must answer zero, not a handle that has become stale.
  EXPECT_EQ(GetMainFrameHandle(), 0u);
  EXPECT_EQ(win::FindWindow("Tfrm_MainFrame", ""), 0u);
}

TEST_F(MainFrameTest, EmbeddedViewFillsItsHostWindowBetweenTheTitleAndTheStatusBar) {
  auto* view = vcl::Create<TTestView>(vcl::Application);
  // Kept from before the embedding, to show below that the view's window was replaced.
  win::HWND first = view->Handle();
  TViewHost& host = frame_->EmbedView(first, kFunction);
  vcl::Application->ProcessMessages();

  // The view was told its host window and the room it has, and both must agree with the real
  // windows measured further down.
  EXPECT_EQ(view->hostWindow, host.Handle());
  EXPECT_EQ(view->sizeGiven.width, kFrameWidth);
  EXPECT_EQ(view->sizeGiven.height, kFrameHeight - kTitleHeight - kStatusBarHeight);
  // Re-parenting gave the view a new window, which the host follows.
  EXPECT_NE(view->Handle(), first);
  EXPECT_EQ(host.View(), view->Handle());
  EXPECT_EQ(win::GetParent(view->Handle()), host.Handle());
  win::RECT rect{};
  ASSERT_TRUE(win::GetWindowRect(view->Handle(), &rect));
  EXPECT_EQ(rect.right - rect.left, kFrameWidth);
  EXPECT_EQ(rect.bottom - rect.top, kFrameHeight - kTitleHeight - kStatusBarHeight);

  // The host keeps the view fitted when the frame changes size.
  frame_->SetBounds(0, 0, 800, 600);
  // No messages are handled after the resize, so the view must be fitted by the time SetBounds
  // returns: 600 - 28 - 24 = 548 high.
  ASSERT_TRUE(win::GetWindowRect(view->Handle(), &rect));
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600 - kTitleHeight - kStatusBarHeight);
}

TEST_F(MainFrameTest, APictureOfTheFrameShowsTheFrontView) {
  TTestView* view = OpenView();
  // The pixels read below lie well inside their areas: y = 10 in the title strip (0 to 27), y =
  // 400 in the view's area (28 to 675).
  vcl::Surface surface(kFrameWidth, kFrameHeight);
  vcl::TCanvas canvas(surface);
  frame_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(500, 10), vcl::TColor(0x8A5A1E));  // title strip
  EXPECT_EQ(surface.Pixel(500, 400), host::testing::kViewColor);

  // A second view goes in front; the first is hidden until the second has gone.
  view->canClose = nullptr;
  auto* second = vcl::Create<TTestView>(vcl::Application);
  // Differs from the first view's colour, so the one pixel tells which of the two was painted.
  second->SetColor(vcl::clBlue);
  frame_->EmbedView(second->Handle(), "M7300-01-05-01-00");
  vcl::Application->ProcessMessages();
  frame_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(500, 400), vcl::clBlue);
  // The front view is the second one here. Once it has closed, the first must be visible again
  // without being asked for.
  ASSERT_TRUE(frame_->CloseView(*frame_->FrontView()));
  vcl::Application->ProcessMessages();
  frame_->PaintTo(canvas, 0, 0);
  EXPECT_EQ(surface.Pixel(500, 400), host::testing::kViewColor);
}

// The window's title as the window manager is told it, too.
TEST_F(MainFrameTest, TitleNamesTheClientAndTheFrontViewByItsCaption) {
  // With no view open the title is the client's name alone, without the separator.
  EXPECT_EQ(frame_->TitleText(), "社保费管理客户端");
  EXPECT_EQ(vcl::WindowTitle(*frame_), "社保费管理客户端");
  TTestView* view = OpenView();
  // The caption changes after embedding, and no messages are handled before the title is read: the
  // frame has to follow the change at once.
  view->SetCaption("社保费确认申报");
  EXPECT_EQ(frame_->TitleText(), "社保费管理客户端 - 社保费确认申报");
  EXPECT_EQ(vcl::WindowTitle(*frame_), "社保费管理客户端 - 社保费确认申报");
  TTestView* second = OpenView("M7300-01-04-02-00");
  second->SetCaption("用户管理");
  EXPECT_EQ(vcl::WindowTitle(*frame_), "社保费管理客户端 - 用户管理");
  frame_->Navigate(kFunction);  // the first view in front again
  EXPECT_EQ(vcl::WindowTitle(*frame_), "社保费管理客户端 - 社保费确认申报");
  // Without a caption the view is named by its function code, so the title never ends in a bare
  // separator.
  view->SetCaption("");
  EXPECT_EQ(frame_->TitleText(), std::string("社保费管理客户端 - ") + kFunction);
}

// A view loads as it shows itself while it embeds, before the host has heard of its new window: the title
// and the picture of the frame show it already.
TEST_F(MainFrameTest, AViewShowingItselfAsItEmbedsIsNamedAndPainted) {
  auto* view = vcl::Create<TTestView>(vcl::Application);
  view->SetCaption("员工缴费工资申报");
  std::string title;
  // Neither the view's colour nor the title strip's, so the check fails if OnShow never runs.
  vcl::TColor painted = vcl::clBlack;
  // Runs inside EmbedView. The title and the pixel are copied out here because the moment in
  // question is over when EmbedView returns.
  view->OnShow = [&](vcl::TObject*) {
    title = frame_->TitleText();
    vcl::Surface surface(kFrameWidth, kFrameHeight);
    vcl::TCanvas canvas(surface);
    frame_->PaintTo(canvas, 0, 0);
    painted = surface.Pixel(500, 400);
  };
  // No messages are handled in this test, so what the handler saw cannot come from a later update.
  frame_->EmbedView(view->Handle(), kFunction);
  EXPECT_EQ(title, "社保费管理客户端 - 员工缴费工资申报");
  EXPECT_EQ(painted, host::testing::kViewColor);
}

TEST_F(MainFrameTest, ClosingAsksTheViewWhoseUserMayKeepItOpen) {
  auto ui = rtl::MakeCom<host::UIService>();
  TTestView* view = OpenView();
  bool freed = false;
  view->OnDestroy = [&](vcl::TObject*) { freed = true; };
  // The question goes through the UI service, so each time the view is asked, one queued answer is
  // used and one journal entry is left.
  view->canClose = [&] { return ui->AskYesNo("放弃未保存的数据吗？", 0); };
  // Good while the view stays open; after the close that succeeds below, the reference is not used
  // again.
  TViewHost& host = *frame_->FrontView();

  ui->QueueAnswer(2);  // no
  EXPECT_FALSE(frame_->CloseView(host));
  ui->QueueAnswer(2);
  // The frame's own closing asks the same view, which uses the second "no".
  EXPECT_FALSE(frame_->CloseQuery());  // nor may the frame close over it
  vcl::Application->ProcessMessages();
  EXPECT_EQ(frame_->Views().size(), 1u);
  EXPECT_TRUE(view->Visible());
  EXPECT_TRUE(frame_->ClosedViews().empty());

  ui->QueueAnswer(1);  // yes
  // The record of closed views and the list of open ones are right as soon as this returns. The
  // view's destruction is looked for only after messages have been handled.
  EXPECT_TRUE(frame_->CloseView(host));
  ASSERT_EQ(frame_->ClosedViews().size(), 1u);
  EXPECT_EQ(frame_->ClosedViews()[0].funcCode, kFunction);
  EXPECT_EQ(frame_->ClosedViews()[0].action, vcl::caFree);
  EXPECT_TRUE(frame_->Views().empty());
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(freed);
  // Three attempts with a view open: two refused, one agreed. The closing query below finds no
  // view and asks nothing more.
  EXPECT_EQ(ui->Journal().size(), 3u);
  EXPECT_EQ(ui->PendingAnswers(), 0u);
  EXPECT_TRUE(frame_->CloseQuery());
}

// The frame's own question (a person leaving the session) comes first: answered no, no view is asked
// or closed; answered yes, the views are asked and closed.
TEST_F(MainFrameTest, TheFramesOwnQuestionComesBeforeTheViewsAreAsked) {
  TTestView* view = OpenView();
  int viewsAsked = 0;
  // Counts the question and agrees to it, since the count is above zero once raised.
  view->canClose = [&] { return ++viewsAsked > 0; };
  bool leave = false;
  int framesAsked = 0;
  // Reads leave at each call, so the same handler first refuses and later agrees.
  frame_->OnCloseQuery = [&](vcl::TObject*, bool& canClose) {
    ++framesAsked;
    canClose = leave;
  };

  EXPECT_FALSE(frame_->CloseQuery());
  EXPECT_EQ(framesAsked, 1);
  // A refusal by the frame must stop before the views; had one been asked, it would have agreed
  // and closed.
  EXPECT_EQ(viewsAsked, 0);
  EXPECT_EQ(frame_->Views().size(), 1u);

  leave = true;
  EXPECT_TRUE(frame_->CloseQuery());
  EXPECT_EQ(framesAsked, 2);
  EXPECT_EQ(viewsAsked, 1);
  EXPECT_TRUE(frame_->Views().empty());
}

// A module form that agrees frees itself after its close (as the portal's wrapper does): the frame
// closes over it; one that refuses keeps the frame open.
TEST_F(MainFrameTest, TheFrameClosesOverAModuleFormThatFreesItselfAfterItsClose) {
  // Shown first, so it lies behind the agreeing form when the frame starts to close.
  auto* refusing = vcl::Create<TModuleForm>(vcl::Application);
  refusing->refuse = true;
  ASSERT_TRUE(frame_->ShowModuleForm(refusing, ""));
  bool freed = false;
  auto* agreeing = vcl::Create<TModuleForm>(vcl::Application);
  // With this action the form destroys itself after closing, while the frame is still going
  // through its views.
  agreeing->OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::caFree; };
  agreeing->OnDestroy = [&](vcl::TObject*) { freed = true; };
  ASSERT_TRUE(frame_->ShowModuleForm(agreeing, ""));

  // A refusal does not undo the closes already made: the answer is false, yet the agreeing form is
  // gone and only the refusing one is left.
  EXPECT_FALSE(frame_->CloseQuery());
  // No messages are handled since the query, so the form must be freed by the time the query
  // returns.
  EXPECT_TRUE(freed);
  ASSERT_EQ(frame_->Views().size(), 1u);
  EXPECT_EQ(frame_->FrontView()->Form(), refusing);
  refusing->refuse = false;
  // Set only now that the form will agree, so that it too frees itself after its close.
  refusing->OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::caFree; };
  EXPECT_TRUE(frame_->CloseQuery());
  EXPECT_TRUE(frame_->Views().empty());
}

TEST_F(MainFrameTest, ClosingTheViewsButOneKeepsItAndAViewThatRefuses) {
  OpenView("M7300-01-01-01-00");
  OpenView("M7300-01-02-01-00");
  TTestView* refusing = OpenView("M7300-01-03-01-00");
  refusing->canClose = [] { return false; };
  OpenView("M7300-01-04-01-00");
  // Of the four views the first is kept by name and the third by its refusal. That refusal must
  // not stop the fourth from being closed.
  frame_->CloseViewsBut("M7300-01-01-01-00");
  vcl::Application->ProcessMessages();
  std::vector<std::string> open;
  for (TViewHost* host : frame_->Views()) open.push_back(host->FuncCode());
  // The frame lists its views in the order they were opened, so the comparison needs no sorting.
  EXPECT_EQ(open, (std::vector<std::string>{"M7300-01-01-01-00", "M7300-01-03-01-00"}));
  refusing->canClose = nullptr;
}

TEST_F(MainFrameTest, AViewClosingItselfLeavesTheFrameUnlessItsActionIsNone) {
  struct Case {
    vcl::TCloseAction action;
    bool leaves;
  } cases[] = {{vcl::caNone, false}, {vcl::caHide, true}, {vcl::caFree, true}};
  // Each turn must start with no view open, because the check on Views() looks for an empty list.
  for (const Case& c : cases) {
    TTestView* view = OpenView();
    view->closeAction = c.action;
    // Records pile up over the turns, so the check compares with the count from before this close.
    size_t recorded = frame_->ClosedViews().size();
    view->Close();
    vcl::Application->ProcessMessages();
    // A close is recorded even when its action is none and the view stays where it was.
    ASSERT_EQ(frame_->ClosedViews().size(), recorded + 1) << int(c.action);
    EXPECT_EQ(frame_->ClosedViews().back().action, c.action);
    EXPECT_EQ(frame_->Views().empty(), c.leaves) << int(c.action);
    if (c.action == vcl::caHide) {
      EXPECT_FALSE(view->Visible());
      view->Free();  // hidden views stay their owner's
    }
    // The view with action none is still open. It is closed here with another action, or the next
    // turn would begin with two views.
    if (!c.leaves) {
      view->canClose = nullptr;
      view->closeAction = vcl::caFree;
      ASSERT_TRUE(frame_->CloseView(*frame_->FrontView()));
      vcl::Application->ProcessMessages();
    }
  }
}

TEST_F(MainFrameTest, OpensMenuFunctionsThroughTheViewCentre) {
  std::string askedCode, askedParams;
  win::HWND answer = host::kNoView;
  // The view centre returns answer as it is at the time of the call, so the steps below change its
  // reply by assigning the variable, without new links.
  frame_->SetLinks({nullptr, nullptr, [&](const std::string& code, const std::string& params) {
                      askedCode = code;
                      askedParams = params;
                      return answer;
                    }});
  auto* view = vcl::Create<TTestView>(vcl::Application);
  answer = view->Handle();
  host::OpenResult opened = frame_->OpenFunction(kFunction, "PrevFuncCode=M7300-01-01-01-00");
  EXPECT_EQ(opened.status, host::OpenStatus::Opened);
  // The prefix is cut off for the view centre: "M7300-01-04-01-00" is asked for as "01-04-01-00".
  EXPECT_EQ(askedCode, "01-04-01-00");
  // The full code goes in front as funccode, and the caller's own parameters follow after a
  // semicolon.
  EXPECT_EQ(askedParams, "funccode=M7300-01-04-01-00;PrevFuncCode=M7300-01-01-01-00");
  EXPECT_EQ(opened.host, frame_->FrontView());
  EXPECT_EQ(view->hostWindow, opened.host->Handle());
  std::string current;
  GetCurFuncCode(&current);
  EXPECT_EQ(current, kFunction);

  answer = host::kNoView;
  EXPECT_EQ(frame_->OpenFunction("M7300-09-09-09-09").status, host::OpenStatus::NoView);
  // A value other than zero is not enough: a handle that names no window counts as no view and
  // must not be embedded.
  answer = 0x7FFF0000;  // no window
  EXPECT_EQ(frame_->OpenFunction("M7300-09-09-09-09").status, host::OpenStatus::NoView);
  // Emptied so that it stays empty unless one of the codes below reaches the view centre.
  askedCode.clear();
  // A code without the prefix, the prefix with nothing after it, no code, and a menu function's
  // code lacking its prefix: each is turned down before the view centre is asked.
  for (const char* code : {"NONFUNCTION001", "M7300-", "", "01-04-01-00"}) {
    EXPECT_EQ(frame_->OpenFunction(code).status, host::OpenStatus::NotAMenuFunction) << code;
  }
  EXPECT_EQ(askedCode, "");
  // With no links there is nobody to ask, which has a status of its own, apart from a view centre
  // that finds no view.
  frame_->SetLinks({});
  EXPECT_EQ(frame_->OpenFunction(kFunction).status, host::OpenStatus::NoViewCentre);
  // None of the failed attempts may leave an empty host window behind; only the first view is
  // open.
  EXPECT_EQ(frame_->Views().size(), 1u);
}

// A view asks the platform manager for another function: it opens in front, and when the asking view
// then closes itself the frame is left to the opened one.
TEST_F(MainFrameTest, PlatformManagersOpenFunctionOpensTheViewInTheFrame) {
  // Declared before the platform manager that is configured from it, so it is destroyed after it.
  host::testing::HostFolder folder;
  auto platform = rtl::MakeCom<host::PlatformManager>(folder.Config());
  std::vector<std::string> paramsGiven;
  frame_->SetLinks({nullptr, nullptr, [&](const std::string&, const std::string& params) {
                      paramsGiven.push_back(params);
                      // The parameters go into the new view as well as into the list, so the
                      // list's length tells how often the view centre was asked.
                      return vcl::Create<TTestView>(vcl::Application, params)->Handle();
                    }});
  // Embedded directly, not through the view centre, so paramsGiven is still empty before the
  // request.
  TTestView* asking = OpenView("M7300-01-03-01-01");
  asking->closeAction = vcl::caFree;

  platform->OpenFunction(nullptr, "M7300-01-03-02-00", "autoresponse=1");
  vcl::Application->ProcessMessages();
  ASSERT_EQ(frame_->Views().size(), 2u);
  EXPECT_EQ(frame_->FrontView()->FuncCode(), "M7300-01-03-02-00");
  ASSERT_EQ(paramsGiven.size(), 1u);
  EXPECT_EQ(paramsGiven[0], "funccode=M7300-01-03-02-00;autoresponse=1");
  EXPECT_EQ(platform->Requests().openedFunctions.size(), 1u);

  // The asking view is behind by now. Its closing must leave the front view as it is, neither
  // hidden nor replaced.
  asking->Close();
  vcl::Application->ProcessMessages();
  ASSERT_EQ(frame_->Views().size(), 1u);
  EXPECT_EQ(frame_->FrontView()->FuncCode(), "M7300-01-03-02-00");
  EXPECT_TRUE(frame_->FrontView()->Visible());

  // Another host's functions and a frame that is gone open nothing; the request is still recorded.
  platform->OpenFunction(nullptr, "01010-01-09", "");
  EXPECT_EQ(frame_->Views().size(), 1u);
  // The platform manager outlives the frame here, and its next request has to cope with there
  // being none.
  vcl::FreeAndNil(frame_);
  platform->OpenFunction(nullptr, "M7300-01-03-02-00", "");
  EXPECT_EQ(paramsGiven.size(), 1u);
  // One request that opened a view, one for another host's function and one made after the frame
  // had gone.
  EXPECT_EQ(platform->Requests().openedFunctions.size(), 3u);
}

TEST_F(MainFrameTest, ShowsModuleFormsHandedOverThroughTarvex) {
  auto* form = vcl::Create<TModuleForm>(vcl::Application);
  form->refuse = true;
  // The code travels inside the parameter text, and success is answered as TRUE, the way an
  // exported function reports it.
  EXPECT_EQ(ModuleFormShowProc(0, form, "funccode=M7300-01-04-01-00", 0, 0, 0, 1), win::TRUE);
  ASSERT_EQ(frame_->Views().size(), 1u);
  TViewHost& host = *frame_->FrontView();
  EXPECT_EQ(host.Form(), form);
  EXPECT_EQ(form->ParentWindow(), host.Handle());
  EXPECT_TRUE(form->Visible());
  // The form takes on its host window's width, as an embedded view does.
  EXPECT_EQ(form->Width(), host.Width());

  // The export receives a bare pointer. An address that belongs to no form has to be turned down,
  // and so has the frame itself, which cannot be put into its own window.
  int notAForm = 0;
  EXPECT_EQ(ModuleFormShowProc(0, &notAForm, "", 0, 0, 0, 1), win::FALSE);
  EXPECT_EQ(ModuleFormShowProc(0, frame_, "", 0, 0, 0, 1), win::FALSE);

  EXPECT_FALSE(frame_->CloseView(host));
  EXPECT_TRUE(form->Visible());
  form->refuse = false;
  EXPECT_TRUE(frame_->CloseView(host));
  // This form sets no action for its close, so it is hidden and not freed. That is why it can
  // still be asked here and must be freed at the end.
  EXPECT_FALSE(form->Visible());
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(frame_->Views().empty());
  form->Free();
}

class MainFrameCommandTest : public MainFrameTest {
protected:
  // The frame and the members declared below exist by now: the base comes first, then members in
  // the order of their declaration.
  MainFrameCommandTest() {
    frame_->SetLinks({platform_, ui_, nullptr});
    platform_->GetDBMechanism(host::kMirexConnection, db_);
    // Running a statement opens the connection, so the tests start with a connected database.
    db_->ExecSQL("CREATE TABLE IF NOT EXISTS t (a)");
  }

  // Sends the text with its terminating zero, as the plug-ins do.
  win::LRESULT SendCommand(uintptr_t id, const std::string& text) {
    // The length counts the terminating zero, which the recorded text must not contain. The data
    // points into text, which is good for long enough because sending waits for the answer.
    win::COPYDATASTRUCT data{id, static_cast<win::DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    // The window is found by its class, as a sender without access to the frame object would find
    // it.
    return win::SendMessage(win::FindWindow("Tfrm_MainFrame", ""), win::WM_COPYDATA, 0,
                            reinterpret_cast<win::LPARAM>(&data));
  }

  // Must stay above platform_, whose initialiser reads its configuration.
  host::testing::HostFolder folder_;
  rtl::ComPtr<host::PlatformManager> platform_ = rtl::MakeCom<host::PlatformManager>(folder_.Config());
  rtl::ComPtr<host::UIService> ui_ = rtl::MakeCom<host::UIService>();
  rtl::ComPtr<host::IDBMechanism> db_;
};

TEST_F(MainFrameCommandTest, CloseAllDatabasesClosesTheCompanysConnectionsAndAsksForALogin) {
  int loginRequests = 0;
  frame_->OnLoginRequest = [&] { ++loginRequests; };
  ASSERT_TRUE(db_->Connected());
  // The three bytes are a full-width equals sign in UTF-8, which has to count like a plain one.
  // The literal is split before the 1 because a hex escape would otherwise take that digit in.
  EXPECT_EQ(SendCommand(host::kCloseDatabasesCommand, "NeedHint=0;CloseALLDB\xEF\xBC\x9D" "1"), 1);
  EXPECT_FALSE(db_->Connected());
  EXPECT_TRUE(frame_->LoginRequested());
  EXPECT_EQ(loginRequests, 1);
  EXPECT_TRUE(ui_->Journal().empty());  // no hint asked for
  ASSERT_EQ(frame_->Commands().size(), 1u);
  // The plain number pins the value that senders use, which a check against the constant would not
  // do.
  EXPECT_EQ(frame_->Commands()[0].Id(), 3026u);
  EXPECT_EQ(frame_->Commands()[0].Text(), "NeedHint=0;CloseALLDB\xEF\xBC\x9D" "1");

  // A later statement opens the file again; a command that asks for a hint shows one.
  db_->ExecSQL("INSERT INTO t VALUES (1)");
  // Shows that a plain equals sign works too, and that the command closes a connection that was
  // opened again.
  EXPECT_EQ(SendCommand(host::kCloseDatabasesCommand, "NeedHint=1;CloseALLDB=1"), 1);
  EXPECT_FALSE(db_->Connected());
  ASSERT_EQ(ui_->Journal().size(), 1u);
  EXPECT_EQ(ui_->Journal()[0].kind, host::MessageKind::Information);
}

// The colours in the status bar's strip of a picture of the frame.
std::set<vcl::TColor> StatusBarColours(TMainFrame& frame) {
  vcl::Surface surface(kFrameWidth, kFrameHeight);
  vcl::TCanvas canvas(surface);
  frame.PaintTo(canvas, 0, 0);
  std::set<vcl::TColor> colours;
  for (int y = kFrameHeight - kStatusBarHeight; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) colours.insert(surface.Pixel(x, y));
  }
  return colours;
}

TEST_F(MainFrameCommandTest, TheLoginAskedForLeavesAStatusBarThatNamesNoCompany) {
  // As the home page does: its own label in the bar in place of the frame's, with the current unit.
  auto* bar = dynamic_cast<vcl::TWinControl*>(frame_->FindComponent("pnlAppStatusBar"));
  auto* own = dynamic_cast<vcl::TLabel*>(frame_->FindComponent("lbl_qymc_bottom"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(own, nullptr);
  // The frame owns the label, which is what lets FindComponent find it by name.
  auto* unit = vcl::Create<vcl::TLabel>(frame_);
  unit->SetName("lbl_qymc_bottom_w");
  unit->SetParent(bar);
  unit->SetLeft(own->Left());
  unit->SetTop(own->Top());
  unit->SetCaption("当前操作单位：深圳市南山区云帆科技有限公司[91440300MA5FXK7Q2B]10:00:00");
  own->SetVisible(false);
  // Shows that the label really paints in the bar; otherwise the single colour expected later
  // would prove nothing.
  ASSERT_GT(StatusBarColours(*frame_).size(), 1u);

  EXPECT_EQ(SendCommand(host::kCloseDatabasesCommand, "NeedHint=0;CloseALLDB\xEF\xBC\x9D" "1"), 1);
  // The label is emptied, not freed: whoever made it still holds a pointer to it.
  EXPECT_EQ(unit->Caption(), "");
  EXPECT_EQ(StatusBarColours(*frame_), std::set<vcl::TColor>{vcl::TColor(0xF0ECE8)});
  // The next company's home page finds its label again.
  EXPECT_EQ(frame_->FindComponent("lbl_qymc_bottom_w"), unit);
}

TEST_F(MainFrameCommandTest, OtherCommandsAreOnlyRecorded) {
  // Each differs from a closing command in one way or more: another id, the value 0, or a longer
  // key that only begins with CloseALLDB. Under id 7 even NeedHint=1 must show nothing.
  const std::pair<uintptr_t, std::string> commands[] = {
      {host::kConfigurationFailedCommand, ""}, {3026, "CloseALLDB=0"},
      {host::kCompanyManagerCommand, "MsgId=1334;NoNeedFilter=1"}, {7, "NeedHint=1"}, {7, "CloseALLDBX=1"}};
  for (const auto& [id, text] : commands) SendCommand(id, text);
  EXPECT_TRUE(db_->Connected());
  EXPECT_FALSE(frame_->LoginRequested());
  EXPECT_TRUE(ui_->Journal().empty());
  // Commands are recorded in the order they came, so the checks below can pick them by index.
  ASSERT_EQ(frame_->Commands().size(), std::size(commands));
  EXPECT_EQ(frame_->Commands()[0].Id(), 3124u);
  EXPECT_EQ(frame_->Commands()[0].Text(), "");
  EXPECT_EQ(frame_->Commands()[2].Id(), 3330u);
  EXPECT_EQ(frame_->Commands()[2].Value("MsgId"), "1334");
}

// Called with the message's second parameter as its data; the 42 has to come back to the sender as
// the message's result.
int32_t RecordThread(void* data) {
  *static_cast<std::thread::id*>(data) = std::this_thread::get_id();
  return 42;
}

TEST_F(MainFrameTest, RunsAProcedureOfAnotherThreadOnItsOwnAndCountsHelpRequests) {
  // Fetched on this thread before the worker starts, so that the window belongs to the thread that
  // handles messages here.
  win::HWND frame = frame_->Handle();
  std::thread::id ranOn;
  std::atomic<bool> done{false};
  win::LRESULT result = 0;
  // The worker waits in SendMessage until this thread handles messages. Joining it before the loop
  // below would leave both waiting for ever.
  std::thread worker([&] {
    result = win::SendMessage(frame, host::kRunOnMainThreadMessage, reinterpret_cast<win::WPARAM>(&RecordThread),
                              reinterpret_cast<win::LPARAM>(&ranOn));
    // Set last, so the loop keeps handling messages until the worker has its result.
    done = true;
  });
  while (!done) vcl::Application->ProcessMessages();
  worker.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  // Without a procedure the message is answered with zero and nothing is called.
  EXPECT_EQ(win::SendMessage(frame, host::kRunOnMainThreadMessage, 0, 0), 0);
  win::SendMessage(frame, host::kHelpRequestMessage, 0, 0);
  EXPECT_EQ(frame_->HelpRequests(), 1);
}

TEST_F(MainFrameTest, ApplyingASkinTellsTheOtherForms) {
  auto* dialog = vcl::Create<TModuleForm>(vcl::Application);
  // The dialog is never shown, so its window has to be made here; without one it could not receive
  // the frame's message.
  dialog->HandleNeeded();
  host::SkinValues skin;
  skin.scheme = "Blue";
  frame_->ApplySkin(skin);
  // Exactly once: a form must not be told twice for one change of skin.
  EXPECT_EQ(dialog->skinRequests, 1);
  EXPECT_EQ(host::HostState::Instance().Skin().scheme, "Blue");
  dialog->Free();
}

TEST_F(MainFrameTest, AModuleFormAnExportPlacedInAWindowGetsTheFramesMessages) {
  TViewHost& window = frame_->NewClientPanel(kFunction);
  // The panel is still empty, and false tells the caller that nobody received the message.
  EXPECT_FALSE(frame_->SendToModuleForm(window, host::kApplySkinMessage));
  // Placed by hand, not through ShowModuleForm: the frame has to find the form in the window by
  // itself. The window owns it, so the test does not free it.
  auto* form = vcl::Create<TModuleForm>(&window);
  form->SetParent(&window);
  form->HandleNeeded();
  EXPECT_TRUE(frame_->SendToModuleForm(window, host::kApplySkinMessage));
  EXPECT_EQ(form->skinRequests, 1);
}

}  // namespace
