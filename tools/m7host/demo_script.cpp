/*
 * Turns a script's text into a list of steps and runs them against a ScriptActions. Each line is
 * split into an action word and a rest, the word picks a verb from a table, and the verb decides
 * how the rest fills the step's general fields (name, text, number, row, arguments). RunScriptStep
 * reads those fields back with the same meaning for each verb, so parser and runner must change
 * together. Bad lines are refused while parsing, before a step has run, and both phases name the
 * script line in their errors.
 */
#include "demo_script.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "rtl/exception.h"
#include "rtl/strings.h"
#include "scenario.h"
#include "win/messages.h"

namespace m7host {

namespace {

struct Verb {
  const char* word;
  ScriptVerb verb;
};
// Several words may share a verb: "file" is the same as "choose", while "navigate" and "redirect"
// are told apart later by the step's number. ClickCell has no word, as ParseClick turns a click
// into it.
constexpr Verb kVerbs[] = {{"click", ScriptVerb::Click}, {"type", ScriptVerb::Type},     {"pick", ScriptVerb::Pick},
                           {"answer", ScriptVerb::Answer}, {"wait", ScriptVerb::Wait}, {"render", ScriptVerb::Render},
                           {"render-on-close", ScriptVerb::RenderOnClose},
                           {"close", ScriptVerb::Close},   {"key", ScriptVerb::Key},   {"drag", ScriptVerb::Drag},
                           {"choose", ScriptVerb::Choose}, {"host", ScriptVerb::Host},
                           {"file", ScriptVerb::Choose},   {"edit", ScriptVerb::EditCell},
                           {"size", ScriptVerb::Size},     {"post", ScriptVerb::Post},
                           {"call", ScriptVerb::Call},     {"wagecheck", ScriptVerb::WageCheck},
                           {"page", ScriptVerb::PageCall}, {"navigate", ScriptVerb::PageNavigate},
                           {"redirect", ScriptVerb::PageNavigate}, {"open", ScriptVerb::Open},
                           {"step", ScriptVerb::Step},     {"step-on-close", ScriptVerb::StepOnClose},
                           {"boxes", ScriptVerb::Boxes},   {"logout", ScriptVerb::Logout}};

// The main frame's size a script may set: from a small window up to a wide screen.
constexpr int32_t kMinFrameSide = 200;
// The upper limit is tested in ParseSize itself, because WholeNumber takes only a lower one.
constexpr int32_t kMaxFrameSide = 4000;

// The messages the main frame passes on to a module form for a script.
constexpr int32_t kHostMessages[] = {1303, 1334};

struct KeyName {
  const char* name;
  win::WPARAM key;
};
constexpr KeyName kKeys[] = {{"Enter", win::VK_RETURN}, {"Tab", win::VK_TAB}, {"Esc", win::VK_ESCAPE}};

// Both kinds of marker count in the numbering and both end a stretch of steps for StepMarkerOf.
bool IsStepMarker(const ScriptStep& step) {
  return step.verb == ScriptVerb::Step || step.verb == ScriptVerb::StepOnClose;
}

// The first word of text and the trimmed rest.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
  // Trimming first makes the first character part of the word, so the word is empty only when the
  // whole text is blank. "  a   b c " gives "a" and "b c".
  std::string trimmed = rtl::Trim(text);
  size_t space = trimmed.find_first_of(" \t");
  if (space == std::string::npos) return {trimmed, ""};
  return {trimmed.substr(0, space), rtl::Trim(trimmed.substr(space + 1))};
}

// The whole text as a number within [low, INT32_MAX].
std::optional<int32_t> WholeNumber(const std::string& text, long low) {
  size_t used = 0;
  long value = 0;
  try {
    // stol throws for text without a leading number and for one too large for a long; both become
    // nullopt, and the caller words the error.
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // stol stops at the first character it cannot read, so "12px" uses 2 of 4 characters and is
  // refused. The bounds keep the cast below from losing digits.
  if (used != text.size() || value < low || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t Milliseconds(const std::string& text, const std::string& where) {
  if (auto value = WholeNumber(text, 0)) return *value;
  throw rtl::Exception(where + "wait needs a number of milliseconds, not \"" + text + "\"");
}

int32_t Pixels(const std::string& text, const std::string& where) {
  // Negative numbers are allowed, so that a drag can go either way.
  if (auto value = WholeNumber(text, -INT32_MAX)) return *value;
  throw rtl::Exception(where + "drag needs a control and a number of pixels, not \"" + text + "\"");
}

int32_t VirtualKey(const std::string& name, const std::string& where) {
  for (const KeyName& key : kKeys) {
    // Case does not matter: "enter" finds Enter.
    if (rtl::SameText(name, key.name)) return static_cast<int32_t>(key.key);
  }
  throw rtl::Exception(where + "key needs Enter, Tab or Esc, not \"" + name + "\"");
}

int32_t HostMessageNumber(const std::string& text, const std::string& where) {
  auto value = WholeNumber(text, 0);
  for (int32_t message : kHostMessages) {
    // An empty optional equals no number, so text that is not a number falls through to the same
    // error as a wrong one.
    if (value == message) return message;
  }
  throw rtl::Exception(where + "host needs 1303 or 1334, not \"" + text + "\"");
}

// A window message of the user range: decimal or "0x" hexadecimal, 0x0400 to 0xFFFF.
int32_t HomePageMessage(const std::string& text, const std::string& where) {
  // -1 stands for unreadable text and fails the range test below, so one error covers both cases.
  int64_t value = -1;
  const bool hex = text.size() > 2 && (text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0);
  const std::string digits = hex ? text.substr(2) : text;
  // Six digits at most keep stoll from overflowing, and the character test refuses signs and
  // blanks that stoll would accept. "1024" and "0x400" both give 1024, the lowest message allowed.
  if (!digits.empty() && digits.size() <= 6 &&
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos) {
    value = std::stoll(digits, nullptr, hex ? 16 : 10);
  }
  if (value < 0x0400 || value > 0xFFFF) {
    throw rtl::Exception(where + "post needs a message from 0x0400 to 0xFFFF, not \"" + text + "\"");
  }
  return static_cast<int32_t>(value);
}

// A number of at least 0, or -1 when the text is none.
int32_t CellIndex(const std::string& text) {
  // The limit of six digits keeps stoi from throwing. An empty text gives -1 as well, which is how
  // a left-out column or row is noticed.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(text);
}

// "WIDTH HEIGHT" in pixels, each within the frame's limits.
void ParseSize(const std::string& rest, const std::string& where, ScriptStep& step) {
  // Everything after the width counts as the height, so "1280 800 5" fails on "800 5". A good
  // "1280 800" leaves 1280 in number and 800 in row.
  auto [width, height] = SplitWord(rest);
  auto w = WholeNumber(width, kMinFrameSide);
  auto h = WholeNumber(height, kMinFrameSide);
  if (!w || !h || *w > kMaxFrameSide || *h > kMaxFrameSide) {
    throw rtl::Exception(where + "size needs a width and a height of " + std::to_string(kMinFrameSide) + " to " +
                         std::to_string(kMaxFrameSide) + " pixels, not \"" + rest + "\"");
  }
  step.number = *w;
  step.row = *h;
}

// "NAME" or "NAME COL ROW" (a grid cell).
void ParseClick(const std::string& rest, const std::string& where, ScriptStep& step) {
  // "Grid1 2 5" becomes a ClickCell on column 2, row 5, while "Button1" stays a plain Click. A
  // second word is always read as a column, so a name with a blank in it is refused.
  auto [name, cell] = SplitWord(rest);
  step.name = rest;
  if (cell.empty()) return;
  auto [column, row] = SplitWord(cell);
  step.name = name;
  step.verb = ScriptVerb::ClickCell;
  step.number = CellIndex(column);
  step.row = CellIndex(row);
  if (step.number < 0 || step.row < 0 || row.find_first_of(" \t") != std::string::npos) {
    throw rtl::Exception(where + "click needs a name, or a name, a column and a row, not \"" + rest + "\"");
  }
}

// "NAME COL ROW TEXT"; the text may be empty.
void ParseEdit(const std::string& rest, const std::string& where, ScriptStep& step) {
  // Each split takes one word off the front, so the text keeps its inner blanks: "Grid1 2 5 a b"
  // writes "a b" into column 2, row 5.
  auto [name, cell] = SplitWord(rest);
  auto [column, rowAndText] = SplitWord(cell);
  auto [row, text] = SplitWord(rowAndText);
  step.name = name;
  step.number = CellIndex(column);
  step.row = CellIndex(row);
  step.text = text;
  if (step.number < 0 || step.row < 0) {
    throw rtl::Exception(where + "edit needs a name, a column, a row and the text, not \"" + rest + "\"");
  }
}

// "KIND NAME [ARGS]": a call of the embedded browser's page.
void ParsePageCall(const std::string& rest, const std::string& where, ScriptStep& step) {
  auto [kind, call] = SplitWord(rest);
  auto [name, arguments] = SplitWord(call);
  // The kind is passed on as a number of at least 0; its meaning is left to
  // ScriptActions::PageCall.
  const auto number = WholeNumber(kind, 0);
  if (!number || name.empty()) {
    throw rtl::Exception(where + "page needs a kind, a name and the arguments, not \"" + rest + "\"");
  }
  step.number = *number;
  step.name = name;
  // Arguments are split at blanks, so one argument cannot contain any. Each turn takes at least
  // one character off the rest, which ends the loop.
  for (std::string left = arguments; !left.empty();) {
    auto [argument, others] = SplitWord(left);
    step.arguments.push_back(argument);
    left = others;
  }
}

// A file a step names: relative paths start from the script's folder.
std::string BesideScript(const std::string& path, const std::string& source) {
  const std::filesystem::path named(path);
  // An empty path stays empty, so that the name check in ParseStep still refuses it; joined to the
  // folder it would look like a name. For the script "demo/a.txt", "w.json" gives "demo/w.json".
  if (path.empty() || named.is_absolute()) return path;
  return (std::filesystem::path(source).parent_path() / named).string();
}

// Parses one trimmed line that is neither blank nor a comment. The where text is put in front of
// each error, and source is needed only to find files beside the script.
ScriptStep ParseStep(const std::string& line, const std::string& where, const std::string& source) {
  auto [word, rest] = SplitWord(line);
  const Verb* verb = nullptr;
  for (const Verb& candidate : kVerbs) {
    if (rtl::SameText(word, candidate.word)) verb = &candidate;
  }
  if (verb == nullptr) throw rtl::Exception(where + "unknown action \"" + word + "\"");
  ScriptStep step{verb->verb, "", "", 0, 0};
  // The switch looks at the verb from the table, but a case may change step.verb, as ParseClick
  // does. Code after the switch must use step.verb and not verb->verb.
  switch (step.verb) {
    case ScriptVerb::Type:
    case ScriptVerb::Pick: std::tie(step.name, step.text) = SplitWord(rest); break;
    case ScriptVerb::Answer: {
      auto answer = AnswerForWord(rest);
      // The rest must be a single known word, since it is looked up whole.
      if (!answer) throw rtl::Exception(where + "answer needs yes, no or cancel, not \"" + rest + "\"");
      step.number = *answer;
      break;
    }
    case ScriptVerb::Wait: step.number = Milliseconds(rest, where); break;
    case ScriptVerb::Key: step.number = VirtualKey(rest, where); break;
    case ScriptVerb::Host: step.number = HostMessageNumber(rest, where); break;
    case ScriptVerb::Post: {
      std::string message;
      std::tie(message, step.text) = SplitWord(rest);
      step.number = HomePageMessage(message, where);
      break;
    }
    case ScriptVerb::Drag: {
      std::string pixels;
      std::tie(step.name, pixels) = SplitWord(rest);
      step.number = Pixels(pixels, where);
      break;
    }
    case ScriptVerb::Click: ParseClick(rest, where, step); break;
    case ScriptVerb::EditCell: ParseEdit(rest, where, step); break;
    case ScriptVerb::Size: ParseSize(rest, where, step); break;
    case ScriptVerb::Choose:
      if (rest.empty()) throw rtl::Exception(where + verb->word + " needs a path or cancel");
      // "cancel" in any case means closing the file dialog and leaves the name empty, marked by
      // number 0. Another text is the path, passed on as written and not looked for beside the
      // script.
      step.number = rtl::SameText(rest, "cancel") ? 0 : 1;
      if (step.number == 1) step.name = rest;
      break;
    case ScriptVerb::WageCheck: step.name = BesideScript(rest, source); break;
    case ScriptVerb::PageCall: ParsePageCall(rest, where, step); break;
    case ScriptVerb::PageNavigate:
      step.name = rest;
      // The two words share a verb, so the word itself has to be looked at here; number 1 marks a
      // redirect for RunScriptStep.
      step.number = rtl::SameText(word, "redirect") ? 1 : 0;
      break;
    case ScriptVerb::Open: std::tie(step.name, step.text) = SplitWord(rest); break;
    case ScriptVerb::Step:
    case ScriptVerb::StepOnClose:
      // A step's name names its picture file too.
      if (rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos) {
        throw rtl::Exception(where + "step needs a name of small letters, digits and '-', not \"" + rest + "\"");
      }
      step.name = rest;
      break;
    case ScriptVerb::Boxes:
      if (!rtl::SameText(rest, "on") && !rtl::SameText(rest, "off")) {
        throw rtl::Exception(where + "boxes needs on or off, not \"" + rest + "\"");
      }
      step.number = rtl::SameText(rest, "on") ? 1 : 0;
      break;
    case ScriptVerb::Logout:
      if (!rest.empty()) throw rtl::Exception(where + "logout takes nothing, not \"" + rest + "\"");
      break;
    // Verbs without a case of their own take the whole rest as their name, blanks included. For
    // "close" that name is not read again.
    default: step.name = rest;
  }
  // ClickCell is in the list because a click may have become one by now. Verbs missing here either
  // have no name or, like page and choose, have checked theirs already.
  bool needsName = step.verb == ScriptVerb::Click || step.verb == ScriptVerb::ClickCell ||
                   step.verb == ScriptVerb::EditCell ||
                   step.verb == ScriptVerb::Type || step.verb == ScriptVerb::Pick ||
                   step.verb == ScriptVerb::Render || step.verb == ScriptVerb::RenderOnClose ||
                   step.verb == ScriptVerb::Drag || step.verb == ScriptVerb::Call ||
                   step.verb == ScriptVerb::WageCheck || step.verb == ScriptVerb::PageNavigate ||
                   step.verb == ScriptVerb::Open || IsStepMarker(step);
  if (needsName && step.name.empty()) throw rtl::Exception(where + verb->word + " needs a name");
  return step;
}

std::string Where(const std::string& source, int line) { return source + " line " + std::to_string(line) + ": "; }

}  // namespace

std::vector<ScriptStep> ParseScript(const std::string& text, const std::string& source) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  // The number also counts the skipped blank and comment lines, so that errors point at the line
  // as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string trimmed = rtl::Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    ScriptStep step = ParseStep(trimmed, Where(source, number), source);
    step.line = number;
    steps.push_back(std::move(step));
  }
  // The steps' places and their number, for the lines they print.
  int32_t markers = 0;
  // For markers, number is the place from 1 and row the total. Later code reads them so, and other
  // verbs keep their own use of both fields.
  for (ScriptStep& step : steps) {
    if (IsStepMarker(step)) step.number = ++markers;
  }
  // The total is known only after the first pass, which is why a second one is needed. With three
  // markers the second ends as number 2, row 3.
  for (ScriptStep& step : steps) {
    if (IsStepMarker(step)) step.row = markers;
  }
  return steps;
}

// A marker closes the steps above it, so the search runs forward and starts at the step itself. In
// click, step a, click, the indexes 0 and 1 give "a" and index 2 gives null, as does an index past
// the end. The pointer is into steps and lasts only while that vector is unchanged.
const ScriptStep* StepMarkerOf(const std::vector<ScriptStep>& steps, size_t index) {
  for (size_t at = index; at < steps.size(); ++at) {
    if (IsStepMarker(steps[at])) return &steps[at];
  }
  return nullptr;
}

// ("login", 2, 5) gives "step 2/5 login".
std::string StepTitle(const std::string& name, int32_t place, int32_t steps) {
  return "step " + std::to_string(place) + "/" + std::to_string(steps) + " " + name;
}

std::vector<ScriptStep> LoadScript(const std::string& path) {
  // Binary mode keeps the bytes as they are in the file. The path is also given to ParseScript as
  // the source, for its error texts and for files beside the script.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw rtl::EFileError("Script file not found: " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return ParseScript(text.str(), path);
}

// Runs one step by handing its fields to the matching action. The casts narrow numbers that the
// parser has already limited, such as a key from its table or a message up to 0xFFFF.
void RunScriptStep(const ScriptStep& step, ScriptActions& actions) {
  try {
    switch (step.verb) {
      case ScriptVerb::Click: actions.Click(step.name); break;
      case ScriptVerb::ClickCell: actions.ClickCell(step.name, step.number, step.row); break;
      case ScriptVerb::EditCell: actions.EditCell(step.name, step.number, step.row, step.text); break;
      case ScriptVerb::Type: actions.Type(step.name, step.text); break;
      case ScriptVerb::Pick: actions.Pick(step.name, step.text); break;
      case ScriptVerb::Answer: actions.Answer(step.number); break;
      case ScriptVerb::Wait: actions.Wait(step.number); break;
      case ScriptVerb::Render: actions.Render(step.name); break;
      case ScriptVerb::RenderOnClose: actions.RenderOnClose(step.name); break;
      case ScriptVerb::Close: actions.Close(); break;
      case ScriptVerb::Key: actions.Key(static_cast<uint16_t>(step.number)); break;
      case ScriptVerb::Drag: actions.Drag(step.name, step.number); break;
      case ScriptVerb::Choose:
        // Number 0 is the "cancel" set by ParseStep; the name is empty then and must not be used
        // as a path.
        if (step.number == 0) actions.CancelFileDialog();
        else actions.ChooseFile(step.name);
        break;
      case ScriptVerb::Host: actions.HostMessage(static_cast<uint32_t>(step.number)); break;
      case ScriptVerb::Size: actions.ResizeFrame(step.number, step.row); break;
      case ScriptVerb::Post: actions.PostToHomePage(static_cast<uint32_t>(step.number), step.text); break;
      case ScriptVerb::Call: actions.CallExport(step.name); break;
      case ScriptVerb::WageCheck: actions.RunWageCheck(step.name); break;
      case ScriptVerb::PageCall: actions.PageCall(step.number, step.name, step.arguments); break;
      case ScriptVerb::PageNavigate: actions.PageNavigate(step.name, step.number == 1); break;
      case ScriptVerb::Open: actions.OpenView(step.name, step.text); break;
      case ScriptVerb::Step: actions.StepDone(step.name, step.number, step.row); break;
      case ScriptVerb::StepOnClose: actions.StepOnClose(step.name, step.number, step.row); break;
      case ScriptVerb::Boxes: actions.ShowHostBoxes(step.number == 1); break;
      case ScriptVerb::Logout: actions.Logout(); break;
    }
  } catch (const std::exception& failure) {
    // A failed action is thrown again with its script line in front. The message is kept but the
    // original type is not, so callers can catch only rtl::Exception or a base of it here.
    throw rtl::Exception("script line " + std::to_string(step.line) + ": " + failure.what());
  }
}

// The first step that throws ends the run, and the steps after it are not tried.
void RunScript(const std::vector<ScriptStep>& steps, ScriptActions& actions) {
  for (const ScriptStep& step : steps) RunScriptStep(step, actions);
}

}  // namespace m7host
