#pragma once
// The host program's command line.
//   m7host [--app-dir DIR] [--scenario FILE] [--open MENUCODE [--open-params TEXT]] [--render PNG]
//          [--script FILE] [--self-check] [--bootstrap [TEXT]] [--embed EXPORT] [--call EXPORT]
//          [--consult NAVID] [--internet-roots PEM]
// --bootstrap calls the base-views plug-in's BootstrapProc with TEXT ("" when left out) and prints the text
// it returns. --embed calls a plug-in's view export of nine arguments with a new window of the main frame
// as the parent control the view fills; --call calls a plug-in's export of three arguments (both after
// start-up, when it runs, so that its company is current). The script's steps act on the modal forms that start-up, the opened view or a step shows
// (demo_script.h). --start-param TEXT hands the plug-ins TEXT as the host's start parameter
// (start_param.h); the program restarts itself with --wrapped-start-param CODE WRAPPED in front, which
// only carries it. --consult opens the online consultation or the intelligent Q&A (consult_call.h); with
// --render the picture is of its window. --internet-roots names the authorities the machine trusts for
// the WinINet downloads (the demo's simulator's).
// --open-params TEXT hands the opened view a key=value parameter string ("yblsh=...").
// --area CODE runs the company in that area in place of the scenario's (one scenario serves the areas
// whose views differ).
// --window shows the forms in windows on the X display ($DISPLAY) and, once the rest has run, keeps the
// main frame open for a person to work in until it is closed (not with --virtual-clock: a person's
// session runs on the real clock).
// --all-views FOLDER opens every view of the menu file in turn once the rest has run, pictures each into
// FOLDER and closes it, one line a view (all_views.h).
// --virtual-clock runs the program on a virtual clock (virtual_time.h): a script's waits and the views'
// count-downs take no real time.

#include <optional>
#include <string>

namespace m7host {

struct CommandLine {
  std::string appDir;  // "" means the program's folder
  std::string scenario;
  std::string openMenuCode;
  std::string openParams;  // the key=value parameter string the opened view reads
  std::string areaCode;    // over the scenario's company area when given
  std::string renderPng;
  std::string script;
  std::string embedExport;
  std::string callExport;
  std::string consultNavigation;
  std::string internetRoots;
  std::string allViewsFolder;  // the view sweep's pictures; empty: no sweep
  bool selfCheck = false;
  bool virtualClock = false;
  bool window = false;
  std::optional<std::string> bootstrap;  // the caller's parameter text
  std::string wrappedStartParam;          // as the plug-ins read it
};

// nullopt with the reason in error for an unknown option or one without its value.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);

inline constexpr char kUsage[] =
    "usage: m7host [--app-dir DIR] [--scenario FILE] [--open MENUCODE [--open-params TEXT]] [--render PNG] "
    "[--script FILE] [--self-check] [--bootstrap [TEXT]] [--start-param TEXT] [--embed EXPORT] [--call EXPORT] "
    "[--consult NAVID] [--internet-roots PEM] [--area CODE] [--virtual-clock] [--all-views FOLDER] [--window]\n";

}  // namespace m7host
