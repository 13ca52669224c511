// Certificates as PDF: the print document sent for sealing ("0104") and the file it comes back as, and
// the certificate files of an e-tax-slip number ("0144").

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include <pugixml.hpp>

#include "carravel/services/wszm/tests/wszm_fixture.h"
#include "carravel/services/wszm/wszm_print.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::SentMessage;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using json = nlohmann::json;

// Drives the sealing of a certificate and the fetching of certificate files through the service,
// with scripted replies in place of the gateway. A test queues its reply with Answer first, then
// calls Seal or Files, and afterwards reads the posted body back and looks at the files in its
// temporary folder. The kPdf bytes serve as reply content and as the expected file content. They
// hold bytes that are not valid UTF-8, so a text conversion on the way to disk would show in the
// comparison.
constexpr char kPdf[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj<<>>endobj\n%%EOF\n";

// Keeps the nine permission bits and drops the file type. A file that cannot be examined gives 0,
// so a comparison with 0600 fails for it too.
unsigned Mode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The remark holds angle brackets, so it only survives the print document if they are escaped. The
// second detail row has a number and nothing else, which covers absent members.
json Certificate() {
  return rtl::ParseJson(R"({"nsrsbh":"91440300MA5TEST01X","nsrmc":"深圳测试有限公司","hjjenum":"3000.00",
    "hjjechn":"叁仟元整","bz":"备注<1>","ypswrymc":"张三","year":"2023","month":"03","day":"10",
    "xtsphm":"No.0012345","mxlb":[
      {"dzsphm":"D1","zsxmmc":"养老保险","zspmmc":"职工养老","skssq":"2023-01-01至2023-02-28","rtkrq":"2023-03-10","sjtje":"3000"},
      {"dzsphm":"D2"}]})");
}

// Fixes the arguments the tests do not vary, so that each test shows only the certificate, print
// count, reply or progress it is about.
class WszmFilesTest : public carravel::testing::WszmFixture {
protected:
  bool Seal(const json& certificate, const std::string& dycs, std::string& error, host::IProgressView* progress = nullptr,
            int32_t total = 0) {
    return service_->synSdwszmdyDzqz(kCurrentDjxh, "344036230100001234", "14403000000", "国家税务总局深圳市税务局", dycs,
                                     "1", pdf_, certificate, error, progress, total);
  }
  // The path handed over is a pattern: the service puts a number and further characters between 证明
  // and .pdf for each file it writes.
  bool Files(json& files, std::string& error, host::IProgressView* progress = nullptr) {
    return service_->synWszmkjjbd("344036230100001234", folder_.File("证明.pdf"), json::array({"14403000000"}), error,
                                  progress, files);
  }
  // The message is present whatever the code is, so a test can tell whether it is used: it becomes
  // the error for code 1001 but not for code 0.
  static std::string FilesReply(const std::string& code, const std::string& content) {
    return TaxMlReplyData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>" + code +
                          "</code><message>证明不存在</message>" + content + "</taxML>");
  }

  // Has to stay above pdf_, whose initialiser calls it; members are initialised in the order they
  // are declared.
  rtl::testing::TempFolder folder_;
  std::string pdf_ = folder_.File("wszm.pdf");
};

