// The tax authority's files as the simulator answers them: a template file by its Base64 name, and a
// delivered document's template reply with the report template's Base64 text in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway/gateway_script.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "tax_authority_files.h"

namespace m7gateway {
namespace {

using nlohmann::json;

TEST(TaxAuthorityFilesTest, EachTemplateFileAnswersItsBase64NameAndOtherNamesGetNoData) {
  rtl::testing::TempFolder folder;
  // The length of 17 is given because the text starts with a zero byte, which would otherwise end
  // it at once. With the byte 0xff, which is not valid UTF-8, it shows that files are coded as raw
  // bytes.
  rtl::testing::WriteBytes(folder.File("确认书.html"), std::string("\0\xffpage{SWWS_KSRQ}", 17));
  rtl::testing::WriteBytes(folder.File("a.txt"), "<report/>");
  std::filesystem::create_directories(folder.File("nested"));
  rtl::testing::WriteBytes(folder.File("nested/inner.txt"), "not served");

  const std::vector<gateway::ScriptStep> steps = TemplateFileSteps(folder.Path());
  ASSERT_EQ(steps.size(), 3u) << "two files and the answer of other names; the subfolder is not served";
  std::map<std::string, std::string> answers;
  // Goes over the named files and leaves the last step for the checks below. Writing i + 1 keeps
  // the unsigned size from wrapping when the list is empty.
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    ASSERT_EQ(steps[i].when.size(), 1u);
    EXPECT_EQ(steps[i].answer.type, "SUCCESS");
    // Keyed by name, so the order in which the folder lists its files does not matter.
    answers[steps[i].when.at("data")] = steps[i].answer.data;
  }
  // Each answer is JSON text, hence the inner quotes: a.txt is asked for as YS50eHQ= and gives the
  // nine bytes of its content as twelve Base64 characters in quotes.
  const std::map<std::string, std::string> expected = {{"YS50eHQ=", "\"PHJlcG9ydC8+\""},
                                                       {"56Gu6K6k5LmmLmh0bWw=", "\"AP9wYWdle1NXV1NfS1NSUX0=\""}};
  EXPECT_EQ(answers, expected);
  // The step without a condition stands last, behind the named ones, and its data is the JSON word
  // null.
  EXPECT_TRUE(steps.back().when.empty());
  EXPECT_EQ(steps.back().answer.type, "SUCCESS");
  EXPECT_EQ(steps.back().answer.data, "null");

  // A folder that does not exist is no error; it leaves only the answer for other names.
  const std::vector<gateway::ScriptStep> none = TemplateFileSteps(folder.File("missing"));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].answer.data, "null");
}

TEST(TaxAuthorityFilesTest, TheDocumentReplyCarriesItsTemplateAsBase64AndComesThroughTheFeedback) {
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.File("doc.fr3"), "<report/>");
  rtl::testing::WriteBytes(folder.File("document_reply.json"),
                           R"({"jcxx": {"field_0": "14403050000"}, "list": [{"field_0": "行"}], "wslx": "xg",
                               "templateFile": "doc.fr3"})");
  const gateway::ScriptStep step = DocumentTemplateStep(folder.Path());
  EXPECT_EQ(step.answer.type, "SUCCESS");
  // Compared as parsed JSON, so member order and spacing are free. templateFile is gone and
  // base64fr3 holds the content of the file it named; the other members pass through unchanged.
  EXPECT_EQ(rtl::ParseJson(step.answer.data),
            rtl::ParseJson(R"({"base64fr3": "PHJlcG9ydC8+", "jcxx": {"field_0": "14403050000"},
                            "list": [{"field_0": "行"}], "wslx": "xg"})"));
  EXPECT_EQ(step.feedbackPath, "dkdj/wssd/wsmbcxfk");
  EXPECT_EQ(step.polls, 1);
}

TEST(TaxAuthorityFilesTest, AnUnusableDocumentReplyIsRefusedNamingItsFile) {
  // In turn: no JSON, no template named, a name that is not a text, three names that are not plain
  // files of the folder, and a plain name with no file behind it.
  const std::vector<std::string> replies = {
      "not json", R"({"jcxx": {}})", R"({"templateFile": 3})", R"({"templateFile": "../doc.fr3"})",
      R"({"templateFile": "sub/doc.fr3"})", R"({"templateFile": ".."})", R"({"templateFile": "absent.fr3"})"};
  for (const std::string& reply : replies) {
    rtl::testing::TempFolder folder;
    std::filesystem::create_directories(folder.File("sub"));
    rtl::testing::WriteBytes(folder.File("sub/doc.fr3"), "<report/>");
    // Both this file and sub/doc.fr3 exist, so those two replies can be refused only for the form
    // of the name, not because reading failed.
    rtl::testing::WriteBytes(folder.Path() + "/../doc.fr3", "<report/>");
    rtl::testing::WriteBytes(folder.File("document_reply.json"), reply);
    try {
      DocumentTemplateStep(folder.Path());
      ADD_FAILURE() << reply << " was accepted";
    } catch (const std::runtime_error& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(folder.Path()), std::string::npos) << refusal.what();
    }
    // This file lies beside the temporary folder, not in it, so it is removed by hand, and while
    // the folder still exists since the path leads through it.
    std::filesystem::remove(folder.Path() + "/../doc.fr3");
  }
}

TEST(TaxAuthorityFilesTest, TheShippedFilesServeTheConfirmationPageAndADocumentTemplate) {
  const std::string scenarios = std::string(M7_SOURCE_DIR) + "/resources/scenarios";
  const std::vector<gateway::ScriptStep> templates = TemplateFileSteps(scenarios + "/tax_templates");
  const std::string pageName = rtl::Base64Encode("社会保险费文书电子送达确认书.html");
  std::string page;
  for (const gateway::ScriptStep& step : templates) {
    // The count comes first because at would throw on the step that has no condition.
    if (step.when.count("data") != 0 && step.when.at("data") == pageName) {
      // The data is a JSON string: parsing takes the quotes off, then the Base64 is decoded. If no
      // step has the name, page stays empty and both checks below fail.
      page = rtl::Base64Decode(rtl::ParseJson(step.answer.data).get<std::string>()).value_or("");
    }
  }
  EXPECT_NE(page.find("{SWWS_KSRQ}"), std::string::npos);
  EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos) << "the page is UTF-8";

  const json reply = rtl::ParseJson(DocumentTemplateStep(scenarios + "/tax_documents").answer.data);
  const std::string report = rtl::Base64Decode(reply.at("base64fr3").get<std::string>()).value_or("");
  // The search is held to position 0, so the report must begin with this tag.
  EXPECT_EQ(report.rfind("<report>", 0), 0u);
  EXPECT_TRUE(reply.at("jcxx").is_object());
  EXPECT_TRUE(reply.at("list").is_array());
  EXPECT_FALSE(reply.contains("templateFile"));
}

}  // namespace
}  // namespace m7gateway
