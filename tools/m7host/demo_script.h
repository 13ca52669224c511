#pragma once
// The demo's user actions (--script FILE), one a line; blank lines and lines starting with '#' are skipped:
//   click NAME         clicks the control of that name
//   click NAME COL ROW clicks the cell of a grid (0-based column and row of the rows shown)
//   type NAME TEXT     types TEXT (the rest of the line) into the control
//   edit NAME COL ROW TEXT  types TEXT (the rest of the line, may be empty) into the in-place editor of
//                      the grid's cell in place of its text and leaves the cell
//   pick NAME ITEM     picks ITEM (the rest of the line) in the list or combo box (also the entry of a pop-up
//                      button, or the group of the group selector with that full name, or the date of a date
//                      edit; in a search edit "KEYWORD=ITEM" types the keyword and picks ITEM among its matches)
//   answer yes|no      queues the answer to the next question (also "cancel" or a number)
//   wait MS            handles messages for MS milliseconds
//   render PNG         saves a picture of the main frame (of the front modal form while one is open)
//   render-on-close PNG  saves a picture of the front modal form when it closes itself (a form that
//                      runs its work and closes, such as the start-up progress, pictured at its end)
//   close              closes the front modal form with its close button
//   key Enter|Tab|Esc  presses the key on the front form (its focused control has it first)
//   drag NAME DX       presses the left button on the control, moves DX pixels across (left when
//                      negative) and releases it there, as a person drags
//   choose PATH        queues the answer to the next file dialog: PATH (the rest of the line) is chosen
//   host 1303|1334     the main frame sends the message to the module form of its front window (1303:
//                      the skin changed, 1334: the host's notification)
//   choose cancel      queues a cancel for the next file dialog (one that opens with nothing queued stops
//                      the script with an error)
//   file PATH|cancel   the same as choose
//   size WIDTH HEIGHT  sets the main frame to that many pixels (200 to 4000 each), as on a wider screen
//   post MSG [TEXT]    sends the message (decimal or 0x hexadecimal) to the window published as
//                      "homepage_handle": with TEXT (the rest of the line) in LParam as a zero-terminated
//                      GBK text, as views send items; without, posted with no parameters
//   call EXPORT        calls the plug-ins' form export of that name (three arguments), as the host's menu
//                      or navigation item does
//   wagecheck FILE     stands in for the outside wage-check process: the JSON object of FILE (relative to
//                      the script's folder) becomes the current unit's result file, and the home page gets
//                      the process's report
//   page KIND NAME [ARGS]  the embedded browser's page made last calls the host: kind 10 (synchronous,
//                      prints the return text), 9 (answered through the replier, prints the reply) or an
//                      event kind; ARGS are the call's arguments, separated by spaces
//   navigate URL       that page follows a link to URL (the view may cancel it); prints where it is
//   redirect URL       that page is sent on to URL by its server (no one is asked); prints where it is
//   open CODE [PARAMS] opens the view of the menu code ("01-04-01-06"), with the parameters when given
//                      ("yblsh=WG202603010004"), as the host's menu does
//   step NAME          a step of a longer run is done: prints "step N/M NAME: passed" (N its place among
//                      the script's steps, M their number) and saves the step's picture as "NN-NAME.png"
//                      in the current folder; an action failing before it makes the program print
//                      "step N/M NAME: failed: " with the reason
//   step-on-close NAME the same for the front modal form that runs its work and closes by itself (the
//                      portal's start-up progress): its picture is saved and the step passes as it closes,
//                      with its work done; it fails when the form is closed for it
//   boxes on|off       from "on" to "off" the host's message boxes show as boxes, as a person sees them in a
//                      window session, and the next steps act on each ("close" takes its last button)
//   logout             closes the open views (each asked, the newest first; one that stays open fails it)
//                      and logs the company out of the sub-application, as the host does as it ends
// While a modal form is open the steps act on it (the host hands each modal form to the script until it
// closes); otherwise controls are looked for in the front view of the main frame, then in the frame.
// A NAME may be a path ("Panel1.Button1"), and a step "row_*[CAPTION]" names the one component whose name
// begins "row_" and which carries that caption (rows made at run time; vcl/controls/control_path.h).

