// The host program: starts the host from its application folder (its own folder unless --app-dir says
// otherwise) the way the outside host does: settings, its own services, the plug-ins, the view centre and
// the main frame. It reports what it loaded, then carries out what the command line asks: a scenario's
// company and answers, a view opened by menu code, a demo script, a picture of the main frame, the
// self-check, the sweep through every view of the menu. Exit code 0 when everything asked for succeeded,
// 1 when something failed, 2 for a bad command line.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "all_views.h"
#include "client_scenario.h"
#include "command_line.h"
#include "company_file.h"
#include "company_groups.h"
#include "current_company.h"
#include "common/intf/kjywr_info_intf.h"
#include "demo_script.h"
#include "consult_call.h"
#include "debug_output_log.h"
#include "export_calls.h"
#include "host/home_page_stand_in.h"
#include "host/scripted/scripted_home_host.h"
#include "host/main_frame.h"
#include "host/host_application.h"
#include "host/plugin_protocol.h"
#include "host/view_protocol.h"
#include "host_actions.h"
#include "host_guide.h"
#include "main_frame_data.h"
#include "person_box.h"
#include "plugin_service.h"
#include "portal_lifecycle.h"
#include "regional_library.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/version.h"
#include "scenario.h"
#include "transport_area.h"
#include "scenario_notices.h"
#include "wage_check_process.h"
#include "self_check.h"
#include "start_param.h"
#include "system_configuration.h"
#include "virtual_time.h"
#include "window_session.h"
#include "vcl/display/x11_display.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/events.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "win/shell.h"
#include "win/wininet.h"

