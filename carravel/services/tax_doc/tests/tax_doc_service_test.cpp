/*
 * Runs the document service and its lists against a scripted communication object: a test queues
 * replies, calls an operation, then checks the posted request, the result and the error object.
 * The base fixture holds the clock at one moment and creates the service; the reminder fixture
 * adds an enabled function, a second communication object and a window that collects to-do texts.
 * Replies have to be queued before the call that uses them. The reminder works on another thread
 * and delivers through the main thread's queue, so its tests wait for the worker or pump messages
 * before they check.
 */
#include "carravel/services/tax_doc/tax_doc_service.h"

#include <gtest/gtest.h>

#include <latch>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/company_facts.h"
#include "carravel/services/tax_doc/tax_doc_items.h"
#include "carravel/services/tests/service_test_support.h"
#include "carravel/system/syspzxx.h"
#include "carravel/transport/pipe/tests/scripted_peer.h"
#include "common/async_calls_helper.h"
#include "win/message_queue.h"
#include "host/named_interface_list_intf.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "win/window.h"
#include "win/window_class.h"

namespace {

using carravel::testing::GbkBody;
using carravel::testing::kCurrentDjxh;
using carravel::testing::ScriptedReply;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using json = nlohmann::json;

// Gives the fields different prefixes before n, so a value written into the wrong element shows in
// a comparison: document "1" has WSUUID "WS1" and DJXH "DJ1". The workflow id is a separate
// argument because several documents may share one.
rtl::ComPtr<common::ITaxDocContentItem> Doc(const std::string& n, const std::string& lcslid) {
  auto doc = rtl::MakeCom<carravel::TTaxDocContentItem>();
  doc->SetLCSLID(lcslid);
  doc->SetHZZZRDM("HR" + n);
  doc->SetHZZZRQ("Q" + n);
  doc->SetWSUUID("WS" + n);
  doc->SetSSDR("SSDR" + n);
  doc->SetSDWSUUID("SDWS" + n);
  doc->SetGYWSUUID("GYWS" + n);
  doc->SetDZBZDSZLDM("DM" + n);
  doc->SetDZBZDSZLMC("MC" + n);
  doc->SetAJXXUUID("AJ" + n);
  doc->SetDJXH("DJ" + n);
  doc->SetNSRSBH("SB" + n);
  doc->SetNSRMC("MC2" + n);
  doc->SetSDHZUUID("HZ" + n);
  doc->SetSDWSWSZG("ZG" + n);
  doc->SetWSZZRQ("RQ" + n);
  doc->SetSWJGJG("JG" + n);
  doc->SetZG("Z" + n);
  doc->SetNH("N" + n);
  doc->SetWH("W" + n);
  doc->SetNEWSWWSWSZG("NZ" + n);
  doc->SetWSSDDZ(carravel::TTaxDocService::kShortProductTitle);
  doc->SetTFJGDM("TF" + n);
  return doc;
}

rtl::ComPtr<common::ITaxDocContentItems> Docs(std::initializer_list<rtl::ComPtr<common::ITaxDocContentItem>> items) {
  auto docs = rtl::MakeCom<carravel::TTaxDocContentItems>();
  for (const auto& item : items) docs->Add(item.Get());
  return docs;
}

TEST(TaxDocItemsTest, SortFilterCloneAndStateNames) {
  auto a = Doc("1", "A");
  auto b = Doc("2", "B");
  a->SetWSZZRQ("2023-01-01 08:00:00");
  b->SetWSZZRQ("2022-12-31 23:00:00");
  auto docs = Docs({a, b});
  docs->Sort();
  EXPECT_EQ(docs->GetDocItem(0)->GetLCSLID(), "B");
  rtl::ComPtr<common::ITaxDocContentItems> kept;
  // Only a lower bound is set: the document of 2023-01-01 08:00:00 stays and the one made an hour
  // before midnight drops out.
  docs->Filter("2023-01-01", "", kept);
  ASSERT_EQ(kept->GetCount(), 1);
  EXPECT_EQ(kept->GetDocItem(0)->GetLCSLID(), "A");
  // The upper bound reads midnight, yet the document of 23:00:00 on that day is kept: the end date
  // counts as a whole day.
  docs->Filter("", "2022-12-31 00:00:00", kept);
  ASSERT_EQ(kept->GetCount(), 1);
  EXPECT_EQ(kept->GetDocItem(0)->GetLCSLID(), "B");
  // Empty bounds set no limit, so both documents come back.
  docs->Filter("", "", kept);
  EXPECT_EQ(kept->GetCount(), 2);
  rtl::ComPtr<common::ITaxDocContentItems> copy;
  docs->Clone(copy);
  // Changing the copy's item must not reach the original, so Clone has to copy the items and not
  // just the list.
  copy->GetDocItem(0)->SetLCSLID("X");
  EXPECT_EQ(docs->GetDocItem(0)->GetLCSLID(), "B");

  auto object = a.As<common::IBusinessObject>();
  EXPECT_TRUE(object->HasProp("LCSLID"));
  // This field has a setter, which Doc uses, but it is not among the properties that can be found
  // by name.
  EXPECT_FALSE(object->HasProp("NEWSWWSWSZG"));

  carravel::TTaxDocService service;
  std::string name;
  service.GetDocStateName("03", name);
  EXPECT_EQ(name, "已经送达");
  // The variable still holds the name of "03" here, so an unknown code has to clear it and not
  // merely leave it alone.
  service.GetDocStateName("04", name);
  EXPECT_EQ(name, "");
}

TEST(NamedInterfaceListTest, KeepsOrderAndTheFirstEntryOfAName) {
  auto list = host::NewNamedInterfaceList();
  auto first = Doc("1", "A");
  auto second = Doc("2", "A");
  EXPECT_EQ(list->Add("b", first.Get()), 0);
  EXPECT_EQ(list->Add("a", second.Get()), 1);
  // Adding a name again returns the index of the existing entry and drops the new object: the
  // count stays 2 and index 0 still gives "WS1".
  EXPECT_EQ(list->Add("b", second.Get()), 0);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->NameAt(1), "a");
  EXPECT_EQ(list->InterfaceAt(0).As<common::ITaxDocContentItem>()->GetWSUUID(), "WS1");
  EXPECT_EQ(list->IndexOf("c"), -1);
  // An index past the end raises, while an unknown name in IndexOf is an ordinary answer of -1.
  EXPECT_THROW(list->NameAt(2), rtl::Exception);
}

