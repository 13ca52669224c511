// The employer and contractor contribution-association pages of the registration flow, through Carravel's
// real contribution and dictionary services over the scripted gateway: what they list, which tax offices
// they offer, what blocks a submission, and when the page loads its records again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/kjywr_entity_json.h"
#include "controls/brel_panel.h"
#include "controls/pop_search_tree/pop_search_tree.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/contribution/cbjfgl_detail_dlg.h"
#include "ostrane/association/contribution/cbjfgl_result_dlg.h"
#include "ostrane/association/contribution/cjdwcbjfxxgl_page.h"
#include "ostrane/association/contribution/yrdwcbjfxxgl_page.h"
#include "ostrane/core/base_dict_access.h"
#include "ostrane/core/feature_links.h"
#include "page_test_support.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"

namespace startup_test {
namespace {

using carravel::testing::ScriptedReply;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The two office codes must match entries of ContributionRules, where kSubOffice is a child of
// kOffice.
constexpr char kContributionDjxh[] = "10116301000012345603";
constexpr char kOffice[] = "16301040000";
constexpr char kSubOffice[] = "16301040100";

// A late TaxML answer, as the contribution tasks get theirs.
ScriptedReply CbjfReply(const std::string& inner) {
  // The inner text is inserted unescaped between the message and the closing tag, so callers must
  // pass well-formed XML. The whole document is Base64 encoded, as the page's own messages are.
  return {.result = common::http_post_result::kAnsweredLater,
          .data = rtl::Base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code>"
                                    "<message>成功</message>" + inner + "</taxML>")};
}

// The rule dictionaries: three levels of offices, a sub-office without a code, and two agencies.
ScriptedReply ContributionRules() {
  // Each sjdm names the dm of the parent. The office 16301040000 therefore has two children, one
  // of them without a code, and 16301020000 has one; the sub-office counts in the tests below rest
  // on this.
  return {.data = R"({"swjgGz":{"md5":"m1","gzLb":[
      {"dm":"16300000000","mc":"国家税务总局青海省税务局","sjdm":""},
      {"dm":"16301040000","mc":"城西区税务局","sjdm":"16300000000"},
      {"dm":"16301040100","mc":"城西区第一税务所","sjdm":"16301040000"},
      {"dm":"","mc":"无代码税务所","sjdm":"16301040000"},
      {"dm":"16301020000","mc":"城东区税务局","sjdm":"16300000000"},
      {"dm":"16301020100","mc":"城东区第一税务所","sjdm":"16301020000"}]},
      "sbjbjgGz":{"md5":"m2","gzLb":[{"dm":"63010400","mc":"城西区社保经办机构"},{"dm":"63010000","mc":"西宁市社保经办机构"}]}})"};
}

// The match type 1 makes the unit a full match that the page lists. The contact data are the same
// for every unit, and the tests expect them masked: "王建国" as "王*国" and 13909716666 as
// "139****6666".
std::string CbjfUnit(const std::string& cbuuid, const std::string& dwbh, const std::string& agency) {
  return "<dwJcxx><pplx>1</pplx><cbuuid>" + cbuuid + "</cbuuid><sbjbjgDm>" + agency + "</sbjbjgDm><dwbh>" + dwbh +
         "</dwbh><xzqhMc>城西区</xzqhMc><lxrxm>王建国</lxrxm><lxdh>13909716666</lxdh><lxdz>五四西路12号</lxdz>"
         "</dwJcxx>";
}
ScriptedReply CbjfUnits(const std::string& units) { return CbjfReply("<dwJcxxList>" + units + "</dwJcxxList>"); }
// CB1 becomes grid row 1 and CB2 row 2. Their agencies differ, so each row can be recognised by
// its agency name as well as by its number.
ScriptedReply CbjfTwoUnits() {
  return CbjfUnits(CbjfUnit("CB1", "6301041234567", "63010400") + CbjfUnit("CB2", "6301007654321", "63010000"));
}
// Answers the query that precedes a submission. Whether it blocks depends on both values together:
// the office must be the chosen one and the status must not be "07".
ScriptedReply CbjfRegistration(const std::string& office, const std::string& status) {
  return CbjfReply("<dwDjxxList><dwDjxx><zgswjgDm>" + office + "</zgswjgDm><jfrztDm>" + status +
               "</jfrztDm></dwDjxx></dwDjxxList>");
}
// Gives one result for each cbuuid, which ties the result to the submitted unit. Only a code other
// than "00000" carries a reason.
ScriptedReply CbjfOutcomes(const std::vector<std::pair<std::string, std::string>>& outcomes) {
  std::string rows;
  for (const auto& [cbuuid, code] : outcomes) {
    rows += "<r><cbuuid>" + cbuuid + "</cbuuid><cljgDm>" + code + "</cljgDm><sbyy>" +
            (code == "00000" ? "" : "暂不能关联") + "</sbyy></r>";
  }
  return CbjfReply("<SbfResponseDwcbxxList>" + rows + "</SbfResponseDwcbxxList>");
}

