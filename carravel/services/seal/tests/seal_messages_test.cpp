// The seal operations with messages of their own: DZSWJDZQZ00001 ("0067"), the seal server's DZYZ
// ("0068"), the payment certificate ("0091"), the area-61 sealing ("0138") and the stamping by layout
// code ("0208"), against the scripted communication object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carravel/services/seal/tests/seal_test_support.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace carravel::testing {
namespace {

using SealMessagesTest = SealTest;

std::string B64(const std::string& bytes) { return rtl::Base64Encode(bytes); }

// A DZSWJDZQZ00001 reply of the document element's children.
std::string SxReply(const std::string& children) { return B64("<taxML>" + children + "</taxML>"); }

// The document number P<1>&2 holds markup characters, so comparing the message with the fixture
// also checks how they are written into the XML.
TEST_F(SealMessagesTest, SxdzqzSendsItsOneLineMessageInGbk) {
  const std::string file = File("a.pdf");
  Answer(SxReply("<returnCode>0</returnCode><content>" + B64(kSealedPdf) + "</content>"));
  std::string error;
  // The last two texts, kpqd and fileType, come after the error parameter, unlike the other
  // inputs.
  ASSERT_TRUE(service_->synSxdzqz(kCurrentDjxh, "14403050000", "Z99001004", "P<1>&2", file, error, "01", "pdf"));
  EXPECT_EQ(Comm().posted.back().taskId, "0067");
  const nlohmann::ordered_json body = Body();
  // ordered_json keeps members in the order they were sent, so this checks the order as well as
  // the names.
  EXPECT_EQ(Keys(body), (std::vector<std::string>{"yblsh", "djxh", "data"}));
  EXPECT_EQ(body["yblsh"], Comm().posted.back().serialNo);
  // The comparison is byte for byte: a changed line break, encoding or escape in the message makes
  // it fail.
  EXPECT_EQ(rtl::Base64Decode(body["data"].get<std::string>()).value_or(""), SealFixture("DZSWJDZQZ00001Request.xml"));
  EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);
}

// Each row spoils one part of the reply. A missing returnCode is refused even though valid content
// is present, and an empty returnMessage is replaced by a fixed text, so the user does not get a
// blank error.
TEST_F(SealMessagesTest, SxdzqzReplies) {
  struct Case {
    const char* name;
    std::string children;
    bool sealed;
    const char* error;
  };
  // The first row splits its Base64 with both CR LF and a bare LF. The file must still equal
  // kSealedPdf, so both kinds of break have to be dropped before decoding.
  const Case cases[] = {
      {"content with line breaks", "<returnCode>0</returnCode><content>JVBERi0x\r\nLjQgc2Vh\nbGVk</content>", true, ""},
      {"no returnCode", "<content>" + B64(kSealedPdf) + "</content>", false, "反馈报文缺少<returnCode>节点。"},
      {"refused without a reason", "<returnCode>1</returnCode><returnMessage></returnMessage>", false, "签章失败。"},
      {"refused", "<returnCode>9</returnCode><returnMessage>印章已注销</returnMessage>", false, "印章已注销"},
      {"no content", "<returnCode>0</returnCode>", false, "反馈报文缺少<content>节点。"},
      {"content no PDF", "<returnCode>0</returnCode><content>" + B64("GIF89a") + "</content>", false, "返回的文件不是PDF。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each row, because the sealed row replaces the file and later rows compare
    // against kInputPdf.
    const std::string file = File("a.pdf");
    auto progress = rtl::MakeCom<PositionsProgress>();
    Answer(SxReply(c.children));
    std::string error;
    EXPECT_EQ(service_->synSxdzqz("D1", "S", "Z", "P", file, error, "01", "pdf", progress.Get(), 10), c.sealed);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rtl::testing::ReadBytes(file), c.sealed ? kSealedPdf : kInputPdf);
    // With a span of 10 the steps are 2 before the call, 6 for the call and 2 after the file is
    // replaced. A refusal therefore stops at 8: the call is finished but the last fifth is not
    // reported.
    EXPECT_EQ(progress->positions, (c.sealed ? std::vector<int32_t>{2, 8, 10} : std::vector<int32_t>{2, 8}));
  }
  const std::string file = File("a.pdf");
  // This data is good Base64, so the failure comes from reading the XML and not from decoding.
  Answer("bm90IHhtbA==");  // "not xml"
  std::string error;
  EXPECT_FALSE(service_->synSxdzqz("D1", "S", "Z", "P", file, error, "01", "pdf"));
  EXPECT_TRUE(error.starts_with("反馈报文解析异常：返回报文不是XML")) << error;
  // The caller's text and the log line carry different prefixes around the same cause. Only the
  // beginning is compared, since the parser's own detail follows.
  EXPECT_TRUE(Errors().back().starts_with("[TSealService.synSxdzqz.ParseResponse]异常：返回报文不是XML"));
}