class TaxDocServiceTest : public ::testing::Test {
protected:
  // The error object is fetched once and read after each later call, so the tests rely on the
  // service changing that same object instead of replacing it.
  TaxDocServiceTest() : clock_(rtl::EncodeDateTime(2024, 3, 5, 10, 20, 30, 0)), scoped_(clock_) {
    service_ = carravel::testing::CreateService<common::ITaxDocService>(carravel::kTaxDocServiceClass);
    service_->GetErrorInfo(error_);
  }
  carravel::testing::FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The last batch opened was closed again.
  bool BatchCleared() {
    const auto& cleared = Comm().clearedBatches;
    return !cleared.empty() && cleared.back() == Comm().lastBatchNo;
  }
  // The transport's error text goes into each of these replies, but it shows only when the
  // operation takes the result as a failure.
  void Answer(int32_t result, const std::string& data) {
    Comm().replies.push_back(ScriptedReply{.result = result, .data = data, .error = "传输失败"});
  }

  // The order of these members matters: the scoped clock refers to the virtual one and must end
  // before it, and the service is released before the fixture it was created in.
  rtl::VirtualClock clock_;
  rtl::ScopedClock scoped_;
  carravel::testing::ServiceFixtureHost fixture_;
  rtl::ComPtr<common::ITaxDocService> service_;
  rtl::ComPtr<common::IErrorInfo> error_;
};