// A failure of the request itself: it carries an error text and no TaxML document.
ScriptedReply CbjfRefused(const std::string& error) {
  return {.result = common::http_post_result::kFailed, .error = error};
}

class ContributionPagesTest : public PageTest {
protected:
  ContributionPagesTest() {
    // The rule dictionaries once for the program: later pages find them current.
    world_.comm->Reset();
    world_.comm->replies = {ContributionRules()};
    ostrane::GetBaseDict()->sbgzwjCx(nullptr, false);
    // Drops the dictionary request, and also its answer if the dictionaries were current already
    // and nobody took it. The posts of a test are thus counted from the page's own first request.
    world_.comm->Reset();
    world_.ui->ClearJournal();
    // Takes the place of the identity check that follows a successful association. A filled
    // chosenIdentity_ means the flow went on, an empty one that it stayed on the page.
    ostrane::Links().chooseIdentityPage = [this](const std::string& djxh, const std::string&,
                                                 ostrane::IFlowContainerView&) {
      chosenIdentity_ = djxh;
      return true;
    };
    common::TKjywrEntity registration;
    registration.DJXH = kContributionDjxh;
    registration.ZGSWJG = kOffice;
    registration.ZGSWJGMC = "城西区税务局";
    registration.ZGSWSKFJDM = kSubOffice;
    registration.ZGSWSKFJMC = "城西区第一税务所";
    registration.FRDB = "赵志刚";
    registration.FDDBRYDDH = "13909713333";
    flow_.data->SetString("djxh", kContributionDjxh);
    flow_.data->SetString("nsrsbh", "91630100MA7DEMO03E");
    // The page reads the registration from the flow data as Base64 over JSON, so it has to be
    // stored before a page is loaded. A test that needs another registration overwrites this entry
    // first.
    flow_.data->SetString("itemex", rtl::Base64Encode(common::KjywrEntityToJson(registration).dump()));
  }
  // The replacement captures this fixture, so it must not stay registered after the fixture is
  // gone.
  ~ContributionPagesTest() override { ostrane::Links().chooseIdentityPage = filedChooser_; }

  // Calls the start timer's handler directly and does not wait for the timer. Loading sends its
  // request at once, so the answers must be scripted before this call.
  template <class Page>
  Page& LoadedPage() {
    Page& page = NewPage<Page>();
    page.tmrInitTimer(nullptr);
    return page;
  }
  // The task ids in the order of sending. An employer submission that succeeds reads 0242 for
  // loading the records, 0001 for the existing registrations, 0243 for the submission and 0041
  // after it.
  std::vector<std::string> Tasks() const {
    std::vector<std::string> tasks;
    for (const auto& post : world_.comm->posted) tasks.push_back(post.taskId);
    return tasks;
  }
  // The TaxML message of the post.
  std::string Message(size_t post) const {
    // Undoes the packing of a request: GBK to UTF-8, then JSON, then Base64 in "data". A missing
    // or undecodable "data" gives an empty text, while an index beyond the posts makes at() throw.
    const nlohmann::json body = rtl::ParseJson(rtl::GbkToUtf8(world_.comm->posted.at(post).body));
    return rtl::Base64Decode(body.value("data", std::string())).value_or("");
  }
  std::vector<std::string> Warned() const { return world_.Shown(host::MessageKind::Warning); }
  // Answers the next result dialog with its button and keeps its rows.
  void AnswerResult(const char* button) {
    // Each call answers one dialog, in the order of the calls, and must come before the action
    // that opens it. Everything is copied before the click, because the click ends the dialog. The
    // reference cast throws if another kind of dialog appears.
    driver_.OnNextModal([this, button](vcl::TCustomForm& dialog) {
      auto& result = dynamic_cast<ostrane::TCbjfglResultDlg&>(dialog);
      resultHints_.push_back(result.lblHint->Caption());
      resultRows_.push_back(result.rows);
      resultGridEdges_.push_back(GridEdges(result));
      driver_.Click(dialog, button);
    });
  }