// Unlike the PDF operations this one reads no input file: its path argument receives the picture
// found in YZTP. CLJG decides first whether the answer is a success.
TEST_F(SealMessagesTest, WszmDzqzAsksTheSealServerInGbkAndWritesAUserOnlyPicture) {
  const std::string picture = fixture_.folder.Path() + "seal.png";
  // The hex escape ends at P because P is no hex digit. A letter from A to F in that place would
  // be taken into the escape.
  Answer(B64("<DZYZ><CLJG>00</CLJG><YZTP>" + B64("\x89PNG") + "</YZTP></DZYZ>"));
  std::string error;
  // The ampersand and the Chinese text in the signer argument make the fixture comparison cover
  // both escaping and the GBK encoding.
  ASSERT_TRUE(service_->synWszmDzqz("SBF", "WSZM", "14403050000", "不用", "深圳税务&一所", 2, picture, error));
  EXPECT_EQ(Comm().posted.back().taskId, "0068");
  const nlohmann::ordered_json body = Body();
  EXPECT_EQ(Keys(body), (std::vector<std::string>{"data", "yblsh"}));
  EXPECT_EQ(rtl::Base64Decode(body["data"].get<std::string>()).value_or(""), SealFixture("DZYZRequest.xml"));
  EXPECT_EQ(rtl::testing::ReadBytes(picture), "\x89PNG");
  // The picture did not exist before, so this is the mode given to a new file: read and write for
  // its owner only.
  EXPECT_EQ(Mode(picture), 0600u);

  struct Case {
    const char* name;
    std::string children;
    const char* error;
  };
  // Failures come in order: CLJG missing, CLJG other than 00 with or without its CLJG_SM text,
  // then a missing or empty YZTP. None of them may touch the picture written above.
  const Case cases[] = {
      {"no CLJG", "<YZTP>" + B64("x") + "</YZTP>", "反馈报文缺少<CLJG>节点。"},
      {"refused", "<CLJG>01</CLJG><CLJG_SM>无印章</CLJG_SM>", "无印章"},
      {"refused without a reason", "<CLJG>01</CLJG>", "签章失败。"},
      {"no YZTP", "<CLJG>00</CLJG>", "反馈报文缺少<YZTP>节点。"},
      {"empty picture", "<CLJG>00</CLJG><YZTP></YZTP>", "返回的文件为空。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(B64("<DZYZ>" + c.children + "</DZYZ>"));
    // Cleared for each row so that a text left by the row before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(service_->synWszmDzqz("SBF", "WSZM", "1", "", "Q", 1, picture, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rtl::testing::ReadBytes(picture), "\x89PNG");
  }
}

// The reply is the Base64 of the PDF itself, with no XML around it, and the result goes to a new
// file instead of replacing an input.
TEST_F(SealMessagesTest, PaymentCertificateBodyInUtf8AndItsTargetFile) {
  const std::string target = fixture_.folder.Path() + "jfzm.pdf";
  Answer(B64(kSealedPdf));
  std::string error;
  ASSERT_TRUE(service_->synSbfJfzmDy("D1", "张三", "201", "440301199001011234", "2026-01", "2026-06", "14403000000",
                                     target, error));
  EXPECT_EQ(Comm().posted.back().taskId, "0091");
  // The serial number is made during the call, so it is taken from the recorded request and
  // spliced into the expected text. ordered_json compares members in order too.
  EXPECT_EQ(Body(), rtl::ParseJson<nlohmann::ordered_json>(
                        R"({"yblsh":")" + Comm().posted.back().serialNo +
                        R"(","djxh":"D1","xm":"张三","sfzjlxDm":"201","sfzjhm":"440301199001011234","fkssqq":"2026-01","fkssqz":"2026-06","zgswjgDm":"14403000000"})"));
  EXPECT_EQ(rtl::testing::ReadBytes(target), kSealedPdf);
  EXPECT_EQ(Mode(target), 0600u);

  const std::string other = fixture_.folder.Path() + "other.pdf";
  Answer(B64("not a pdf"));
  EXPECT_FALSE(service_->synSbfJfzmDy("D1", "张三", "201", "1", "", "", "", other, error));
  EXPECT_EQ(error, "返回的文件不是PDF。");
  // The answer must be checked before the file is opened for writing; otherwise an empty or wrong
  // file would be left here.
  EXPECT_FALSE(std::filesystem::exists(other));
  // Makes the post throw. The caller's text has a prefix of its own here, not the one the sealing
  // operations use, while the log tag follows the usual form.
  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synSbfJfzmDy("D1", "张三", "201", "1", "", "", "", other, error));
  EXPECT_EQ(error, "社保费缴费证明打印异常：断开");
  EXPECT_EQ(Errors().back(), "[TSealService.synSbfJfzmDy]异常：断开");
}