TEST_F(WszmFilesTest, ThePrintDocumentReadsBackWithItsFourteenFieldsAndDetailRows) {
  Answer(rtl::Base64Encode(kPdf));
  std::string error;
  ASSERT_TRUE(Seal(Certificate(), "2.9", error)) << error;
  EXPECT_EQ(Comm().posted[0].taskId, "0104");
  // BodyKeys keeps the order written, so this pins the sequence of the members as well as their
  // names.
  EXPECT_EQ(BodyKeys(), (std::vector<std::string>{"yblsh", "djxh", "nsrsbh", "swjgDm", "dzsphm", "data"}));
  const json body = Body();
  EXPECT_EQ(body["nsrsbh"], "91440300MA5TEST01X");
  EXPECT_EQ(body["swjgDm"], "14403000000");
  EXPECT_EQ(body["dzsphm"], "344036230100001234");

  pugi::xml_document document;
  const std::string text = SentMessage(body);
  ASSERT_TRUE(document.load_string(text.c_str()));
  // The declaration is checked on the raw text because document_element() goes straight to the
  // root element.
  EXPECT_TRUE(text.starts_with(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << text;
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "root");
  // Listed in document order, since the loop below steps through the siblings alongside it. The
  // print count "2.9" passed above appears as 2, and the page field is one ideographic space,
  // which pugixml does not count as white space and so keeps.
  const std::vector<std::array<std::string, 3>> fields = {
      {"NSRSBH", "纳税人识别号", "91440300MA5TEST01X"}, {"NSRMC", "纳税人名称", "深圳测试有限公司"},
      {"JEHJXX", "金额合计小写", "3000.00"},           {"BZ", "备注", "备注<1>"},
      {"TPR", "填票人", "张三"},                       {"NIAN", "年", "2023"},
      {"YUE", "月", "03"},                             {"RI", "日", "10"},
      {"SWJG", "税务机关", "国家税务总局深圳市税务局"}, {"JEHJDX", "金额合计大写", "叁仟元整"},
      {"BHH", "编号-号", "No.0012345"},                {"EWM", "二维码", ""},
      {"CS", "次数", "(第2次打印)"},                   {"YM", "页码", "\u3000"}};
  pugi::xml_node field = root.first_child();
  for (const auto& [code, caption, value] : fields) {
    ASSERT_TRUE(field) << code;
    EXPECT_EQ(field.name(), code);
    EXPECT_EQ(field.attribute("node-name").value(), caption);
    EXPECT_EQ(field.attribute("node-code").value(), code);
    EXPECT_EQ(field.text().get(), value) << code;
    field = field.next_sibling();
  }
  // After fourteen steps the cursor stands on the fifteenth child, which must be the detail list
  // and the last one.
  ASSERT_STREQ(field.name(), "ITEM_1S");
  EXPECT_FALSE(field.next_sibling());
  const pugi::xml_node first = field.first_child();
  EXPECT_STREQ(first.attribute("index").value(), "1");
  std::vector<std::string> details;
  // Joins element name, caption and value of each cell, so one comparison covers the order, the
  // captions and the contents.
  for (const pugi::xml_node& item : first.children()) {
    details.push_back(std::string(item.name()) + "|" + item.attribute("node-name").value() + "|" + item.text().get());
  }
  EXPECT_EQ(details, (std::vector<std::string>{"YPZH|原凭证号|D1", "SZ|税种|养老保险", "PMMC|品目名称|职工养老",
                                               "SKSSSQ|税款所属时期|2023-01-01至2023-02-28",
                                               "RTKRQ|入退库日期|2023-03-10", "SJTJE|实缴（退）金额|3000"}));
  // The row with only a number still gets its own element, and the index counts on from 1.
  EXPECT_STREQ(first.next_sibling().attribute("index").value(), "2");
  EXPECT_STREQ(first.next_sibling().child("YPZH").text().get(), "D2");

  EXPECT_EQ(rtl::testing::ReadBytes(pdf_), kPdf);
  EXPECT_EQ(Mode(pdf_), 0600u);
}

TEST_F(WszmFilesTest, ThePrintCountIsTheIntegerPartOfDycsOrOne) {
  // The fraction is cut, not rounded: "2.9" gives 2. Text without a number and empty text both
  // count as a first print.
  for (const auto& [dycs, text] : {std::pair{"2", "(第2次打印)"}, {"2.9", "(第2次打印)"}, {"x", "(第1次打印)"},
                                   {"", "(第1次打印)"}, {"1", "(第1次打印)"}}) {
    EXPECT_EQ(carravel::wszm::PrintCountText(dycs), text) << dycs;
  }
  json certificate = Certificate();
  // An empty list is allowed and still yields the ITEM_1S element, without rows. Only a missing
  // list is refused, as the next test shows.
  certificate["mxlb"] = json::array();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(carravel::wszm::PrintDocument(certificate, "", "1").c_str()));
  EXPECT_TRUE(document.document_element().child("ITEM_1S"));
  EXPECT_FALSE(document.document_element().child("ITEM_1S").first_child());
}

// Refused as a failure with its text rather than as an exception out of the call: here an exception
// escaping into a view's handler has no application-wide guard to stop it ending the host.
TEST_F(WszmFilesTest, ACertificateWithoutDetailsIsRefusedBeforeAnythingIsSent) {
  json certificate = Certificate();
  certificate.erase("mxlb");
  std::string error;
  EXPECT_FALSE(Seal(certificate, "1", error));
  EXPECT_EQ(error, "完税证明签章失败：完税证明缺少明细列表mxlb");
  EXPECT_TRUE(Comm().posted.empty());
}

TEST_F(WszmFilesTest, AReplyThatIsNoPdfLeavesTheCallersFileWhole) {
  rtl::testing::WriteBytes(pdf_, "old content");
  // The first reply decodes properly but is HTML, the second is not Base64 at all; both end in the
  // same error.
  for (const std::string& data : {rtl::Base64Encode("<html>busy</html>"), std::string("!!!")}) {
    Answer(data);
    std::string error;
    EXPECT_FALSE(Seal(Certificate(), "1", error));
    EXPECT_EQ(error, "反馈报文解析异常：返回的文件不是PDF");
    EXPECT_EQ(Errors().back(), "[TWszmService.synSdwszmdyDzqz.ParseResponse]异常：返回的文件不是PDF");
    EXPECT_EQ(rtl::testing::ReadBytes(pdf_), "old content");
  }
  // The folder holds nothing beside the old file, so a refused reply leaves no partial or
  // temporary file either.
  EXPECT_EQ(folder_.Listing(), "wszm.pdf");

  // The content is a good PDF this time, but the result is kAnswered instead of the kAnsweredLater
  // that Answer uses by default, and the call fails with the communication object's text.
  Answer(rtl::Base64Encode(kPdf), common::http_post_result::kAnswered);
  std::string error;
  EXPECT_FALSE(Seal(Certificate(), "1", error));
  EXPECT_EQ(error, "网络连接失败");
}