  // The colours of the dialog's picture along the grid panel's left and right edges, over its rows.
  static std::pair<std::set<vcl::TColor>, std::set<vcl::TColor>> GridEdges(ostrane::TCbjfglResultDlg& dialog) {
    const vcl::Surface picture = vcl::RenderToSurface(dialog);
    // The picture has the dialog's client area as its origin, so the panel's corner is converted
    // by way of the screen coordinates.
    const vcl::TPoint origin = dialog.ScreenToClient(dialog.pnlGrid->ClientToScreen({0, 0}));
    std::pair<std::set<vcl::TColor>, std::set<vcl::TColor>> edges;
    // Scans 3 * 36 = 108 pixels downwards. The sets keep each colour once, so a set with a single
    // colour means an unbroken line.
    for (int y = origin.Y; y < origin.Y + 3 * 36; ++y) {
      edges.first.insert(picture.Pixel(origin.X, y));
      edges.second.insert(picture.Pixel(origin.X + dialog.pnlGrid->Width() - 1, y));
    }
    return edges;
  }

  const decltype(ostrane::FeatureLinks::chooseIdentityPage) filedChooser_ = ostrane::Links().chooseIdentityPage;
  std::string chosenIdentity_;
  std::vector<std::pair<std::set<vcl::TColor>, std::set<vcl::TColor>>> resultGridEdges_;
  std::vector<std::string> resultHints_;
  // Indexed by dialog, then row, then cell: [0][1][3] is the fourth cell of the second row in the
  // first dialog.
  std::vector<std::vector<std::vector<std::string>>> resultRows_;
};

TEST_F(ContributionPagesTest, WithoutAMatchedRecordTheGridKeepsItsHeaderAndSubmittingSendsNothing) {
  world_.comm->replies = {CbjfUnits("")};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  EXPECT_TRUE(page.Loaded()) << page.lblError->Caption();
  EXPECT_EQ(page.Grid()->RowCount(), 1);
  EXPECT_EQ(page.Grid()->Cells(7, 0), "操作");
  EXPECT_THAT(Informed(), Contains(HasSubstr("不存在完全匹配的待关联参保信息")));
  world_.ui->ClearJournal();
  // The journal was cleared just before, so the notice checked next comes from the submission
  // attempt and not from loading. The task list then shows that only the load request was sent.
  page.DoNext();
  EXPECT_THAT(Informed(), Contains(HasSubstr("不存在完全匹配的待关联参保信息")));
  EXPECT_EQ(Tasks(), std::vector<std::string>{"0242"});
  EXPECT_TRUE(flow_.shown.empty());
}

// The page's own cell lines: under and beside every data cell but none between the two links, which read as
// one cell; the title row gets its lines only while it stands alone.
TEST_F(ContributionPagesTest, TheCellLinesLeaveTheTwoLinksAsOneCell) {
  const vcl::TColor line(13885144);
  const vcl::TColor title(15789033);
  // One probe: an empty units text loads no record and any other text loads two. The colours are
  // those expected on the cell's right and bottom edges.
  struct LinesCase {
    const char* units;
    int row;
    int col;
    vcl::TColor right;
    vcl::TColor bottom;
  };
  // The title cells show the line colour only in the cases without records. Columns 7 and 8 hold
  // the two links, so the right edge of column 7 is the one place where white is expected, while
  // its bottom edge still has the line.
  const LinesCase cases[] = {
      {"", 0, 0, line, line},         {"", 0, 6, line, line},          {"two", 0, 0, title, title},
      {"two", 1, 0, line, line},      {"two", 1, 6, line, line},       {"two", 1, 7, vcl::clWhite, line},
      {"two", 2, 8, line, line},
  };
  for (const LinesCase& row : cases) {
    SCOPED_TRACE(std::string(row.units) + " " + std::to_string(row.row) + "," + std::to_string(row.col));
    world_.comm->Reset();
    world_.ui->ClearJournal();
    world_.comm->replies = {std::string(row.units).empty() ? CbjfUnits("") : CbjfTwoUnits()};
    auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
    grid::TAdvStringGrid& grid = *page.Grid();
    const vcl::Surface picture = vcl::RenderToSurface(page);
    const vcl::TPoint origin = page.ScreenToClient(grid.ClientToScreen({0, 0}));
    const vcl::TRect cell = grid.CellRect(row.col, row.row);
    const int middleY = origin.Y + (cell.Top + cell.Bottom) / 2;
    // Away from the words: the link cells hold their text at the right and the left.
    const int nearRightX = origin.X + cell.Right - 3;
    // The last pixel inside the cell carries the line, hence the - 1. With a right edge at 100,
    // the vertical line is probed at 99 and the horizontal one at 97, clear of the vertical line.
    EXPECT_EQ(picture.Pixel(origin.X + cell.Right - 1, middleY), row.right);
    EXPECT_EQ(picture.Pixel(nearRightX, origin.Y + cell.Bottom - 1), row.bottom);
    page.Close();
  }
}