TEST_F(TaxDocServiceTest, ConfirmationCheckReadsValidityAndCondition) {
  struct Case {
    const char* reply;
    bool valid;
    int32_t wssdtj;
  };
  // The validity flag is read without regard to case, and a missing flag means not valid. The
  // condition falls back to 1 when it is missing, as in the first reply, or not a number, as in
  // the third.
  const Case cases[] = {{"<taxML><yxbz>y</yxbz></taxML>", true, 1},
                        {"<taxML><yxbz>N</yxbz><wssdtj>3</wssdtj></taxML>", false, 3},
                        {"<taxML><wssdtj>x</wssdtj></taxML>", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Answer(kAnsweredLater, TaxMlReplyData(c.reply));
    // Starts from the opposite of the expected value, and the condition from 0, which no case
    // expects, so an output that is never written fails the test.
    bool valid = !c.valid;
    int32_t wssdtj = 0;
    ASSERT_TRUE(service_->CheckDocsValid("D7", valid, wssdtj, nullptr));
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(wssdtj, c.wssdtj);
  }
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0219");
  EXPECT_EQ(posted.step, 60);
  const json body = GbkBody(posted.body);
  EXPECT_EQ(body["djxh"], "D7");
  EXPECT_EQ(SentMessage(body), TaxMlFixture("FxclDzsd002Request.xml"));

  bool valid = false;
  int32_t wssdtj = 0;
  // kAnswered is not a success for this operation, which wants kAnsweredLater. The message joins
  // the operation's words and the transport's text with a colon, under code 1.
  Answer(kAnswered, "");
  EXPECT_FALSE(service_->CheckDocsValid("D7", valid, wssdtj, nullptr));
  EXPECT_EQ(error_->GetCode(), 1);
  EXPECT_EQ(error_->GetMessage(), "【查询税务文书电子送达确认书】接口调用失败:传输失败");
  // Data that cannot be read raises inside the operation; the exception guard turns that into a
  // false result with code 1000001.
  Answer(kAnsweredLater, "???");
  EXPECT_FALSE(service_->CheckDocsValid("D7", valid, wssdtj, nullptr));
  EXPECT_EQ(error_->GetCode(), 1000001);
  // Only the beginning is compared, since the rest is the text of whichever exception was raised.
  EXPECT_EQ(error_->GetMessage().rfind("[TTaxDocService.CheckDocsValid]", 0), 0u);
  // A success leaves the error object as it was.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML/>"));
  EXPECT_TRUE(service_->CheckDocsValid("D7", valid, wssdtj, nullptr));
  EXPECT_EQ(error_->GetCode(), 1000001);
}

TEST_F(TaxDocServiceTest, SavedConfirmationMessage) {
  Answer(kAnsweredLater, TaxMlReplyData("<taxML><dzsdqrsuuid>U1</dzsdqrsuuid></taxML>"));
  bool saved = false;
  // The "&" in the company name makes the comparison with the stored message cover the XML
  // escaping as well.
  ASSERT_TRUE(service_->SaveDocs("D7", "S1", "单位&公司", "Y", "2", saved, nullptr));
  EXPECT_TRUE(saved);
  EXPECT_EQ(Comm().posted.back().taskId, "0220");
  EXPECT_EQ(SentMessage(GbkBody(Comm().posted.back().body)), TaxMlFixture("FxclDzsd001Request.xml"));
  // An empty confirmation id means not saved, though the call itself succeeds: callers have to
  // look at both the return value and the flag.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML><dzsdqrsuuid/></taxML>"));
  ASSERT_TRUE(service_->SaveDocs("D7", "S1", "M", "Y", "2", saved, nullptr));
  EXPECT_FALSE(saved);
}

TEST_F(TaxDocServiceTest, QueryBodyAndDocuments) {
  rtl::ComPtr<common::ITaxDoc_qc> condition;
  service_->NewDocQuery(condition);
  // The second document lacks most fields, and nh is a number instead of a text; neither may make
  // the query fail. The service maps names on the way, for example sdxxuuid to WSUUID and tfrq to
  // WSZZRQ.
  Answer(kAnsweredLater, R"([{"sdxxuuid":"W1","lcslid":"L1","tfrq":"2024-01-02","lrrq":"2024-01-03","nh":2024},{"fddbrxm":"张三"}])");
  rtl::ComPtr<common::ITaxDocContentItems> docs;
  ASSERT_TRUE(service_->QueryDocs(condition.Get(), docs, nullptr));
  json body = GbkBody(Comm().posted.back().body);
  EXPECT_EQ(Comm().posted.back().taskId, "0218");
  // The serial number is taken out before the whole body is compared. What remains is the company
  // alone, which proves that empty conditions are left out and not sent as empty texts.
  body.erase("yblsh");
  EXPECT_EQ(body, json({{"djxh", kCurrentDjxh}}));
  ASSERT_EQ(docs->GetCount(), 2);
  auto first = docs->GetDocItem(0);
  EXPECT_EQ(first->GetWSUUID(), "W1");
  EXPECT_EQ(first->GetLCSLID(), "L1");
  EXPECT_EQ(first->GetWSZZRQ(), "2024-01-02");
  EXPECT_EQ(first->GetLRRQ(), "2024-01-03");
  EXPECT_EQ(first->GetWSSDDZ(), carravel::TTaxDocService::kShortProductTitle);
  EXPECT_EQ(first->GetYBLSH(), "");
  EXPECT_EQ(docs->GetDocItem(1)->GetQYFR(), "张三");

  condition->Setsdrqq("2024-01-01");
  condition->Setxzzt("0");
  // An answer that is valid JSON but no array counts as no documents: the call succeeds and the
  // earlier list of two is replaced by an empty one.
  Answer(kAnsweredLater, R"({"not":"a list"})");
  ASSERT_TRUE(service_->QueryDocs(condition.Get(), docs, nullptr));
  EXPECT_EQ(docs->GetCount(), 0);
  body = GbkBody(Comm().posted.back().body);
  EXPECT_EQ(body["sdrqq"], "2024-01-01");
  EXPECT_EQ(body["xzzt"], "0");
  EXPECT_FALSE(body.contains("sdrqz"));
}

TEST_F(TaxDocServiceTest, ReceiptsOneRequestPerWorkflowInABatch) {
  // Documents 1 and 3 share workflow L1, so three documents make two requests.
  auto docs = Docs({Doc("1", "L1"), Doc("2", "L2"), Doc("3", "L1")});
  // Answered in another order than sent: the second workflow's answer comes first.
  Comm().answerBatchLastFirst = true;
  // The first reply belongs to L1 and the second to L2. The WS1 row has its ids but no hzbh and
  // carries ycxx, so it fails with that text; the empty row fails too and still gives an item.
  Comm().replies = {
      ScriptedReply{.data = TaxMlReplyData("<taxML><sdhzfhxxGrid><r><sdxxuuid>WS1</sdxxuuid><wszg>G</wszg>"
                                           "<sdhzuuid>H</sdhzuuid><ycxx>已回证</ycxx></r><r/></sdhzfhxxGrid></taxML>")},
      ScriptedReply{.data = TaxMlReplyData("<taxML><sdhzfhxxGrid><r><sdxxuuid>WS2</sdxxuuid><wszg>G</wszg>"
                                           "<sdhzuuid>H</sdhzuuid><hzbh>B2</hzbh></r></sdhzfhxxGrid></taxML>")}};
  rtl::ComPtr<common::ITaxDocDealItems> results;
  ASSERT_TRUE(service_->ConfirmDocs(docs.Get(), results, nullptr));
  ASSERT_EQ(Comm().posted.size(), 2u);
  EXPECT_EQ(Comm().posted[0].taskId, "0221");
  const json first = GbkBody(Comm().posted[0].body);
  EXPECT_EQ(first["yblsh"], Comm().posted[0].serialNo);
  EXPECT_EQ(first["djxh"], kCurrentDjxh);
  EXPECT_EQ(SentMessage(first), TaxMlFixture("HXZGFXCL00977Request.xml"));
  EXPECT_NE(SentMessage(GbkBody(Comm().posted[1].body)).find("<lcslid>L2</lcslid>"), std::string::npos);
  EXPECT_TRUE(BatchCleared());
  ASSERT_EQ(results->GetCount(), 3);
  // The results follow the order of the answers, not of the documents: L2's single row comes
  // first, then the two rows of L1.
  EXPECT_EQ(results->GetDealItem(0)->GetCode(), "制作回证成功");
  EXPECT_EQ(results->GetDealItem(0)->GetHZBH(), "B2");
  EXPECT_EQ(results->GetDealItem(1)->GetCode(), "制作回证失败");
  EXPECT_EQ(results->GetDealItem(1)->GetError(), "已回证");
  EXPECT_EQ(results->GetDealItem(2)->GetCode(), "制作回证失败");
}

TEST_F(TaxDocServiceTest, ReceiptFailures) {
  rtl::ComPtr<common::ITaxDocDealItems> results;
  // When the reply itself carries an error code, its message becomes the error text as it stands,
  // without the operation's words in front.
  Comm().replies = {ScriptedReply{.code = "E9", .message = "拒绝"}};
  EXPECT_FALSE(service_->ConfirmDocs(Docs({Doc("1", "L1")}).Get(), results, nullptr));
  EXPECT_EQ(error_->GetMessage(), "拒绝");
  EXPECT_TRUE(BatchCleared());

  // Now the request is refused on sending. The batch is already open by then and has to be closed
  // on this path too.
  Comm().refuseAsynAfter = 0;
  EXPECT_FALSE(service_->ConfirmDocs(Docs({Doc("1", "L1")}).Get(), results, nullptr));
  EXPECT_EQ(error_->GetMessage(), "【文书送达回证制作】接口调用失败:RequestCheck异常");
  EXPECT_TRUE(BatchCleared());

  // Lifts the refusal so that the call gets as far as fetching the answers. The exception raised
  // there passes to the guard, which puts the operation's name in front of its text.
  Comm().refuseAsynAfter = -1;
  Comm().raiseOnFetch = "等待超时";
  EXPECT_FALSE(service_->ConfirmDocs(Docs({}).Get(), results, nullptr));
  EXPECT_EQ(error_->GetCode(), 1000001);
  EXPECT_EQ(error_->GetMessage(), "[TTaxDocService.ConfirmDocs]等待超时");
  // The first call of this test already accounts for one post, so the empty document list must not
  // have added another.
  EXPECT_TRUE(Comm().posted.size() <= 1u);
}

TEST_F(TaxDocServiceTest, WriteOffMessageAndOutcomes) {
  // The outcome comes from sfcgbz, read without regard to case: "y" succeeds, while "N" fails and
  // ycxx supplies the error text.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML><zhsdhzxhfhGrid><r><sdxxuuid>WS1</sdxxuuid><wszg>G</wszg><sdhzuuid>H</sdhzuuid>"
                                        "<sfcgbz>y</sfcgbz></r><!-- 备注 --><r><sdxxuuid>WS2</sdxxuuid><wszg>G</wszg>"
                                        "<sdhzuuid>H</sdhzuuid><sfcgbz>N</sfcgbz><ycxx>已销号</ycxx></r></zhsdhzxhfhGrid></taxML>"));
  rtl::ComPtr<common::ITaxDocDealItems> results;
  ASSERT_TRUE(service_->DeleteDocs(Docs({Doc("1", "L1")}).Get(), results, nullptr));
  EXPECT_EQ(Comm().posted.back().taskId, "0222");
  EXPECT_EQ(SentMessage(GbkBody(Comm().posted.back().body)), TaxMlFixture("HXZGFXCL02802Request.xml"));
  // Every child of the grid gives an item, the comment too (without ids, so failed).
  ASSERT_EQ(results->GetCount(), 3);
  EXPECT_EQ(results->GetDealItem(0)->GetCode(), "回证销号成功");
  EXPECT_EQ(results->GetDealItem(1)->GetCode(), "回证销号失败");
  EXPECT_EQ(results->GetDealItem(1)->GetWSUUID(), "");
  EXPECT_EQ(results->GetDealItem(2)->GetCode(), "回证销号失败");
  EXPECT_EQ(results->GetDealItem(2)->GetError(), "已销号");

  // Without the grid there is nothing to build results from, so the call fails with code 1 and its
  // own text instead of an exception's.
  Answer(kAnsweredLater, TaxMlReplyData("<taxML/>"));
  EXPECT_FALSE(service_->DeleteDocs(Docs({}).Get(), results, nullptr));
  // An empty list still sends a request, whose grid then holds one empty line.
  EXPECT_NE(SentMessage(GbkBody(Comm().posted.back().body)).find("<zhsdhzGrid>\r\n\r\n</zhsdhzGrid>"), std::string::npos);
  EXPECT_EQ(error_->GetMessage(), "报文解析异常。");
  EXPECT_EQ(error_->GetCode(), 1);
}