namespace {

// Flushed at once: a plug-in may end the process (the portal does when the configuration is refused).
void Say(const std::string& text) { std::cout << "m7host: " << text << std::endl; }

void ReportStart(host::HostApplication& application) {
  Say("runtime " + rtl::Version() + " loaded from " + application.Runtime().AppDir());
  const host::HostConfig& config = application.Config();
  Say("company " + (config.djxh.empty() ? std::string("(none)") : config.djxh + " " + config.nsrmc) +
      ", area " + config.areaCode);
  for (const auto& status : application.Runtime().Plugins().Statuses()) {
    Say(status.loaded ? "loaded " + status.path : "not loaded " + status.file + ": " + status.error);
  }
  if (application.ViewCenterError().empty()) {
    Say(std::string("view centre ") + host::kViewCenterFile + " opened");
  } else {
    Say("no view centre: " + application.ViewCenterError());
  }
  std::string viewsFile;
  if (application.Runtime().Plugins().FindExport(host::kInternalViewCenterExport, &viewsFile) != nullptr) {
    Say("business views from " + viewsFile);
  } else {
    Say(std::string("no business views: no loaded plug-in exports ") + host::kInternalViewCenterExport);
  }
}

// "01-04-01-00" and "M7300-01-04-01-00" both name the menu function.
std::string FunctionCode(const std::string& code) {
  return code.rfind(host::kMenuFunctionPrefix, 0) == 0 ? code : host::kMenuFunctionPrefix + code;
}

// The portal's menu entry: "funccode=..." in a buffer of its length + 256 bytes, which the entry extends.
bool OpenThroughPortal(host::HostApplication& application, const std::string& code, bool& opened) {
  using MenuEntry = bool (*)(intptr_t handle, intptr_t mode, char** argv);
  auto entry = reinterpret_cast<MenuEntry>(application.Runtime().Plugins().FindExport("showMainframe"));
  if (entry == nullptr) return false;
  const std::string text = "funccode=" + FunctionCode(code);
  std::vector<char> buffer(text.size() + 256, '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  char* args[] = {buffer.data()};
  opened = entry(static_cast<intptr_t>(application.Runtime().AppHandle()), 1, args);
  vcl::Application->ProcessMessages();
  Say((opened ? "opened " : "cannot open ") + FunctionCode(code) + " through showMainframe, buffer " + buffer.data());
  return true;
}

// False with the reason when the view does not open.
bool OpenView(host::HostApplication& application, const std::string& code, const std::string& params,
              std::string& why) {
  if (bool opened = false; params.empty() && OpenThroughPortal(application, code, opened)) {
    if (!opened) why = "the portal's menu entry did not open it";
    return opened;
  }
  host::OpenResult result = application.MainFrame().OpenFunction(FunctionCode(code), params);
  vcl::Application->ProcessMessages();
  if (result.status == host::OpenStatus::Opened) {
    Say("opened " + FunctionCode(code));
    return true;
  }
  why = result.message;
  if (result.status == host::OpenStatus::NoViewCentre) why = "no view centre (" + application.ViewCenterError() + ")";
  if (result.status == host::OpenStatus::NoView &&
      application.Runtime().Plugins().FindExport(host::kInternalViewCenterExport) == nullptr) {
    why = "the business-views plug-in is not loaded";
  }
  Say("cannot open " + FunctionCode(code) + ": " + why);
  return false;
}

bool Open(host::HostApplication& application, const std::string& code, const std::string& params) {
  std::string why;
  return OpenView(application, code, params, why);
}

// A logged-out host shows no views: each open one is asked to close, the newest first; one still open once
// the messages have been handled (a module form frees itself after its close) stops the logout.
void CloseEveryView(host::TMainFrame& frame) {
  const std::vector<host::TViewHost*> open = frame.Views();
  for (auto view = open.rbegin(); view != open.rend(); ++view) frame.CloseView(**view);
  vcl::Application->ProcessMessages();
  if (const host::TViewHost* left = frame.FrontView()) {
    throw rtl::Exception("the view " + left->FuncCode() + " stays open");
  }
}

// Every view of the menu file in turn, pictured into the folder (all_views.h), as a company that logged
// in sees them: the area's gateway and the system configuration first.
bool SweepViews(host::HostApplication& application, m7host::HostActions& actions, const std::string& folder) {
  if (!m7host::SwitchTransportArea(application)) Say("the communication object keeps no area: views post nowhere");
  std::string why;
  const m7host::ConfigurationLoad loaded = m7host::LoadSystemConfiguration(application, why);
  if (loaded != m7host::ConfigurationLoad::Loaded) Say("no system configuration (" + why + "): views see none");
  const m7host::ViewSweepTable table =
      m7host::LoadViewSweepTable(application.Runtime().AppDir() + m7host::kViewSweepTableFile);
  const m7host::ViewSweepHooks hooks{
      [&application](const std::string& code, const std::string& params, std::string& reason) {
        return OpenView(application, code, params, reason);
      },
      [&application] { CloseEveryView(application.MainFrame()); }, Say};
  // Views without the gateway's switches are not the views a company sees: the sweep fails then.
  const bool swept = m7host::SweepAllViews(application, actions, table, folder, hooks);
  return swept && loaded != m7host::ConfigurationLoad::Refused;
}

void WriteSettings(host::HostApplication& application, const std::vector<m7host::Scenario::Setting>& settings) {
  if (settings.empty()) return;
  std::string appCode;
  std::string file;
  application.Services().platform->GetAppCode(appCode);
  application.Services().platform->GetSettingsFile(appCode, file);
  for (const auto& setting : settings) {
    application.Services().baseFuncs->WriteSetting(file, setting.section, setting.key, setting.value);
  }
  Say("scenario: " + std::to_string(settings.size()) + " settings written");
}

// Calls BootstrapProc with the text in a buffer of its length + 256 bytes and prints what it returns.
bool Bootstrap(host::HostApplication& application, const std::string& text, bool& companyStarted) {
  auto bootstrap = reinterpret_cast<host::BootstrapProc>(
      application.Runtime().Plugins().FindExport(host::kBootstrapProcExport));
  if (bootstrap == nullptr) {
    Say("cannot bootstrap: no loaded plug-in exports " + std::string(host::kBootstrapProcExport));
    return false;
  }
  std::vector<char> buffer(text.size() + 256, '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  char* args[] = {buffer.data()};
  bootstrap(static_cast<intptr_t>(application.Runtime().AppHandle()), 1, args);
  Say(std::string("bootstrap returned ") + buffer.data());
  companyStarted = std::string(buffer.data()).find("ExecuteRet=True") != std::string::npos;
  // The company start-up made current, as the host and the base services each know it.
  const host::HostCompany hostCompany = application.Services().platform->CurrentHostCompany();
  if (!hostCompany.nsrsbh.empty()) Say("host company " + hostCompany.nsrsbh + " " + hostCompany.nsrmc);
  rtl::ComPtr<common::IKjywrInfo> info = m7host::PluginService<common::IKjywrInfo>(application.Runtime().Library());
  if (info != nullptr && !info->GetKjywrbm().empty()) Say("IKjywrInfo company " + info->GetKjywrbm() + " " + info->GetKjywrmc());
  return true;
}

bool CallExports(host::HostApplication& application, const m7host::CommandLine& line) {
  bool ok = true;
  std::string why;
  if (!line.embedExport.empty()) {
    const bool embedded = m7host::EmbedExportedView(application, line.embedExport, why);
    Say(embedded ? "embedded " + line.embedExport : "cannot embed " + line.embedExport + ": " + why);
    ok = embedded;
  }
  if (!line.callExport.empty()) {
    const bool called = m7host::CallFormExport(application, line.callExport, why);
    Say(called ? "called " + line.callExport : "cannot call " + line.callExport + ": " + why);
    ok = called && ok;
  }
  if (!line.consultNavigation.empty()) {
    // The Q&A's address is a switch of the system configuration.
    if (line.openMenuCode.empty() &&
        m7host::LoadSystemConfiguration(application, why) != m7host::ConfigurationLoad::Loaded) {
      Say("no system configuration (" + why + "): the consultation sees none");
    }
    const bool called = m7host::CallConsultation(application, line.consultNavigation, why);
    Say(called ? "consultation " + line.consultNavigation : "cannot open the consultation: " + why);
    ok = called && ok;
  }
  return ok;
}

int Run(const m7host::CommandLine& line) {
  std::optional<m7host::Scenario> scenario;
  if (!line.scenario.empty()) scenario = m7host::LoadScenario(line.scenario);
  std::vector<m7host::ScriptStep> script;
  if (!line.script.empty()) script = m7host::LoadScript(line.script);

  // Before the plug-ins load: they may look for the regional library as they start.
  m7host::RegionalLibraryLink regionalLibrary(host::HostApplication::AbsoluteFolder(line.appDir));
  host::HostApplicationOptions options;
  options.appDir = line.appDir;
  options.adjustConfig = [&](host::HostConfig& config) {
    if (scenario) scenario->ApplyCompany(config);
    if (!line.areaCode.empty()) config.areaCode = line.areaCode;
  };
  // Windows on the X display from before the first form shows to the end of the run.
  std::optional<vcl::display::X11Display> display;
  if (line.window) display.emplace();
  // Declared before the application: the threads that end as it is torn down still trace to its log.
  std::optional<m7host::DebugOutputLog> debugOutput;
  host::HostApplication application(options);
  debugOutput.emplace(application.Runtime().Library().Log());
  m7host::MainFrameData mainFrameData;
  ReportStart(application);
  // Without a screen nothing is opened: what the plug-ins open is reported, with the time (PDFs are opened
  // some seconds apart).
  win::SetShellOpener([](const win::ShellRequest& request) {
    Say("shell " + request.verb + " " + request.target + " at " + rtl::FormatDateTime("hh:nn:ss.zzz", rtl::Now()));
    return true;
  });
  if (!line.wrappedStartParam.empty()) Say("start parameter " + line.wrappedStartParam);
  if (!line.internetRoots.empty()) win::SetInternetTrustedRoots(line.internetRoots);
  // The stand-in takes the views' to-do and reminder texts unless the home page opens and publishes its own
  // window.
  host::HomePageStandIn homePage(*application.Services().sysParams, [](const host::HomePageItem& item) {
    if (item.message == host::kRecomputeMessage) return Say("home page recomputes its functions");
    Say((item.message == host::kTodoItemMessage ? "home page to-do " : "home page reminder ") + item.text);
  });
  // The registration switch asks the host to close the open views before the home page reloads.
  if (host::ScriptedHomeHost* home = host::HomeHostOf(*application.Services().components.journal)) {
    home->platform->OnHostCommand([&application](const std::string& command) {
      if (command != "CONST_WM_USER_CloseALLForm") return;
      application.MainFrame().CloseViewsBut("M7300-01-01-01-00");
      Say("closed the open views but the home page");
    });
  }
  bool scenarioCompany = false;
  // The portal starts the sub-application only for a scenario that asks for it: the start ends the
  // process when the gateway gives no system configuration.
  bool startSubApplication = false;
  if (scenario) {
    // A script's own answers come first; the scenario's answer the questions the script leaves. The view
    // sweep answers its questions itself.
    if (line.allViewsFolder.empty()) {
      for (int32_t answer : scenario->answers) application.Services().ui->QueueStandingAnswer(answer);
    }
    application.Services().employees->LoadScenario(rtl::ParseJson(scenario->text));
    application.Services().components.LoadScenario(rtl::ParseJson(scenario->text));
    const size_t queued = line.allViewsFolder.empty() ? scenario->answers.size() : 0;
    Say("scenario " + line.scenario + ": " + std::to_string(queued) + " answers queued");
    WriteSettings(application, scenario->settings);
    const nlohmann::json scenarioJson = rtl::ParseJson(scenario->text);
    // The client database's connection attaches the current company's file: that file first.
    m7host::EnsureCompanyDatabase(application, scenarioJson);
    m7host::SeedClientDatabase(application, scenarioJson);
    m7host::SeedCompanyGroups(application, scenarioJson);
    const bool companyLoaded = m7host::LoadCurrentCompany(application, scenarioJson);
    scenarioCompany = companyLoaded && scenarioJson.contains("currentCompany");
    std::string why;
    if (companyLoaded && !m7host::StoreScenarioNotices(application, scenarioJson, why)) {
      Say("scenario: the notices are not stored (" + why + ")");
    }
    startSubApplication = scenarioJson.value("startSubApplication", false);
    if (!companyLoaded) {
      Say("scenario: no base services, the current company is not set");
    }
  }

  bool ok = true;
  m7host::HostActions actions(application);
  actions.SetWageCheckProcess([&application](const std::string& file) { m7host::RunWageCheckProcess(application, file); });
  // A person answers the modal forms in the window; a script's steps act on them otherwise.
  if (!line.window || !script.empty()) {
    actions.TakeSteps(script);
    actions.LeaveFormsToPerson(line.window);
  } else {
    vcl::SetModalHook(nullptr);
  }
  // A person at the screen sees the host's message boxes and answers what nothing queued answers.
  if (line.window) application.Services().ui->SetPerson(m7host::AskPerson);
  // The portal starts the sub-application once the host has its company: the scenario's at once, else
  // the one start-up makes current.
  m7host::PortalLifecycle portal(application, Say);
  // A script that walks through several views opens them itself and logs the company out at its end (the
  // company login before has loaded the system configuration they see).
  actions.SetRunHooks({[&application](const std::string& code, const std::string& params) {
                         return Open(application, code, params);
                       },
                       [&application, &portal] {
                         try {
                           CloseEveryView(application.MainFrame());
                         } catch (const rtl::Exception& left) {
                           throw rtl::Exception(std::string("logout: ") + left.what());
                         }
                         portal.Finish();
                         application.MainFrame().ForgetCompany();
                       },
                       Say});
  if (startSubApplication && scenarioCompany && !line.bootstrap) {
    portal.Start();
    portal.CompanyCurrent();
  }
  // Views and start-up's identity pages post to the area's gateway.
  if ((!line.openMenuCode.empty() || line.bootstrap) && !m7host::SwitchTransportArea(application)) {
    Say("the communication object keeps no area: views post nowhere");
  }
  if (!line.openMenuCode.empty()) {
    std::string why;
    // A view without the gateway's switches is not what the user asked for: the run fails when the
    // service asked and got none.
    const m7host::ConfigurationLoad loaded = m7host::LoadSystemConfiguration(application, why);
    if (loaded != m7host::ConfigurationLoad::Loaded) Say("no system configuration (" + why + "): views see none");
    ok = loaded != m7host::ConfigurationLoad::Refused && ok;
    ok = Open(application, line.openMenuCode, line.openParams) && ok;
    mainFrameData.Follow(application.MainFrame());
  }
  if (line.bootstrap) {
    // Start-up's pages ask the gateway too (the company to add, the identity checks).
    if (line.openMenuCode.empty() && !m7host::SwitchTransportArea(application)) {
      Say("the communication object keeps no area: start-up posts nowhere");
    }
    bool companyStarted = false;
    ok = Bootstrap(application, *line.bootstrap, companyStarted) && ok;
    if (companyStarted && startSubApplication) {
      portal.Start();
      portal.CompanyCurrent();
    }
  }
  // Views of the plug-ins' exports, for the company start-up made current.
  if (!line.embedExport.empty() || !line.callExport.empty() || !line.consultNavigation.empty()) {
    if (line.openMenuCode.empty() && !line.bootstrap && !m7host::SwitchTransportArea(application)) {
      Say("the communication object keeps no area: the forms post nowhere");
    }
    ok = CallExports(application, line) && ok;
  }
  actions.RunRemainingSteps();
  if (!line.allViewsFolder.empty()) ok = SweepViews(application, actions, line.allViewsFolder) && ok;
  if (display) {
    // The person answers the modal forms from now on, also those the script's steps left open.
    vcl::SetModalHook(nullptr);
    // Nobody reads the calls the person's work makes: kept, they would grow with every page shown.
    application.Services().components.journal->KeepCalls(false);
    m7host::WorkInWindow(
        application,
        [&application](const std::string& funcCode) {
          std::string why;
          OpenView(application, funcCode, "", why);
        },
        Say);
    // The application was told to end; the run ends as usual, so that what it writes on its way out is whole.
    if (display->ConnectionLost()) {
      Say("the X display closed the connection: the session ended");
      ok = false;
    }
  }
  portal.Finish();
  if (!script.empty()) Say("script " + line.script + ": " + std::to_string(script.size()) + " actions done");
  if (!line.renderPng.empty()) {
    if (vcl::TCustomForm* consultation = m7host::ShownConsultationWindow()) {
      vcl::Application->ProcessMessages();
      vcl::RenderToPng(*consultation, line.renderPng);
    } else {
      actions.Render(line.renderPng);
    }
    Say("rendered " + line.renderPng);
  }
  // The message boxes the plug-ins showed, as a person saw them.
  for (const host::MessageRecord& shown : application.Services().ui->Journal()) Say("shown: " + shown.text);
  for (const std::string& guide : m7host::ShownGuides()) Say("guide shown: " + guide);
  // What the plug-ins asked of the outside components.
  for (const host::RecordedCall& call : application.Services().components.journal->Calls()) Say("called: " + call.Text());
  for (const vcl::driver::FileDialogAsked& asked : actions.FileDialogsAsked()) {
    Say("file dialog " + asked.className + " \"" + asked.title + "\" filter \"" + asked.filter + "\": " +
        (asked.answer ? "chose " + *asked.answer : "cancelled"));
  }
  for (const auto& [function, params] : application.Services().platform->Requests().openedFunctions) {
    Say("open function " + function + (params.empty() ? "" : " " + params));
  }
  // A view that refused to close (caNone) is still open. One placed by the portal's entry has no code.
  for (const host::ViewCloseRecord& closed : application.MainFrame().ClosedViews()) {
    if (closed.action == vcl::caNone) continue;
    Say("closed view " + (closed.funcCode.empty() ? std::string("without a function code") : closed.funcCode));
  }
  for (const host::FrameCommand& command : application.MainFrame().Commands()) {
    Say("copy-data " + std::to_string(command.Id()) + " " + command.Text());
  }
  if (line.selfCheck) {
    auto failures = m7host::RunSelfCheck(application, Say);
    for (const auto& failure : failures) Say("self-check failed: " + failure);
    if (failures.empty()) Say("self-check passed");
    ok = failures.empty() && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto restart = m7host::ArgumentsWithWrappedStartParam(std::vector<std::string>(argv + 1, argv + argc));
  if (!restart.empty()) {
    m7host::RestartWith(restart);
    std::cerr << "m7host: cannot start again with the start parameter\n";
    return 1;
  }
  std::string error;
  auto line = m7host::ParseCommandLine(argc, argv, error);
  if (!line) {
    std::cerr << "m7host: " << error << "\n" << m7host::kUsage;
    return 2;
  }
  if (line->virtualClock && line->window) {
    std::cerr << "m7host: --window runs on the real clock, not with --virtual-clock\n";
    return 2;
  }
  if (line->virtualClock) m7host::RunOnVirtualClock();
  try {
    return Run(*line);
  } catch (const std::exception& failure) {
    std::cerr << "m7host: " << failure.what() << "\n";
    return 1;
  }
}