TEST_F(ContributionPagesTest, TheCompanyFieldsAndOfficesComeFromTheRegistrationAndAnotherOfficeClearsTheSubOffice) {
  world_.comm->replies = {CbjfTwoUnits()};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  EXPECT_EQ(page.edtFddbrxm->Text(), "赵*刚");
  EXPECT_EQ(page.edtLxdh->Text(), "139****3333");
  // The first eight digits stay and the rest are masked: 6301041234567 has thirteen digits, so
  // five asterisks follow 63010412.
  EXPECT_EQ(page.Grid()->Cells(1, 1), "63010412*****");
  EXPECT_EQ(page.Grid()->Cells(2, 1), "城西区社保经办机构");
  EXPECT_EQ(page.Grid()->Cells(4, 1), "王*国");
  EXPECT_EQ(page.Grid()->Cells(5, 1), "139****6666");
  EXPECT_EQ(rtl::JsonMemberText(*page.SubOfficePicker()->SelectedItem(), "dm"), kSubOffice);

  std::vector<std::string> details;
  // Registered before the click on the link, which returns only when the dialog is closed. The
  // fields are read before btnClose for the same reason.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& detail = dynamic_cast<ostrane::TCbjfglDetailDlg&>(dialog);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/employer_record_detail.png");  // kept to be looked at
    for (const char* name : {"edtSbjbjg", "edtDwbh", "edtLxr", "edtLxdh", "edtLxdz"}) details.push_back(detail.FieldText(name));
    driver_.Click(dialog, "btnClose");
  });
  // This method takes the row first and the column second, the reverse of Cells(column, row).
  // Column 7 opens the details and column 8 deletes the record.
  page.ClickCell(1, 7);
  EXPECT_EQ(details, (std::vector<std::string>{"城西区社保经办机构", "63010412*****", "王*国", "139****6666", "五四西路12号"}));

  // The sub-offices are the children of the chosen office; the one without a code has no children of its
  // own (asking for "" would bring back the top level).
  auto& subTree = page.SubOfficePicker()->PopForm().vtList();
  // The coded sub-office and the one without a code, both children of the office taken from the
  // registration.
  EXPECT_EQ(subTree.TotalCount(), 2u);

  const nlohmann::json east = {{"dm", "16301020000"}, {"mc", "城东区税务局"}};
  // Reports the choice directly to the picker without opening its tree. The new office has a
  // single sub-office, yet it is not chosen automatically, so the submission below is stopped
  // before any further request.
  page.TaxOfficePicker()->ItemPicked(&east, "城东区税务局");
  EXPECT_EQ(page.SubOfficePicker()->SelectedItem(), nullptr);
  EXPECT_EQ(page.SubOfficePicker()->Text(), "");
  EXPECT_EQ(subTree.TotalCount(), 1u);
  page.DoNext();
  EXPECT_EQ(Warned(), std::vector<std::string>{"请录入参保缴费的税务机关信息"});
  EXPECT_EQ(Tasks(), std::vector<std::string>{"0242"});
}