// The home page's stand-in: a window that keeps the to-do texts it gets.
class TodoWindow {
public:
  TodoWindow() {
    // A static initializer registers the window class once per process, however many tests create
    // a window.
    static const bool registered = [] {
      win::WNDCLASS wc;
      wc.lpfnWndProc = &TodoWindow::WindowProc;
      wc.lpszClassName = "TaxDocTodoWindow";
      win::RegisterClass(wc);
      return true;
    }();
    (void)registered;
    // A message-only window is never shown but still receives what is posted or sent to it, which
    // is all the tests need.
    handle = win::CreateWindow("TaxDocTodoWindow", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
    // The texts outlive the window because they are static, so each new window starts by dropping
    // those of the test before.
    Texts().clear();
  }
  ~TodoWindow() { win::DestroyWindow(handle); }
  static constexpr win::UINT kMarker = 0x8600;
  // Static because the window procedure is a plain callback without an object. The constructor
  // does not reset it, so a test has to clear it before posting the marker.
  static bool& Marked() {
    static bool marked = false;
    return marked;
  }
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }

  win::HWND handle;

private:
  static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Copies the text while the message is being handled, since the pointer in lParam need not
    // stay valid afterwards.
    if (message == 0x8511 && wParam == 0) Texts().push_back(reinterpret_cast<const char*>(lParam));
    if (message == kMarker) Marked() = true;
    return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
};

