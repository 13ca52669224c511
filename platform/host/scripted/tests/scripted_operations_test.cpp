/*
 * Checks how a scripted component answers calls from the JSON steps of a scenario. ScriptFrom
 * loads the steps into a ScriptedOperations, the tests then ask for answers as flags, numbers,
 * JSON or whole steps, and the Out helpers copy named values out of a step. An answer moves its
 * operation on to the next step, so the order of calls within a test decides what is expected.
 * Calls also go into a CallJournal, which one test shares with the script to read them back.
 * LoadFailure covers the other path, where the scenario itself is refused while loading.
 */
#include "host/scripted/scripted_operations.h"

#include <gtest/gtest.h>

#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"

namespace {

using host::CallJournal;
using host::ScriptedOperations;

// Without a journal the script gets one of its own, so tests that don't look at the calls can
// leave it out. The journal is shared, so a test that passes one can still read it after the
// script has been returned.
ScriptedOperations ScriptFrom(const char* member, std::shared_ptr<CallJournal> journal = nullptr) {
  ScriptedOperations script("IHdsbMgr", journal ? journal : std::make_shared<CallJournal>());
  // The second argument is the path that load failures start with, while failures of a call start
  // with the component name given to the constructor. The set lists data members: "items" is not
  // read as steps, whatever its type.
  script.Load(rtl::ParseJson(member), "hdsbMgr", {"items"});
  return script;
}

TEST(ScriptedOperationsTest, StepsAnswerInTurnAndTheLastRepeats) {
  ScriptedOperations script =
      ScriptFrom(R"({"DownloadUndeclaredItems": [{"result": 8}, {"result": -1, "error": "10042 超时"},
                                               {"result": 0}]})");
  std::vector<int32_t> answers;
  // Five calls on three steps: 8, -1 and 0 use the steps up, and the last two calls get the third
  // step's 0 again.
  for (int call = 0; call < 5; ++call) answers.push_back(script.AnswerNumber("DownloadUndeclaredItems", {}));
  EXPECT_EQ(answers, (std::vector<int32_t>{8, -1, 0, 0, 0}));
  // The failure text stays until another failure replaces it.
  EXPECT_EQ(script.LastError(), "10042 超时");
}

TEST(ScriptedOperationsTest, PollsAnswerRunningFirstThenTheStep) {
  ScriptedOperations script = ScriptFrom(R"({"PollCfsbJk": [{"polls": 2, "result": 0, "out": {"duplicates": [1]}},
                                                            {"polls": 1, "result": -1, "error": "失败"}]})");
  std::vector<int32_t> answers;
  // Two polls give 1, 1 and then the result 0. The second step gives 1 once and then -1, and the
  // sixth call repeats the -1 without another 1.
  for (int call = 0; call < 6; ++call) answers.push_back(script.AnswerNumber("PollCfsbJk", {}));
  // 1 = running; the last step's polls come once, then its answer repeats.
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 0, 1, -1, -1}));
}

TEST(ScriptedOperationsTest, AnUnscriptedOperationFailsNamingItself) {
  ScriptedOperations script = ScriptFrom(R"({"PrepareWorkData": {"result": true}})");
  // Failure takes the form of the answer asked for: false for a flag here, -1 for a number below.
  EXPECT_FALSE(script.AnswerFlag("ReleaseWorkData", {}));
  EXPECT_EQ(script.LastError(), "[stand-in] IHdsbMgr.ReleaseWorkData not scripted");
  EXPECT_EQ(script.AnswerNumber("PollRecordZgmx", {"t"}), -1);
  EXPECT_EQ(script.LastError(), "[stand-in] IHdsbMgr.PollRecordZgmx not scripted");
  // An empty list of steps scripts nothing either.
  ScriptedOperations empty = ScriptFrom(R"({"HasZgmx": []})");
  EXPECT_FALSE(empty.AnswerFlag("HasZgmx", {}));
  EXPECT_EQ(empty.LastError(), "[stand-in] IHdsbMgr.HasZgmx not scripted");
}

TEST(ScriptedOperationsTest, ResultsReadAsFlagsAndNumbersAndOutValuesByName) {
  // A step without a result counts as success, so "A" is true, while false and 0 both read as a
  // false flag. Read as a number, false is 0.
  ScriptedOperations script = ScriptFrom(R"({"A": {}, "B": {"result": false}, "C": {"result": 0}, "D": {"result": 2},
      "E": {"out": {"token": "t-1", "list": ["01", "03"], "count": 3}}})");
  EXPECT_TRUE(script.AnswerFlag("A", {}));
  EXPECT_FALSE(script.AnswerFlag("B", {}));
  EXPECT_FALSE(script.AnswerFlag("C", {}));
  EXPECT_EQ(script.AnswerNumber("D", {}), 2);
  EXPECT_EQ(script.AnswerNumber("B", {}), 0);
  // 4294967296 is 2 to the power of 32, one more than 32 unsigned bits can hold. -2.0 is stored as
  // a floating-point value and must still read as the whole number -2.
  ScriptedOperations huge = ScriptFrom(R"({"F": {"result": 4294967296}, "G": {"result": -2.0}})");
  EXPECT_EQ(huge.AnswerNumber("F", {}), 0);  // out of the 32-bit range
  EXPECT_EQ(huge.AnswerNumber("G", {}), -2);
  host::ScriptStep step = script.Answer("E", {});
  // "missing" starts with a text so that emptying it can be told from leaving it alone.
  std::string token, count, missing = "old";
  std::vector<std::string> list;
  host::OutText(step, "token", token);
  // The scenario holds count as the number 3, and OutText turns it into text.
  host::OutText(step, "count", count);
  host::OutText(step, "missing", missing);
  host::OutCodes(step, "list", list);
  EXPECT_EQ(token, "t-1");
  EXPECT_EQ(count, "3");
  EXPECT_EQ(missing, "");  // an out text the step lacks is emptied
  EXPECT_EQ(list, (std::vector<std::string>{"01", "03"}));
  nlohmann::json kept = {{"sbzt", 0}};
  host::UpdateJson(step, "declaration", kept);  // a var value the step lacks stays
  EXPECT_EQ(kept, nlohmann::json({{"sbzt", 0}}));
}