// The sub-office preset from a registration without its code is a choice all the same: the submission goes
// out with the office's code and an empty sub-office code.
TEST_F(ContributionPagesTest, ASubOfficePresetWithoutACodeCountsAsChosen) {
  common::TKjywrEntity registration;
  registration.DJXH = kContributionDjxh;
  registration.ZGSWJG = kOffice;
  registration.ZGSWJGMC = "城西区税务局";
  // Replaces the registration stored by the fixture, and must do so before the page is loaded.
  flow_.data->SetString("itemex", rtl::Base64Encode(common::KjywrEntityToJson(registration).dump()));
  world_.comm->replies = {CbjfTwoUnits(), CbjfRegistration("16301020000", "03"),
                          CbjfOutcomes({{"CB1", "00000"}, {"CB2", "00000"}}), CbjfRefused("查询失败")};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  page.DoNext();
  EXPECT_EQ(Warned(), std::vector<std::string>{});
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0242", "0001", "0243", "0041"}));
  // Post 2 is the submission, after the load request and the registration query. This check also
  // shows that the message could be decoded, which the negative check after it could not show
  // alone.
  EXPECT_THAT(Message(2), HasSubstr("<zgswjgDm>16301040000</zgswjgDm>"));
  EXPECT_THAT(Message(2), Not(HasSubstr(kSubOffice)));
  EXPECT_EQ(chosenIdentity_, kContributionDjxh);
}

TEST_F(ContributionPagesTest, AnExistingRegistrationAtTheChosenOfficeBlocksUnlessItsPayerLeft) {
  struct BlockingCase {
    const char* office;
    const char* status;
    bool blocked;
  };
  // The first case blocks because office and status both apply. Changing either one lifts the
  // block: status "07" at the same office, or status "03" at another office.
  const BlockingCase cases[] = {{kOffice, "03", true}, {kOffice, "07", false}, {"16301020000", "03", false}};
  for (const BlockingCase& row : cases) {
    SCOPED_TRACE(std::string(row.office) + " " + row.status);
    world_.comm->Reset();
    world_.ui->ClearJournal();
    chosenIdentity_.clear();
    // The blocked case stops after the second answer and leaves the other two unused; the reset at
    // the start of the next round removes them.
    world_.comm->replies = {CbjfTwoUnits(), CbjfRegistration(row.office, row.status),
                            CbjfOutcomes({{"CB1", "00000"}, {"CB2", "00000"}}), CbjfRefused("查询失败")};
    auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
    page.DoNext();
    if (row.blocked) {
      EXPECT_EQ(Warned(), std::vector<std::string>{"该缴费人在该主管税务机关下已做参保关联登记，不可重复关联登记"});
      EXPECT_EQ(Tasks(), (std::vector<std::string>{"0242", "0001"}));
      EXPECT_EQ(chosenIdentity_, "");
      page.Close();
    } else {
      EXPECT_THAT(Informed(), Contains("提交成功"));
      EXPECT_EQ(Tasks(), (std::vector<std::string>{"0242", "0001", "0243", "0041"}));
      EXPECT_EQ(chosenIdentity_, kContributionDjxh);
    }
  }
}

TEST_F(ContributionPagesTest, ClosingAfterAllFailedKeepsThePageWithoutLoadingAgain) {
  world_.comm->replies = {CbjfTwoUnits(), CbjfRegistration("16301020000", "03"),
                          CbjfOutcomes({{"CB1", "10001"}, {"CB2", "10001"}})};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  AnswerResult("btnClose");
  page.DoNext();
  // There is no second 0242 at the end, so the records were not loaded again; the grid still has
  // its header and both units.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0242", "0001", "0243"}));
  ASSERT_EQ(resultHints_.size(), 1u);
  EXPECT_EQ(resultHints_[0],
            "本次共提交 2 条参保信息，其中 0 条处理成功，2 条处理失败，点击【重新提交】按钮可将处理失败的数据再次提交关联，"
            "点击【关闭】按钮将不再继续关联。");
  // The failures come first by the list's quicksort, which swaps the two equal ones.
  EXPECT_EQ(resultRows_[0][0], (std::vector<std::string>{"63010076*****", "西宁市社保经办机构", "失败", "暂不能关联"}));
  // The grid is framed on its left as on its right: one line of the grid's colour down each edge.
  const std::set<vcl::TColor> line{vcl::TColor(13885144)};
  EXPECT_EQ(resultGridEdges_[0].first, line);
  EXPECT_EQ(resultGridEdges_[0].second, line);
  EXPECT_TRUE(flow_.shown.empty());
  EXPECT_EQ(chosenIdentity_, "");
  EXPECT_EQ(page.Grid()->RowCount(), 3);
}