class TaxDocReminderTest : public TaxDocServiceTest {
protected:
  TaxDocReminderTest() {
    fixture_.folder.WriteMenu(R"(<?xml version="1.0" encoding="GBK"?>
<MENUS><MENU><CODE>M7300-01-19-03-00</CODE><DISPLAYNAME>税务文书</DISPLAYNAME><PARENT>00-00-00-00</PARENT><LEVEL>1</LEVEL></MENU></MENUS>)");
    carravel::testing::ServeClass<common::ISyspzxxIntf, carravel::TSyspzxxImpl>();
    // The gateway's configuration lists the function.
    Comm().replies.push_back(ScriptedReply{
        .data = R"({"menuLb":[{"menuDm":"M7300-01-19-03-00","jfrlxDm":"01","swjgDmLb":null}]})"});
    // Uses up the reply queued above and loads the function list from it, which has to happen
    // before the function can be enabled.
    carravel::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
    // Drops the configuration request, so that a later check for no posts on the shared object
    // sees only what the test itself caused.
    Comm().posted.clear();
    carravel::GetISyspzxxIntf()->EnableServerFunctions(carravel::TTaxDocService::kDocsFunction);
    EXPECT_TRUE(carravel::GetISyspzxxIntf()->IsFunctionEnabled(carravel::TTaxDocService::kDocsFunction));
    // The reminder posts through a communication object of its own. Supplying a known one lets a
    // test tell the worker's requests from those of the shared object.
    Comm().separate = own_;
  }
  ~TaxDocReminderTest() override { Comm().separate.Reset(); }
  // The worker has ended and what it handed to the main thread has been dispatched (a message posted
  // after it arrives after it).
  bool AllDelivered() {
    // The wait has to come before the marker is posted; otherwise the worker could still queue a
    // text behind the marker, and a check for no text would pass too early.
    common::GetAsyncCallsHelper().WaitAll();
    TodoWindow::Marked() = false;
    win::PostMessage(window_.handle, TodoWindow::kMarker, 0, 0);
    return carravel::testing::PumpUntil([] { return TodoWindow::Marked(); });
  }