TEST_F(WszmFilesTest, TheSealingTakesItsProgressShares) {
  auto window = rtl::MakeCom<host::ProgressWindow>();
  window->ShowProgress("", 100, "");
  Answer(rtl::Base64Encode(kPdf));
  std::string error;
  ASSERT_TRUE(Seal(Certificate(), "1", error, window.Get(), 10));
  // Of the total of 10 the post is given 6; the bar still ends at 10, so the remaining 4 are moved
  // outside the post.
  EXPECT_EQ(Comm().posted[0].step, 6);
  EXPECT_EQ(window->GetPosition(), 10);
}

TEST_F(WszmFilesTest, EachCertificateFileIsWrittenUnderItsNumber) {
  // The second file carries an extra "2" at its end, so swapped or repeated contents would be
  // noticed.
  Answer(FilesReply("0", "<fileList><file>" + rtl::Base64Encode(kPdf) + "</file><file>" +
                             rtl::Base64Encode(std::string(kPdf) + "2") + "</file></fileList>"));
  auto progress = rtl::MakeCom<carravel::testing::ProgressLog>();
  json files;
  std::string error;
  ASSERT_TRUE(Files(files, error, progress.Get())) << error;
  EXPECT_EQ(Comm().posted[0].taskId, "0144");
  EXPECT_EQ(Comm().posted[0].step, 0);
  const json body = Body();
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(body["swjgDmLb"], json::array({"14403000000"}));
  EXPECT_EQ(SentMessage(body), TaxMlFixture("WWXT001Request.xml"));
  ASSERT_EQ(files.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string name = files[i];
    const std::string prefix = folder_.File("证明000") + std::to_string(i + 1);
    EXPECT_TRUE(name.starts_with(prefix)) << name;
    // For the first file the name is 证明0001, six characters this test leaves open, and the four of
    // ".pdf".
    EXPECT_EQ(name.size(), prefix.size() + 6 + 4) << name;
    EXPECT_TRUE(name.ends_with(".pdf")) << name;
    EXPECT_EQ(rtl::testing::ReadBytes(name), std::string(kPdf) + (i == 0 ? "" : "2"));
    EXPECT_EQ(Mode(name), 0600u);
  }
  // The second "at 20" is the post moving the bar by its range of 0.
  EXPECT_EQ(progress->events,
            (std::vector<std::string>{"show 正在处理，请稍等 100 进度", "at 20", "at 20", "close"}));
  EXPECT_EQ(Lines("Leave").back(), "TWszmService.synWszmkjjbd");
}

TEST_F(WszmFilesTest, AFailingFilesReplyListsNoFileAndLeavesThoseItWrote) {
  struct Case {
    std::string data;
    std::string error;
    // How many files are expected on disk after the failure.
    size_t kept;
  };
  const std::string good = rtl::Base64Encode(kPdf);
  const Case cases[] = {
      {FilesReply("1001", "<fileList/>"), "证明不存在", 0},
      {FilesReply("0", ""), "解析反馈报文失败", 0},
      {FilesReply("0", "<fileList><f>" + good + "</f><f>" + rtl::Base64Encode("no pdf") + "</f></fileList>"),
       "解析反馈报文失败", 1},
      {FilesReply("0", "<fileList><f>" + good + "</f><f>@@@</f></fileList>"), "解析反馈报文失败", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Answer(c.data);
    // A marker value: finding it again after the call shows that a failure does not touch the
    // output.
    json files = "unset";
    std::string error;
    EXPECT_FALSE(Files(files, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(files, "unset");
    // The files written before the failing entry stay on disk, listed nowhere.
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      EXPECT_EQ(rtl::testing::ReadBytes(entry.path().string()), kPdf) << entry.path();
      // Emptied for the next case, which counts its files in the same folder.
      std::filesystem::remove(entry.path());
      ++kept;
    }
    EXPECT_EQ(kept, c.kept);
  }
}

TEST_F(WszmFilesTest, AnUnreadableFilesReplyIsLoggedAndLeavesTheErrorAlone) {
  Answer("not base64");
  json files;
  std::string error = "before";
  EXPECT_FALSE(Files(files, error));
  EXPECT_EQ(error, "before");
  // The complaint goes to the information lines, so a caller that looks only at error sees its
  // earlier text.
  EXPECT_EQ(Lines("Information").back(),
            "[异常]TWszmService.synWszmkjjbd.parseResponseData：[返回报文不是Base64编码]");

  Answer("", common::http_post_result::kFailed);
  // Drops the lines of the first call, so the count below covers only the failed post, which
  // writes no Leave line for this method.
  fixture_.host.library->debugger->lines.clear();
  EXPECT_FALSE(Files(files, error));
  EXPECT_EQ(error, "网络连接失败");
  const auto left = Lines("Leave");
  EXPECT_EQ(std::count(left.begin(), left.end(), "TWszmService.synWszmkjjbd"), 0);
}

}  // namespace
