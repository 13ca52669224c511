// The merged company manager hosting the other edition, in a process of its own, for the merge test:
//   merged_host_helper <scenario> <work folder>
// The client's world (stored companies, services, forms) is made in the work folder with the merge
// switch on; the other edition's installation is registered at "<work folder>/JexPortal_DS/". The
// manager opens in start-up mode and its second tab is clicked. Scenarios:
//   takeover   waits; the other edition takes over and ends this process (exit code 255)
//   close      once the other company is known, clicks the own tab and the other one again; then waits
//              for the trigger file "<work folder>/close" and closes the manager (exit code 0)
//   install    clicks "立即安装" (the installer M7_TEST_SETUP_PROGRAM) and then behaves as close
//   timeout    as install, on a virtual clock, with an installer that never finishes: once its only
//              progress arrives, the clock is moved on by the installer's least patience
//   tabs       writes the tabs' captions ("tabs <first> <second>") and ends (exit code 0)
//   embedded   runs as the other edition ("RunWithMerge=<window>;" as third argument): the manager asks
//              that window to embed it; once the file "<work folder>/login" exists it takes over as after
//              a login; it ends with exit code 0 when the run returned True, 1 when False
// What it sees goes to the file M7_MERGE_HOST_RECORD: "window", "embedded", "company", "loading",
// "setup", "progress", "error", "merged group" (whether the own program-group shortcut was merged once
// the other edition embedded) and "closed" lines.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "change_checks.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "merge_world.h"
#include "ostrane/core/progress_frame.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "ostrane/company/merge/create_merged_manager.h"
#include "ostrane/company/merge/silent_setup.h"
#include "ostrane/company/merge/comp_mgr_merge_form.h"
#include "record_lines.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "win/path.h"
#include "win/shell_folders.h"
#include "win/taskbar.h"

namespace {

using ostrane::TfrmCompMgrMerge;

// As long as the test's own patience: on a loaded machine the test may take longer than half a minute
// between the helper's start of a wait and the file that ends it. The waits end on their events.
constexpr auto kPatience = std::chrono::seconds(120);

void Record(const std::string& line) { merge_test::RecordLine("M7_MERGE_HOST_RECORD", line); }

// The all-users program groups as the shell names them, under the drive root.
std::string ProgramGroups() { return win::ResolvePath(win::GetCommonProgramsFolder()); }

// Handles messages until done() holds, writing what changed, looked at after each change; false after the
// patience.
template <class Done>
bool Watch(TfrmCompMgrMerge& manager, const std::string& work, Done done) {
  win::HWND embedded = 0;
  std::string company, loading;
  bool met = false;
  const auto look = [&] {
    if (manager.EmbeddedWindow() != embedded) {
      embedded = manager.EmbeddedWindow();
      Record("embedded " + std::to_string(embedded));
    }
    const ostrane::OtherCompany& other = manager.ReceivedCompany();
    const std::string received = other.nsrsbh + "|" + other.channel + "|" + other.name;
    if (received != company && received != "||") Record("company " + received);
    company = received;
    if (manager.lblLoading->Caption() != loading) Record("loading " + (loading = manager.lblLoading->Caption()));
    met = met || done();
  };
  merge_test::ChangeChecks checks(manager, work, look, kPatience);
  look();
  while (!met && !checks.Expired()) vcl::Application->HandleMessage();
  return met;
}

// stalledClock: the virtual clock to move past the installer's patience once it reports 5 % (a stalled
// installer), so that the time-out does not wait on a minute of idle polls; null for an installer that ends.
void Install(TfrmCompMgrMerge& manager, const std::string& work, rtl::VirtualClock* stalledClock) {
  Record(std::string("setup ") + (manager.pnlSetup->Visible() ? "shown " : "hidden ") + manager.edtPath->Text());
  manager.edtPath->SetText(work + "//JexPortal_DS");
  // The installing state pictured as the second progress arrives (kept to be looked at).
  vcl::Application->OnMessage = [&manager, stalledClock](win::MSG& msg, bool&) {
    if (msg.message != 2912) return;
    if (msg.wParam == 50) vcl::RenderToPng(manager, M7_BIN_DIR "/merged_manager_installing.png");
    if (msg.wParam == 5 && stalledClock != nullptr) stalledClock->Advance(ostrane::kLeastSetupPatienceMs);
  };
  manager.btnBeginSetupClick(manager.btnBeginSetup);
  vcl::Application->OnMessage = nullptr;
  Record("progress " + manager.lblProgressHint->Caption() + " " + std::to_string(manager.prProgress->Position()));
  for (const std::string& text : startup_test::LoginWorld::Instance().Shown(host::MessageKind::Error)) {
    Record("error " + text);
  }
}

}  // namespace