  rtl::ComPtr<carravel::testing::FakeNetComm> own_ = rtl::MakeCom<carravel::testing::FakeNetComm>();
  TodoWindow window_;
};

TEST_F(TaxDocReminderTest, SendsTheDateRangeOfNewDocuments) {
  // The earliest lrrq, 2024-01-02 09:00:00, becomes sdrqq, cut to its date. The expected sdrqz,
  // 2024-03-05, is the date of the latest lrrq and also the day of the fixture's clock.
  own_->replies.push_back(ScriptedReply{.result = kAnsweredLater,
                                        .data = R"([{"lrrq":"2024-03-05 10:00:00"},{"lrrq":"2024-01-02 09:00:00"}])"});
  service_->RemindNewDocs(window_.handle);
  ASSERT_TRUE(carravel::testing::PumpUntil([&] { return !TodoWindow::Texts().empty(); }));
  EXPECT_EQ(TodoWindow::Texts()[0],
            "{\"funccode\": \"M7300-01-19-03-00\",\"funcparam\": \"sdrqq=2024-01-02;sdrqz=2024-03-05;\","
            "\"message\": \"单位存在送达成功的电子文书，请及时下载查看。\",\"action\": \"add\"}");
  ASSERT_EQ(own_->posted.size(), 1u);  // through its own communication object
  EXPECT_TRUE(Comm().posted.empty());
  // The reminder asks with xzzt "0", a condition that a fresh document query leaves out.
  EXPECT_EQ(GbkBody(own_->posted[0].body)["xzzt"], "0");
}