TEST_F(ContributionPagesTest, AnEarlierPartialSuccessReloadsThePageWhenTheRetryFailsAndIsClosed) {
  // The answers follow the path through the retry: both units loaded, no blocking registration,
  // CB1 accepted and CB2 refused, CB2 refused again, and a reload that offers only CB2.
  world_.comm->replies = {CbjfTwoUnits(), CbjfRegistration("16301020000", "03"),
                          CbjfOutcomes({{"CB1", "00000"}, {"CB2", "10001"}}), CbjfOutcomes({{"CB2", "10001"}}),
                          CbjfUnits(CbjfUnit("CB2", "6301007654321", "63010000"))};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  // The first dialog is answered with a retry, the second with closing. Both answers are needed in
  // advance, because a single DoNext runs through both dialogs.
  AnswerResult("btnRetry");
  AnswerResult("btnClose");
  page.DoNext();
  // The last 0242 is the reload. The retry had no success of its own, but the first pass had
  // associated CB1, so the records on the page were out of date.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0242", "0001", "0243", "0243", "0242"}));
  // The second pass sent the failed unit alone.
  EXPECT_THAT(Message(3), Not(HasSubstr("CB1")));
  EXPECT_THAT(Message(3), HasSubstr("CB2"));
  ASSERT_EQ(resultRows_.size(), 2u);
  EXPECT_EQ(resultRows_[1].size(), 1u);
  EXPECT_EQ(page.Grid()->RowCount(), 2);
  EXPECT_EQ(chosenIdentity_, "");
}

TEST_F(ContributionPagesTest, ALoadFailureShowsItsTextBesideRefreshAndDeletingNarrowsTheSubmission) {
  world_.comm->replies = {CbjfRefused("网关繁忙"), CbjfTwoUnits()};
  auto& page = LoadedPage<ostrane::TfrmYrdwcbjfxxgl>();
  EXPECT_FALSE(page.Loaded());
  EXPECT_TRUE(page.pnlRetry->Visible());
  EXPECT_THAT(page.lblError->Caption(), HasSubstr("网关繁忙"));
  // Takes the second scripted answer, so the same page recovers from the failed load without being
  // created again.
  page.btnRetryClick(nullptr);
  EXPECT_TRUE(page.Loaded());
  EXPECT_FALSE(page.pnlRetry->Visible());

  world_.ui->QueueAnswer(1);  // "确定删除？" yes
  // Removes CB1 from row 1, so the remaining CB2 moves up into that row and is the only unit left
  // to submit.
  page.ClickCell(1, 8);
  EXPECT_EQ(page.Grid()->RowCount(), 2);
  EXPECT_EQ(page.Grid()->Cells(1, 1), "63010076*****");
  world_.comm->replies.push_back(CbjfRegistration("16301020000", "03"));
  world_.comm->replies.push_back(CbjfOutcomes({{"CB2", "00000"}}));
  world_.comm->replies.push_back(CbjfRefused("查询失败"));
  page.DoNext();
  // Two load requests, the registration query and the submission make four posts. Without them
  // Message(3) would throw, so the test stops here first.
  ASSERT_GE(world_.comm->posted.size(), 4u);
  EXPECT_THAT(Message(3), Not(HasSubstr("CB1")));
  EXPECT_EQ(chosenIdentity_, kContributionDjxh);
}