// Accepts only a direct answer, so the reply is scripted as kAnswered. The request carries no
// serial number, and the call gets the whole span of 5 as its single step, which gives one
// position.
TEST_F(SealMessagesTest, Dzqz61IsAnsweredDirectlyWithAnXmlFragment) {
  const std::string file = File("a.pdf");
  auto progress = rtl::MakeCom<PositionsProgress>();
  // Upper-case TRUE must count as success.
  Answer(B64("<result><success>TRUE</success><pdfbytes>" + B64(kSealedPdf) + "</pdfbytes></result>"),
         common::http_post_result::kAnswered);
  std::string error;
  ASSERT_TRUE(service_->dzqz61("（盖章）", file, "D1", R"(["16101000000"])", error, progress.Get(), 5));
  EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);
  const PostedRequest& post = Comm().posted.back();
  EXPECT_EQ(post.taskId, "0138");
  EXPECT_EQ(post.serialNo, "");
  EXPECT_EQ(post.step, 5);
  EXPECT_EQ(progress->positions, std::vector<int32_t>{5});
  const nlohmann::ordered_json body = Body();
  EXPECT_EQ(Keys(body), (std::vector<std::string>{"djxh", "base64Pdf", "fileName", "swjgDmLb", "keyWord"}));
  EXPECT_TRUE(body["fileName"].get<std::string>().ends_with(".pdf"));
  // Longer than the four characters of ".pdf", so the generated name has something in front of its
  // extension.
  EXPECT_GT(body["fileName"].get<std::string>().size(), 4u);
  // The office list is passed as JSON text but must arrive as a real array, not as a quoted
  // string.
  EXPECT_EQ(body["swjgDmLb"], nlohmann::ordered_json::array({"16101000000"}));
  EXPECT_EQ(body["keyWord"], "（盖章）");
  EXPECT_EQ(body["base64Pdf"], B64(kInputPdf));

  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* error;
  };
  // Rows that set only .data rely on the ScriptedReply defaults being a direct, successful answer.
  // The row named "not SUCCESS" shows how the text is built: code E3 and message 忙 become [E3]忙
  // behind the prefix.
  const Case cases[] = {
      {"not sealed", {.data = B64("<r><success>false</success><errmsg>无权限</errmsg></r>")}, "无权限"},
      {"neither success nor errmsg", {.data = B64("<r/>")}, ""},
      {"not SUCCESS", {.type = "ERROR", .code = "E3", .message = "忙"}, "电子签章失败：[E3]忙"},
      {"answer 2 not accepted", {.result = common::http_post_result::kAnsweredLater, .error = "超时"}, "电子签章失败：超时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm().replies = {c.reply};
    // The reply <r/> gives neither a result nor a reason, and error must still be overwritten,
    // here with an empty string.
    error = "before";
    EXPECT_FALSE(service_->dzqz61("（盖章）", file, "D1", R"(["1"])", error));
    EXPECT_EQ(error, c.error);
    // The first call has already sealed this file, so unchanged means kSealedPdf here.
    EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);
  }
  // Empty data fails as XML. It is logged with 差异 in place of 异常, and the caller gets the parser's
  // text without a prefix.
  Answer("", common::http_post_result::kAnswered);
  EXPECT_FALSE(service_->dzqz61("（盖章）", file, "D1", R"(["1"])", error));
  EXPECT_TRUE(Errors().back().starts_with("[TSealService.dzqz61]差异：返回报文不是XML")) << Errors().back();
  EXPECT_TRUE(error.starts_with("返回报文不是XML")) << error;
}

class SealStampTest : public SealTest {
protected:
  // Reply data of the layout-code stamping: head codes, then document B in the body.
  static std::string Reply(const std::string& rtnCode, const std::string& code, const std::string& returnCode,
                           const std::string& content = B64(kSealedPdf)) {
    // The inner document has its own returnCode, and its message is Base64, whereas the message in
    // the outer head is plain text.
    const std::string b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><service><returnStateInfo><returnCode>" + returnCode +
                          "</returnCode><returnMessage>" + B64("版式不存在") + "</returnMessage></returnStateInfo><Data><content>" +
                          content + "</content></Data></service>";
    std::string escaped;
    // Escaping < and & turns the inner document into mere text of the body element; for example
    // <a> becomes &lt;a>. The closing bracket may stand as it is. Without this the outer parser
    // would read the inner elements as its own.
    for (char ch : b) escaped += ch == '<' ? std::string("&lt;") : ch == '&' ? std::string("&amp;") : std::string(1, ch);
    return B64("<service><head><rtn_code>" + rtnCode + "</rtn_code><rtn_msg><Code>" + code +
               "</Code><Message>拒绝</Message></rtn_msg></head><body>" + escaped + "</body></service>");
  }
  // Reads the text through GetErrorInfo, as synCqdzqz has no error parameter to fill.
  std::string ErrorText() {
    rtl::ComPtr<common::IErrorInfo> info;
    service_->GetErrorInfo(info);
    return info->GetMessage();
  }
};

