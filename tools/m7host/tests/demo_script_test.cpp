/*
 * Parses short scripts and runs them against a Recorder in place of the real host, so no window is
 * needed. ParseScript turns the text into a list of steps, RunScript calls one action of the
 * Recorder for each step, and the log of those calls is compared with the expected lines.
 * Malformed scripts are caught at ParseScript, before an action could run; an action's own failure
 * comes out of RunScript. The file name given to ParseScript serves its error messages and, for
 * wagecheck, gives the folder that a relative path is joined to.
 */
#include "demo_script.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"

namespace {

// Writes down every action as a line.
class Recorder : public m7host::ScriptActions {
public:
  void Click(const std::string& name) override { log.push_back("click " + name); }
  void ClickCell(const std::string& name, int32_t column, int32_t row) override {
    // The bar between the fields shows where the parser split the line: a text with blanks in it
    // stays one field, which blanks as separators would hide.
    log.push_back("cell " + name + "|" + std::to_string(column) + "|" + std::to_string(row));
  }
  void EditCell(const std::string& name, int32_t column, int32_t row, const std::string& text) override {
    log.push_back("edit " + name + "|" + std::to_string(column) + "|" + std::to_string(row) + "|" + text);
  }
  void Type(const std::string& name, const std::string& text) override { log.push_back("type " + name + "|" + text); }
  void Pick(const std::string& name, const std::string& item) override { log.push_back("pick " + name + "|" + item); }
  void Answer(int32_t answer) override { log.push_back("answer " + std::to_string(answer)); }
  void Wait(int32_t ms) override { log.push_back("wait " + std::to_string(ms)); }
  void Render(const std::string& path) override {
    // The one path that fails. It throws before the push, so a failed action leaves no line in the
    // log.
    if (path == "fail.png") throw rtl::EFileError("cannot write fail.png");
    log.push_back("render " + path);
  }
  void RenderOnClose(const std::string& path) override { log.push_back("render-on-close " + path); }
  void Close() override { log.push_back("close"); }
  void Key(uint16_t key) override { log.push_back("key " + std::to_string(key)); }
  void Drag(const std::string& name, int32_t dx) override { log.push_back("drag " + name + "|" + std::to_string(dx)); }
  void ChooseFile(const std::string& path) override { log.push_back("choose " + path); }
  // The log has cancel in lower case whatever the script wrote, so for choose Cancel it proves
  // that this was called and not ChooseFile with the path Cancel.
  void CancelFileDialog() override { log.push_back("choose cancel"); }
  void HostMessage(uint32_t message) override { log.push_back("host " + std::to_string(message)); }
  void ResizeFrame(int32_t width, int32_t height) override {
    log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  void PostToHomePage(uint32_t message, const std::string& text) override {
    log.push_back("post " + std::to_string(message) + "|" + text);
  }
  void CallExport(const std::string& name) override { log.push_back("call " + name); }
  void RunWageCheck(const std::string& findingsFile) override { log.push_back("wagecheck " + findingsFile); }
  void PageCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments) override {
    // A call without arguments ends at the name, as in page 10|getUserInfo, so an empty argument
    // passed by mistake would show as a bar at the end.
    std::string line = "page " + std::to_string(kind) + "|" + name;
    for (const std::string& argument : arguments) line += "|" + argument;
    log.push_back(line);
  }
  void PageNavigate(const std::string& url, bool redirect) override {
    log.push_back((redirect ? "redirect " : "navigate ") + url);
  }
  void OpenView(const std::string& code, const std::string& params) override { log.push_back("open " + code + "|" + params); }
  void StepDone(const std::string& name, int32_t place, int32_t steps) override {
    // Logs the title that HostActions says for the step, so the expected lines also check
    // StepTitle: place 1 of 3 named login gives step 1/3 login.
    log.push_back(m7host::StepTitle(name, place, steps));
  }
  void StepOnClose(const std::string& name, int32_t place, int32_t steps) override {
    log.push_back(m7host::StepTitle(name, place, steps) + " on close");
  }
  void ShowHostBoxes(bool shown) override { log.push_back(shown ? "boxes on" : "boxes off"); }
  void Logout() override { log.push_back("logout"); }
  std::vector<std::string> log;
};

// The message number may be hexadecimal or decimal: 0x8512 is 34066. The rest of the line is the
// text, blanks and quotes included, and is empty when left out. Among the refused numbers, 0x12 is
// too low, 0x10000 is 65536 and needs more than 16 bits, 85xx ends in letters and 0x has no
// digits.
TEST(DemoScriptTest, PostsToTheHomePage) {
  Recorder recorder;
  m7host::RunScript(m7host::ParseScript("post 0x8512 {\"funccode\": \"jfgzyc4403\", \"action\": \"add\"}\n"
                                        "post 34068\n",
                                        "home.txt"),
                    recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"post 34066|{\"funccode\": \"jfgzyc4403\", \"action\": \"add\"}",
                                                    "post 34068|"}));
  for (const char* bad : {"post\n", "post 0x12\n", "post 0x10000\n", "post 85xx\n", "post 0x\n"}) {
    EXPECT_THROW(m7host::ParseScript(bad, "home.txt"), rtl::Exception) << bad;
  }
}