// The query waits at its post until the main thread has switched company: it still goes out for the
// company current when the reminder began, and its text is not shown for the other one.
TEST_F(TaxDocReminderTest, AQueryAcrossACompanySwitchStaysWithItsCompanyAndShowsNothing) {
  own_->replies.push_back(ScriptedReply{.result = kAnsweredLater, .data = R"([{"lrrq":"2024-03-05"}])"});
  std::latch switched(1);
  carravel::CompanyFacts postedFor;
  // Runs on the worker and refers to locals of this test, so the worker has to end before the test
  // returns; AllDelivered sees to that.
  own_->onPost = [&] {
    switched.wait();
    // Read after the switch, yet it must still give the old company: the worker keeps the company
    // it was started with and does not follow the main thread.
    postedFor = carravel::CurrentCompanyFacts();
  };
  service_->RemindNewDocs(window_.handle);
  // The switch has to come before the latch is released, or the query could go out before there is
  // another company to confuse it with.
  common::GetIKjywrInfo()->SetDjxh("OTHER");
  switched.count_down();
  EXPECT_TRUE(AllDelivered());
  EXPECT_EQ(own_->posted.size(), 1u);  // the query ran
  EXPECT_EQ(GbkBody(own_->posted[0].body)["djxh"], kCurrentDjxh);
  EXPECT_EQ(postedFor.djxh, kCurrentDjxh);
  EXPECT_TRUE(TodoWindow::Texts().empty());
  // The current company is shared beyond this test, so it is put back for those that follow.
  common::GetIKjywrInfo()->SetDjxh(kCurrentDjxh);
}

// The enter and leave lines of the reminder's work, in the order written.
std::vector<std::string> ReminderLines(carravel::testing::ServiceFixtureHost& fixture) {
  std::vector<std::string> lines;
  for (const auto& line : fixture.host.library->debugger->lines) {
    // Other operations write lines to the same debugger, so only those with the worker's text are
    // kept.
    if (line.text == "TTaxDoc_wxzwsxxThread.Execute") lines.push_back(line.kind);
  }
  return lines;
}

// The work's first stop test ends it at once, its enter and leave lines written all the same.
TEST_F(TaxDocReminderTest, AReminderForAFunctionSwitchedOffWritesItsLinesAndQueriesNothing) {
  // Undoes the enabling done by the fixture, so the stop test finds the function off.
  carravel::GetISyspzxxIntf()->DisableAllFunctions();
  service_->RemindNewDocs(window_.handle);
  EXPECT_TRUE(AllDelivered());
  EXPECT_EQ(ReminderLines(fixture_), (std::vector<std::string>{"Enter", "Leave"}));
  EXPECT_TRUE(own_->posted.empty());
  EXPECT_TRUE(TodoWindow::Texts().empty());
}

// Without a system configuration to ask, the stop test fails inside the work: nothing reaches the caller.
TEST_F(TaxDocServiceTest, AReminderWithoutTheSystemConfigurationEndsQuietly) {
  // Uses the plain fixture on purpose: unlike the reminder's, it does not register a system
  // configuration class.
  TodoWindow window;
  EXPECT_NO_THROW(service_->RemindNewDocs(window.handle));
  common::GetAsyncCallsHelper().WaitAll();
  EXPECT_EQ(ReminderLines(fixture_), (std::vector<std::string>{"Enter", "Leave"}));
  EXPECT_TRUE(Comm().posted.empty());
}

TEST_F(TaxDocReminderTest, WaitingMessagesAreHandledWhileTheProgressMoves) {
  TodoWindow::Marked() = false;
  win::PostMessage(window_.handle, TodoWindow::kMarker, 0, 0);
  rtl::ComPtr<common::ITaxDoc_qc> condition;
  service_->NewDocQuery(condition);
  Answer(kAnsweredLater, "[]");
  rtl::ComPtr<common::ITaxDocContentItems> docs;
  // No progress is passed, so the default one is used, and moving it has to handle waiting
  // messages just the same.
  ASSERT_TRUE(service_->QueryDocs(condition.Get(), docs, nullptr));
  EXPECT_TRUE(TodoWindow::Marked());  // handled inside the call: nothing here pumped the queue
}

}  // namespace