TEST_F(ContributionPagesTest, TheContractorPageShowsProjectsAndFindsEachResultByUnitAgencyAndProject) {
  const std::string project = "<r><pplx>1</pplx><gcxmid>GC1</gcxmid><gcxmmc>前海道路工程</gcxmmc><sbywxtbm>S01</sbywxtbm>"
                              "<sbjbjgDm>63010400</sbjbjgDm><dwbh>6301041234567</dwbh><xmksrq>2024-01-01</xmksrq>"
                              "<xmjsrq>2024-12-31</xmjsrq></r>";
  // Shares system, agency and unit number with the first project and differs in its id, so only
  // the project id can tell their results apart. It has no dates, which leaves those cells empty.
  const std::string other = "<r><pplx>1</pplx><gcxmid>GC2</gcxmid><gcxmmc>城西管网工程</gcxmmc><sbywxtbm>S01</sbywxtbm>"
                            "<sbjbjgDm>63010400</sbjbjgDm><dwbh>6301041234567</dwbh></r>";
  // The outcomes arrive in the opposite order to the projects. Assigning them by position would
  // give GC1 the failure that belongs to GC2.
  const std::string outcome = "<r><sbywxtbm>S01</sbywxtbm><dwbh>6301041234567</dwbh><sbjbjgDm>63010400</sbjbjgDm>"
                              "<gcxmId>GC2</gcxmId><cljgDm>20001</cljgDm><sbyy>项目已终止</sbyy></r>"
                              "<r><sbywxtbm>S01</sbywxtbm><dwbh>6301041234567</dwbh><sbjbjgDm>63010400</sbjbjgDm>"
                              "<gcxmId>GC1</gcxmId><cljgDm>00000</cljgDm></r>";
  // A match type that is no number is not a full match: that project is not offered.
  const std::string unmatched = "<r><pplx>x1</pplx><gcxmid>GC3</gcxmid><dwbh>6301041234567</dwbh></r>";
  // The project that does not match stands between the two others, so leaving it out must also
  // close the gap in the rows.
  world_.comm->replies = {CbjfReply("<gcxmxxList>" + project + unmatched + other + "</gcxmxxList>"),
                          CbjfReply("<GcxmDjxxList><GcxmDjxx><zgswjgDm>" + std::string(kOffice) +
                                "</zgswjgDm><jfrztDm>03</jfrztDm></GcxmDjxx></GcxmDjxxList>")};
  auto& page = LoadedPage<ostrane::TfrmCjdwcbjfxxgl>();
  EXPECT_EQ(page.Grid()->RowCount(), 3);
  EXPECT_EQ(page.Grid()->Cells(0, 0), "序号");
  // The contractor grid has the agency in column 1 and the unit number in column 2, the other way
  // round from the employer grid.
  EXPECT_EQ(page.Grid()->Cells(1, 1), "城西区社保经办机构");
  EXPECT_EQ(page.Grid()->Cells(2, 1), "63010412*****");
  EXPECT_EQ(page.Grid()->Cells(3, 1), "GC1");
  EXPECT_EQ(page.Grid()->Cells(4, 1), "前海道路工程");
  EXPECT_EQ(page.Grid()->Cells(6, 1), "2024-12-31");
  std::string projectName;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    vcl::RenderToPng(dialog, M7_BIN_DIR "/contractor_record_detail.png");  // kept to be looked at
    projectName = dynamic_cast<ostrane::TCbjfglDetailDlg&>(dialog).FieldText("edtGcxmmc");
    driver_.Click(dialog, "btnClose");
  });
  page.ClickCell(1, 7);
  EXPECT_EQ(projectName, "前海道路工程");
  page.DoNext();
  EXPECT_EQ(Warned(), std::vector<std::string>{"该缴费人在该主管税务机关下已做参保关联登记，不可重复关联登记"});

  // The first attempt was blocked by a registration at the chosen office. The same page now
  // submits again with new answers, and since it does not load its records again, post 0 is the
  // registration query and post 1 the submission.
  world_.comm->Reset();
  world_.ui->ClearJournal();
  world_.comm->replies = {CbjfReply("<GcxmDjxxList></GcxmDjxxList>"),
                          CbjfReply("<gcxmCbxxResList>" + outcome + "</gcxmCbxxResList>")};
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    vcl::RenderToPng(dialog, M7_BIN_DIR "/contractor_result.png");  // kept to be looked at
    resultRows_.push_back(dynamic_cast<ostrane::TCbjfglResultDlg&>(dialog).rows);
    driver_.Click(dialog, "btnClose");
  });
  page.DoNext();
  ASSERT_EQ(resultRows_.size(), 1u);
  ASSERT_EQ(resultRows_[0].size(), 2u);
  // The failed project comes first and carries the name and reason of GC2; the two empty cells are
  // its missing dates.
  EXPECT_EQ(resultRows_[0][0], (std::vector<std::string>{"城西区社保经办机构", "63010412*****", "GC2", "城西管网工程",
                                                         "", "", "失败", "项目已终止"}));
  EXPECT_EQ(resultRows_[0][1][3], "前海道路工程");
  EXPECT_THAT(Message(1), HasSubstr("GC1"));
  // One project was associated: closing the result goes on to the identity check.
  EXPECT_EQ(chosenIdentity_, kContributionDjxh);
}

}  // namespace
}  // namespace startup_test