// The verb is read in either case, and a run of blanks parts two arguments, so echo a  b gives the
// arguments a and b. Unlike the text of a type line, blanks between page arguments are not kept.
TEST(DemoScriptTest, PageCallsAndNavigationsOfTheEmbeddedBrowser) {
  Recorder recorder;
  m7host::RunScript(m7host::ParseScript("page 10 getUserInfo\n"
                                        "PAGE  9   echo a  b\n"
                                        "page 1 OnTitleChange\n"
                                        "navigate https://other.example.cn/x?y=1\n"
                                        "redirect https://other.example.cn/\n",
                                        "web.txt"),
                    recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"page 10|getUserInfo", "page 9|echo|a|b", "page 1|OnTitleChange",
                                                    "navigate https://other.example.cn/x?y=1",
                                                    "redirect https://other.example.cn/"}));
  // A page line needs both a kind, which is a number not below zero, and a name; page 10 has no
  // name and is refused.
  for (const char* bad : {"page\n", "page 10\n", "page x getUserInfo\n", "page -1 getUserInfo\n", "navigate\n",
                          "redirect\n"}) {
    EXPECT_THROW(m7host::ParseScript(bad, "web.txt"), rtl::Exception) << bad;
  }
}

TEST(DemoScriptTest, ARunThroughViewsNumbersItsStepsAndFindsTheStepOfEachLine) {
  // Both kinds of marker count in one numbering: login, progress and declaration-2 become 1, 2 and
  // 3 of 3. The first title already carries the total, so the whole script has to be read before
  // its first step runs.
  const std::vector<m7host::ScriptStep> steps = m7host::ParseScript("step login\n"
                                                                    "step-on-close progress\n"
                                                                    "wait 300\n"
                                                                    "open 01-04-01-06\n"
                                                                    "open  01-03-03-01   yblsh=WG1\n"
                                                                    "boxes on\n"
                                                                    "click btnOk\n"
                                                                    "step declaration-2\n"
                                                                    "boxes OFF\n"
                                                                    "logout\n",
                                                                    "job.txt");
  Recorder recorder;
  m7host::RunScript(steps, recorder);
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"step 1/3 login", "step 2/3 progress on close", "wait 300", "open 01-04-01-06|",
                                      "open 01-03-03-01|yblsh=WG1", "boxes on", "click btnOk",
                                      "step 3/3 declaration-2", "boxes off", "logout"}));
  // A failing line belongs to the step whose marker follows it; none after the last marker.
  EXPECT_EQ(m7host::StepMarkerOf(steps, 0)->name, "login");
  // The index counts parsed steps from 0, not lines of the file. A marker belongs to itself, so
  // index 1 gives progress; index 5 is boxes on, and the next marker after it is declaration-2 at
  // index 7.
  EXPECT_EQ(m7host::StepMarkerOf(steps, 1)->name, "progress");
  EXPECT_EQ(m7host::StepMarkerOf(steps, 5)->name, "declaration-2");
  EXPECT_EQ(m7host::StepMarkerOf(steps, 9), nullptr);
  // The name makes the picture's file name: nothing that leaves the folder or needs quoting.
  for (const char* bad : {"open\n", "step\n", "step ../x\n", "step two words\n", "step Login\n", "logout now\n",
                          "step-on-close\n", "step-on-close a/b\n", "boxes\n", "boxes maybe\n"}) {
    // Step names are narrower than file names in general: a slash, a blank and an upper-case
    // letter are each refused. logout takes no argument, and boxes takes on or off in either case.
    EXPECT_THROW(m7host::ParseScript(bad, "job.txt"), rtl::Exception) << bad;
  }
}

