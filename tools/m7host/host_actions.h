#pragma once
// The demo script's actions carried out on a started host as a person would, through the UI library's test
// driver: controls of the front view (then of the main frame) found by name or path ("Panel1.btnOK"),
// clicked, typed into and picked; answers queued in the UI service and for file dialogs; messages handled while waiting;
// pictures of the main frame with its views.

#include <functional>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_script.h"
#include "host/host_application.h"
#include "vcl/kernel/component.h"
#include "vcl/controls/form.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"

namespace m7host {

class HostActions : public ScriptActions {
public:
  explicit HostActions(host::HostApplication& application) : application_(application) {}

  void Click(const std::string& name) override;
  void ClickCell(const std::string& name, int32_t column, int32_t row) override;
  void EditCell(const std::string& name, int32_t column, int32_t row, const std::string& text) override;
  void Type(const std::string& name, const std::string& text) override;
  void Pick(const std::string& name, const std::string& item) override;
  void Answer(int32_t answer) override;
  void Wait(int32_t ms) override;
  void Render(const std::string& path) override;
  // rtl::Exception when no modal form is open.
  void RenderOnClose(const std::string& path) override;
  void Close() override;
  void Key(uint16_t key) override;
  void Drag(const std::string& name, int32_t dx) override;
  // A file dialog answers a full path, as the system's does; a script's relative one is taken from the
  // current folder.
  void ChooseFile(const std::string& path) override { fileDialogs_.Choose(std::filesystem::absolute(path).string()); }
  void CancelFileDialog() override { fileDialogs_.Cancel(); }
  // rtl::Exception when the front window of the frame shows no module form.
  void HostMessage(uint32_t message) override;
  void ResizeFrame(int32_t width, int32_t height) override;
  // rtl::Exception when no window is published as "homepage_handle".
  void PostToHomePage(uint32_t message, const std::string& text) override;
  // rtl::Exception when no loaded plug-in has the export.
  void CallExport(const std::string& name) override;
  // rtl::Exception when the program gave no wage-check stand-in.
  void RunWageCheck(const std::string& findingsFile) override;
  // The embedded browser's page made last calls the host or goes to an address; what it gets back (the
  // return text, the reply, or where it is then) is printed on standard output. rtl::Exception when no
  // page is there.
  void PageCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments) override;
  void PageNavigate(const std::string& url, bool redirect) override;
  void SetWageCheckProcess(std::function<void(const std::string& findingsFile)> run) { wageCheck_ = std::move(run); }
  // What a longer run asks of the program beyond the views: opening a view by menu code (false when it
  // cannot), closing the views and logging the company out, and its lines ("step 1/3 login: passed").
  struct RunHooks {
    std::function<bool(const std::string& code, const std::string& params)> open;
    std::function<void()> logout;
    std::function<void(const std::string& line)> say;
  };
  void SetRunHooks(RunHooks hooks) { run_ = std::move(hooks); }
  // rtl::Exception when the view does not open.
  void OpenView(const std::string& code, const std::string& params) override;
  // Saves the front form's picture as "NN-NAME.png" and says the step passed.
  void StepDone(const std::string& name, int32_t place, int32_t steps) override;
  // The same when the front modal form closes itself; rtl::Exception when no modal form is open.
  void StepOnClose(const std::string& name, int32_t place, int32_t steps) override;
  // The host's message boxes shown as in a window session (person_box.h), a modal form each, or only
  // journalled (answered from the queue) again; a person at the window keeps seeing them.
  void ShowHostBoxes(bool shown) override;
  void Logout() override;
  // The file dialogs the plug-ins opened, with their answers.
  const std::vector<vcl::driver::FileDialogAsked>& FileDialogsAsked() const { return fileDialogs_.Asked(); }

  // Takes the script's steps: each modal form shown from now on (by opening a view, by start-up, by a
  // step) runs the next steps until it closes; a modal form left open when the steps run out is closed
  // (as with its close button) so that the program never waits.
  void TakeSteps(const std::vector<ScriptStep>& steps);
  // With a person at the window, a modal form left open when the steps run out stays for the person.
  void LeaveFormsToPerson(bool person) { personAnswers_ = person; }
  // Runs the steps that no modal form has run yet, in order.
  void RunRemainingSteps();
  // For a caller that answers modal forms itself: the form closed as with its close button; messages
  // handled until done holds or ms pass (false on time-out).
  void CloseForm(vcl::TCustomForm& form) { driver_.Close(form); }
  void ClickIn(vcl::TComponent& root, const std::string& name) { driver_.Click(root, name); }
  bool WaitFor(const std::function<bool()>& done, uint32_t ms) { return driver_.WaitUntil(done, ms); }

private:
  // The front view when it has a component of that name, else the main frame.
  vcl::TComponent& RootHolding(const std::string& name) const;
  std::function<void(const std::string&)> wageCheck_;
  // The front modal form, else the main frame: where a person's key strokes go.
  vcl::TCustomForm& FrontForm() const;

  void RunModal(vcl::TCustomForm& form);
  // A modal form's picture taken as it closes itself; a step's title when the picture ends a step.
  struct ClosingPicture {
    std::string path;
    std::string stepTitle;
  };
  // Saves the picture of a form that closed itself (and says its step passed); a step whose form is
  // closed for it fails.
  void TakeClosingPicture(vcl::TCustomForm& form, const ClosingPicture& picture);
  // Runs the next step; when it fails, says which step of the run failed (once) before passing it on.
  void RunNext();

  host::HostApplication& application_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers fileDialogs_;
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::vector<vcl::TCustomForm*> modals_;  // open modal forms, the front one last
  std::map<vcl::TCustomForm*, ClosingPicture> closingPictures_;
  RunHooks run_;
  bool failureSaid_ = false;
  bool personAnswers_ = false;
};

}  // namespace m7host