#include <cstdint>
#include <string>
#include <vector>

namespace m7host {

enum class ScriptVerb {
  Click, ClickCell, EditCell, Type, Pick, Answer, Wait, Render, RenderOnClose, Close, Key, Drag, Choose, Host, Size,
  Post, Call, WageCheck, PageCall, PageNavigate, Open, Step, StepOnClose, Boxes, Logout
};

struct ScriptStep {
  ScriptVerb verb;
  std::string name;  // the control (click, type, pick, drag) or the file (render, choose)
  std::string text;  // what is typed, picked or edited
  // the answer, the milliseconds, the virtual key, the pixels dragged, the cell's column, the host's
  // or the home page's message, the frame's width, a step's place (from 1), for choose 1 with a path
  // and 0 for cancel, for boxes 1 on and 0 off
  int32_t number = 0;
  int line = 0;
  int32_t row = 0;  // the cell's row, the frame's height or the script's number of steps
  std::vector<std::string> arguments;  // of a page's call
};

// rtl::Exception "<source> line N: ..." for an unknown verb or missing or malformed arguments.
std::vector<ScriptStep> ParseScript(const std::string& text, const std::string& source);
// rtl::EFileError when the file cannot be read.
std::vector<ScriptStep> LoadScript(const std::string& path);

class ScriptActions {
public:
  virtual ~ScriptActions() = default;
  virtual void Click(const std::string& name) = 0;
  virtual void ClickCell(const std::string& name, int32_t column, int32_t row) = 0;
  virtual void EditCell(const std::string& name, int32_t column, int32_t row, const std::string& text) = 0;
  virtual void Type(const std::string& name, const std::string& text) = 0;
  virtual void Pick(const std::string& name, const std::string& item) = 0;
  virtual void Answer(int32_t answer) = 0;
  virtual void Wait(int32_t ms) = 0;
  virtual void Render(const std::string& path) = 0;
  virtual void RenderOnClose(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual void Key(uint16_t key) = 0;
  virtual void Drag(const std::string& name, int32_t dx) = 0;
  virtual void ChooseFile(const std::string& path) = 0;
  virtual void CancelFileDialog() = 0;
  virtual void HostMessage(uint32_t message) = 0;
  virtual void ResizeFrame(int32_t width, int32_t height) = 0;
  virtual void PostToHomePage(uint32_t message, const std::string& text) = 0;
  virtual void CallExport(const std::string& name) = 0;
  virtual void RunWageCheck(const std::string& findingsFile) = 0;
  virtual void PageCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments) = 0;
  virtual void PageNavigate(const std::string& url, bool redirect) = 0;
  virtual void OpenView(const std::string& code, const std::string& params) = 0;
  virtual void StepDone(const std::string& name, int32_t place, int32_t steps) = 0;
  virtual void StepOnClose(const std::string& name, int32_t place, int32_t steps) = 0;
  virtual void ShowHostBoxes(bool shown) = 0;
  virtual void Logout() = 0;
};

// The "step" (or "step-on-close") marker that closes the part of the script holding the step at index (itself, or the next
// one after it); nullptr when no marker follows.
const ScriptStep* StepMarkerOf(const std::vector<ScriptStep>& steps, size_t index);
// "step N/M NAME", as a step's line begins.
std::string StepTitle(const std::string& name, int32_t place, int32_t steps);

// Runs the steps in order; a failing step's exception gets the step's line in front of its message.
void RunScript(const std::vector<ScriptStep>& steps, ScriptActions& actions);
// Runs one step, as RunScript does.
void RunScriptStep(const ScriptStep& step, ScriptActions& actions);

}  // namespace m7host