TEST(DemoScriptTest, CallsExportsAndFindsTheWageCheckFileBesideTheScript) {
  Recorder recorder;
  // The script's path is not opened here; its folder alone matters. findings.json is joined to
  // /demo/scenarios, while /tmp/other.json is absolute and stays as written.
  m7host::RunScript(m7host::ParseScript("call ShowBsxxmessages\n"
                                        "wagecheck findings.json\n"
                                        "wagecheck /tmp/other.json\n",
                                        "/demo/scenarios/home.txt"),
                    recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"call ShowBsxxmessages", "wagecheck /demo/scenarios/findings.json",
                                                    "wagecheck /tmp/other.json"}));
  for (const char* bad : {"call\n", "wagecheck\n"}) {
    EXPECT_THROW(m7host::ParseScript(bad, "home.txt"), rtl::Exception) << bad;
  }
}

TEST(DemoScriptTest, RunsTheActionsInOrder) {
  // Verbs and fixed words such as yes, Enter and Cancel are read in either case, but control names
  // keep theirs. Blanks before the verb and between the name and the text are dropped, while those
  // inside the text stay: the two blanks after edtJfgz go, the one in 12 345.00 remains.
  auto steps = m7host::ParseScript(
      "# the declaration demo\n"
      "\n"
      "type edtJfgz  12 345.00 元\n"
      "  CLICK btnQuery\n"
      "pick cbbYear 2024 年\n"
      "answer yes\n"
      "answer No\n"
      "wait 2000\n"
      "render out/frame.png\n"
      "close\n"
      "key Enter\n"
      "key tab\n"
      "key ESC\n"
      "drag pnlSlider 436\n"
      "drag imgSlider -12\n"
      "click vstCompany 0 1\n"
      "choose /tmp/营业 执照.png\n"
      "choose Cancel\n"
      "host 1303\n"
      "HOST 1334\n"
      "size 1600 760\n",
      "demo.txt");
  Recorder recorder;
  m7host::RunScript(steps, recorder);
  // One verb can reach two actions: click with a name alone is Click, and click vstCompany 0 1 is
  // ClickCell with column 0 and row 1. Words turn into numbers here as well: yes and No are
  // answers 1 and 2, and Enter, tab and ESC are keys 13, 9 and 27.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"type edtJfgz|12 345.00 元", "click btnQuery",
                                                    "pick cbbYear|2024 年", "answer 1", "answer 2", "wait 2000",
                                                    "render out/frame.png", "close", "key 13", "key 9", "key 27",
                                                    "drag pnlSlider|436", "drag imgSlider|-12",
                                                    "cell vstCompany|0|1", "choose /tmp/营业 执照.png",
                                                    "choose cancel", "host 1303", "host 1334",
                                                    "size 1600x760"}));
  EXPECT_EQ(steps[1].line, 4);
}