TEST_F(SealStampTest, CodePairsOfTheHeadAndOfTheInnerDocument) {
  struct Case {
    const char* rtnCode;
    const char* code;
    const char* returnCode;
    bool sealed;
    const char* error;
  };
  // The two head codes are joined and compared as text with 0000: "0" and "000" pass, "00" and
  // "01" give 0001, and "00000" fails although it is numerically zero. Only then does the inner
  // returnCode count, and a refusal there shows the inner message.
  const Case cases[] = {
      {"0", "000", "0000", true, ""},
      {"0000", "", "0000", true, ""},
      {"00000", "", "0000", false, "【00000】拒绝"},
      {"00", "01", "0000", false, "【0001】拒绝"},
      {"0000", "", "0001", false, "【0001】版式不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rtnCode) + "+" + c.code + " " + c.returnCode);
    const std::string file = File("a.pdf");
    auto progress = rtl::MakeCom<PositionsProgress>();
    Answer(Reply(c.rtnCode, c.code, c.returnCode));
    EXPECT_EQ(service_->synCqdzqz(file, "14403050000", "wszm", progress.Get()), c.sealed);
    EXPECT_EQ(progress->positions, (std::vector<int32_t>{20, 80}));  // 20, then the call's 60; no last step
    EXPECT_EQ(rtl::testing::ReadBytes(file), c.sealed ? kSealedPdf : kInputPdf);
    if (!c.sealed) {
      EXPECT_EQ(ErrorText(), c.error);
    }
  }
  // The last row was refused only after its request went out, so that request can still be
  // checked.
  EXPECT_EQ(Comm().posted.back().taskId, "0208");
  const nlohmann::ordered_json body = Body(true);
  EXPECT_EQ(Keys(body), (std::vector<std::string>{"base64Pdf", "businessType", "djxh", "swjgDm", "yblsh"}));
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_EQ(body["businessType"], "wszm");
  EXPECT_EQ(body["yblsh"], Comm().posted.back().serialNo);
}

// Codes made only of blanks count as empty. The codes and the file are checked before anything is
// posted, which the empty request list confirms.
TEST_F(SealStampTest, BlankCodesAndBrokenRepliesGoToTheErrorObject) {
  const std::string file = File("a.pdf");
  EXPECT_FALSE(service_->synCqdzqz(file, " ", "wszm", nullptr));
  EXPECT_EQ(ErrorText(), "税务机关代码不能为空");
  EXPECT_FALSE(service_->synCqdzqz(file, "14403050000", "  ", nullptr));
  EXPECT_EQ(ErrorText(), "版式代码不能为空");
  EXPECT_FALSE(service_->synCqdzqz(fixture_.folder.Path() + "none.pdf", "1", "wszm", nullptr));
  EXPECT_EQ(ErrorText(), "文件：" + fixture_.folder.Path() + "none.pdf不存在");
  EXPECT_TRUE(Comm().posted.empty());

  // The outer envelope is sound and reports success, so the failure comes from parsing the text of
  // the body. It is logged under parseResp, apart from failures of the post itself.
  Answer(B64("<service><head><rtn_code>0000</rtn_code></head><body>no xml</body></service>"));
  EXPECT_FALSE(service_->synCqdzqz(file, "14403050000", "wszm", nullptr));
  EXPECT_TRUE(ErrorText().starts_with("反馈报文异常：返回报文不是XML")) << ErrorText();
  EXPECT_TRUE(Errors().back().starts_with("[TSealService.synCqdzqz.parseResp]异常：")) << Errors().back();

  Answer(Reply("0000", "", "0000", "JVBERi0x\nLjQgc2VhbGVk"));  // line breaks dropped
  EXPECT_TRUE(service_->synCqdzqz(file, "14403050000", "wszm", nullptr));
  EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);

  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synCqdzqz(file, "14403050000", "wszm", nullptr));
  EXPECT_EQ(ErrorText(), "电子签章异常：断开");
  EXPECT_EQ(Errors().back(), "[TSealService.synCqdzqz]异常：断开");
}

}  // namespace
}  // namespace carravel::testing