bool OnTaskbar() { return win::HasTaskbarTab(vcl::Application->Handle()); }

// The manager as the other edition runs it, until the host window goes or the login file appears.
int RunEmbedded(TfrmCompMgrMerge& manager, const std::string& work) {
  bool shown = false;
  const auto look = [&] {
    if (manager.Visible() && !shown) {
      shown = true;
      const bool bars = manager.pnl_Titile->Visible() || manager.pnlTabSelect->Visible();
      Record(std::string("shown task bar ") + (OnTaskbar() ? "1" : "0") + ", title and tabs " + (bars ? "1" : "0"));
    }
    if (std::filesystem::exists(work + "/login") && manager.ModalResult() != vcl::mrOk) {
      manager.BeforeActivate();
      manager.SetModalResult(vcl::mrOk);
    }
  };
  merge_test::ChangeChecks checks(manager, work, look, kPatience);
  const bool loggedIn = manager.RunOpened();
  Record(std::string("run ") + (loggedIn ? "1 " : "0 ") + (OnTaskbar() ? "1" : "0"));
  return loggedIn ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string scenario = argv[1], work = argv[2];
  rtl::VirtualClock clock;
  if (scenario == "timeout") rtl::SetClock(&clock);
  merge_test::MergedWorld(work + "/registry", work + "/JexPortal_DS/", std::getenv("M7_TEST_SETUP_PROGRAM"));

  std::filesystem::create_directories(ProgramGroups() + "单位Halvenor");
  std::ofstream(ProgramGroups() + "单位Halvenor/单位Halvenor.lnk") << "lnk";

  auto manager = ostrane::CreateMergedCompanyManager();
  auto* merged = dynamic_cast<TfrmCompMgrMerge*>(manager.get());
  if (merged == nullptr) return 3;
  merged->SetParams("compmgr_mode=0");
  if (scenario == "embedded") return RunEmbedded(*merged, work);
  merged->Show();
  Record("window " + std::to_string(merged->Handle()));
  if (scenario == "tabs") {
    Record("tabs " + merged->btnSoft1->Caption() + " " + merged->btnSoft2->Caption());
    return 0;
  }
  merged->btnSoftClick(merged->btnSoft2);
  if (scenario == "install" || scenario == "timeout") Install(*merged, work, scenario == "timeout" ? &clock : nullptr);
  if (scenario == "takeover") {
    Watch(*merged, work, [] { return false; });
    return 4;  // not taken over
  }
  const std::string trigger = work + "/close";
  const auto known = [&] { return !merged->ReceivedCompany().nsrsbh.empty(); };
  if (scenario == "close" && Watch(*merged, work, [&] { return known() || std::filesystem::exists(trigger); }) && known()) {
    // Back to the own tab and again to the other one, whose manager is still showing.
    Record(std::string("merged group ") + (std::filesystem::exists(ProgramGroups() + "Halvenor/Halvenor.lnk") ? "1" : "0"));
    merged->btnSoftClick(merged->btnSoft1);
    merged->btnSoftClick(merged->btnSoft2);
    Record("clicked again");
  }
  if (!Watch(*merged, work, [&] { return std::filesystem::exists(trigger); })) return 5;
  merged->Close();
  Record("closed");
  rtl::SetClock(nullptr);
  return 0;
}