// A JSON answer is the caller's own: changing it changes no later answer, and the last step, handed out
// again and again, answers whole every time; a step without the value leaves the caller's as it was.
TEST(ScriptedOperationsTest, JsonAnswersAreTheCallersOwnAndTheLastStepRepeatsWhole) {
  ScriptedOperations script = ScriptFrom(R"({"LoadSbjlByIds": [{"out": {"records": [{"ID": 1}]}}, {"result": true},
                                                               {"out": {"records": [{"ID": 2}, {"ID": 3}]}}]})");
  // The second entry is the text set before the call, because that step has a result but no
  // "records".
  const nlohmann::json expected[] = {rtl::ParseJson(R"([{"ID": 1}])"), "before",
                                     rtl::ParseJson(R"([{"ID": 2}, {"ID": 3}])"),
                                     rtl::ParseJson(R"([{"ID": 2}, {"ID": 3}])"),
                                     rtl::ParseJson(R"([{"ID": 2}, {"ID": 3}])")};
  for (const nlohmann::json& answer : expected) {
    // Set afresh in each round, so rows left from the round before can't pass for an answer.
    nlohmann::json records = "before";
    EXPECT_TRUE(script.AnswerJson("LoadSbjlByIds", {}, "records", records));
    EXPECT_EQ(records, answer);
    // If the script handed out its own rows, the ID 9 written in round three would show up in
    // rounds four and five. The check for an array is needed in round two, where records is a text
    // and indexing it would throw.
    if (records.is_array()) records[0]["ID"] = 9;
  }
}

TEST(ScriptedOperationsTest, EveryCallIsRecordedWithItsArgumentsInOrder) {
  auto journal = std::make_shared<CallJournal>();
  std::vector<std::string> heard;
  // The listener is set before the first call, so it hears all three, in the same order as the
  // journal keeps them.
  journal->SetListener([&heard](const host::RecordedCall& call) { heard.push_back(call.Text()); });
  ScriptedOperations script = ScriptFrom(R"({"PrepareWorkData": {}})", journal);
  script.AnswerFlag("PrepareWorkData", nlohmann::json::array());
  // This operation has no steps, yet the call is recorded: journalling doesn't depend on the
  // script having an answer.
  script.Answer("DownloadUndeclaredItems", {0, nullptr, 0, true, 0, 0, false});
  script.Record("LoadUndeclaredItems", {"14403050000", "", "", "", "", "", "", ""});
  const std::vector<host::RecordedCall> calls = journal->Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].Text(), "IHdsbMgr.DownloadUndeclaredItems [0,null,0,true,0,0,false]");
  // at() throws when the call or its argument is absent, so the test fails instead of reading past
  // the end.
  EXPECT_EQ(journal->CallsOf("IHdsbMgr.LoadUndeclaredItems").at(0).arguments.at(0), "14403050000");
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "IHdsbMgr.PrepareWorkData []", "IHdsbMgr.DownloadUndeclaredItems [0,null,0,true,0,0,false]",
                       "IHdsbMgr.LoadUndeclaredItems [\"14403050000\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]"}));
}

// Gives the text of the failure that loading raises, or "no failure" when the scenario is
// accepted.
std::string LoadFailure(const char* member) {
  return host::testing::FailureText([member] { ScriptFrom(member); });
}

TEST(ScriptedOperationsTest, MembersOfTheWrongTypeAreNamed) {
  struct WrongMember {
    const char* member;
    const char* failure;
  };
  // A step written as a single object is named without an index, one in a list with its position
  // from 0, hence HasZgmx[1] for the second. A polls value must be a number that is not negative
  // and fits 32 bits, so 4294967296 is refused.
  const WrongMember cases[] = {
      {R"([1])", "Scenario member \"hdsbMgr\" must be an object"},
      {R"({"HasZgmx": true})", "Scenario member \"hdsbMgr.HasZgmx\" must be an object"},
      {R"({"HasZgmx": [{}, 3]})", "Scenario member \"hdsbMgr.HasZgmx[1]\" must be an object"},
      {R"({"HasZgmx": {"result": "Y"}})", "Scenario member \"hdsbMgr.HasZgmx.result\" must be a flag or a number"},
      {R"({"HasZgmx": {"out": []}})", "Scenario member \"hdsbMgr.HasZgmx.out\" must be an object"},
      {R"({"HasZgmx": {"error": 5}})", "Scenario member \"hdsbMgr.HasZgmx.error\" must be a text"},
      {R"({"HasZgmx": {"polls": -1}})", "Scenario member \"hdsbMgr.HasZgmx.polls\" must be a count"},
      {R"({"HasZgmx": {"polls": "2"}})", "Scenario member \"hdsbMgr.HasZgmx.polls\" must be a count"},
      {R"({"HasZgmx": {"polls": 4294967296}})", "Scenario member \"hdsbMgr.HasZgmx.polls\" must be a count"},
  };
  for (const WrongMember& entry : cases) EXPECT_EQ(LoadFailure(entry.member), entry.failure) << entry.member;
  // Data members are the component's own business.
  EXPECT_EQ(LoadFailure(R"({"items": 5})"), "no failure");
}

}  // namespace