TEST(DemoScriptTest, RefusesMalformedLinesNamingThem) {
  // A number must fill its whole word, so 10ms is refused like soon. Ranges are checked too: host
  // 1280 is refused where the test above takes 1303 and 1334, a width of 199 is too small and a
  // height of 4001 too large. The hover case has a good line first, to show that the message names
  // the failing line and not the start.
  const std::pair<const char*, const char*> scripts[] = {
      {"click a\nhover b\n", "s.txt line 2: "}, {"answer maybe", "s.txt line 1: "},
      {"wait soon", "s.txt line 1: "},          {"wait -5", "s.txt line 1: "},
      {"wait 10ms", "s.txt line 1: "},          {"click", "s.txt line 1: "},
      {"type", "s.txt line 1: "},               {"render", "s.txt line 1: "},
      {"key", "s.txt line 1: "},                {"key F1", "s.txt line 1: "},
      {"choose", "s.txt line 1: "},             {"host 1280", "s.txt line 1: "},
      {"host", "s.txt line 1: "},               {"size 1600", "s.txt line 1: "},
      {"size 199 700", "s.txt line 1: "},       {"size 1600 4001", "s.txt line 1: "},
      {"size wide 700", "s.txt line 1: "}};
  for (const auto& [text, prefix] : scripts) {
    try {
      m7host::ParseScript(text, "s.txt");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rtl::Exception& error) {
      // Just the file name and line are compared, at the very start of the message; the wording
      // after them may change without breaking this test.
      EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
  }
  EXPECT_THROW(m7host::LoadScript("/nonexistent/demo.txt"), rtl::EFileError);
}

TEST(DemoScriptTest, GridCellEditsAndFileDialogAnswersOfTheDeclarationViews) {
  // The column comes before the row, and what follows the row is the text with its blanks. Without
  // a text the edit still runs, with an empty one, as for cell 5, 1. file ends in the same two
  // actions as choose.
  auto steps = m7host::ParseScript(
      "edit grdHdsb 26 3 按时 申报 备注\n"
      "edit grdHdsb 5 1\n"
      "EDIT grdHdsb 0 12 x\n"
      "file /tmp/未申报 信息.xlsx\n"
      "file cancel\n",
      "decl.txt");
  Recorder recorder;
  m7host::RunScript(steps, recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"edit grdHdsb|26|3|按时 申报 备注", "edit grdHdsb|5|1|",
                                                    "edit grdHdsb|0|12|x", "choose /tmp/未申报 信息.xlsx",
                                                    "choose cancel"}));
  // Here the wording is compared too. A bare edit gets the message about the name; once a name is
  // there, a missing number, a word in place of one and a negative row such as -2 share the longer
  // message.
  const std::pair<const char*, const char*> refused[] = {
      {"edit", "decl.txt line 1: edit needs a name"},
      {"edit grdHdsb", "decl.txt line 1: edit needs a name, a column, a row and the text"},
      {"edit grdHdsb 1", "decl.txt line 1: edit needs a name, a column, a row and the text"},
      {"edit grdHdsb x 1 a", "decl.txt line 1: edit needs a name, a column, a row and the text"},
      {"edit grdHdsb 1 -2 a", "decl.txt line 1: edit needs a name, a column, a row and the text"},
      {"file", "decl.txt line 1: file needs a path or cancel"}};
  for (const auto& [text, start] : refused) {
    try {
      m7host::ParseScript(text, "decl.txt");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rtl::Exception& error) {
      EXPECT_EQ(std::string(error.what()).rfind(start, 0), 0u) << error.what();
    }
  }
}

TEST(DemoScriptTest, AFailingActionStopsTheScriptWithItsLine) {
  // Parsing accepts all three lines, since fail.png is a proper path; the failure comes when the
  // action runs. RunScript puts the script line before the action's own message.
  auto steps = m7host::ParseScript("click a\nrender fail.png\nclick b\n", "s.txt");
  Recorder recorder;
  try {
    m7host::RunScript(steps, recorder);
    ADD_FAILURE() << "no failure";
  } catch (const rtl::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "script line 2: cannot write fail.png");
  }
  // click b is absent because the run ends at the failure; what was done before it stays done.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"click a"}));
}

}  // namespace
