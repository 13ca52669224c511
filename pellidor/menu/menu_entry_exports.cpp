// The host's menu entries: 48 exports that all hand the parameter text to the view manager (the text, not
// the export's name, chooses the view), and ShowFrmView. The buffer contract is in menu_exports.h.

#include <cstdint>
#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "pellidor/menu/menu_exports.h"
#include "pellidor/menu/param_buffer.h"
#include "pellidor/menu/view_manager.h"

namespace pellidor {

namespace {

bool LoadMenuEntry(intptr_t handle, intptr_t mode, char** argv) {
  TParamBuffer params(argv);
  if (!params.Present()) return false;
  return TViewManager::Instance().LoadViewer(handle, static_cast<int32_t>(mode), params);
}

}  // namespace

}  // namespace pellidor

#define PELLIDOR_MENU_ENTRY(name)                                                  \
  extern "C" M7_EXPORT bool name(intptr_t handle, intptr_t mode, char** argv) {      \
    return pellidor::LoadMenuEntry(handle, mode, argv);                              \
  }

PELLIDOR_MENU_ENTRY(showMainframe)
PELLIDOR_MENU_ENTRY(showYgcbxx)
PELLIDOR_MENU_ENTRY(showJfgz_Rc_Ary)
PELLIDOR_MENU_ENTRY(showJfgz_Rc_Axz)
PELLIDOR_MENU_ENTRY(showJfgz_Nd_Ary)
PELLIDOR_MENU_ENTRY(showJfgz_Nd_Axz)
PELLIDOR_MENU_ENTRY(showJfgzsbjl)
PELLIDOR_MENU_ENTRY(showJfgzsbjlmx)
PELLIDOR_MENU_ENTRY(ShowOnlinePayment)
PELLIDOR_MENU_ENTRY(ShowBankPayment)
PELLIDOR_MENU_ENTRY(ShowHdsbbbtx)
PELLIDOR_MENU_ENTRY(ShowHdsbsbjl)
PELLIDOR_MENU_ENTRY(ShowHdsbryxx)
PELLIDOR_MENU_ENTRY(showDwcbxxcx)
PELLIDOR_MENU_ENTRY(showzgcbdjxxcx)
PELLIDOR_MENU_ENTRY(showYgjfjscx)
PELLIDOR_MENU_ENTRY(showSbmxcx)
PELLIDOR_MENU_ENTRY(showJkjlcx)
PELLIDOR_MENU_ENTRY(ShowJssbBbtx)
PELLIDOR_MENU_ENTRY(ShowJssbSbjl)
PELLIDOR_MENU_ENTRY(ShowRcsbSbzf)
PELLIDOR_MENU_ENTRY(ShowJssbSbzf)
PELLIDOR_MENU_ENTRY(ShowZgjfzm)
PELLIDOR_MENU_ENTRY(ShowDzjkpzDy)
PELLIDOR_MENU_ENTRY(ShowDzjkpzDyjl)
PELLIDOR_MENU_ENTRY(ShowSbJfModeMgr)
PELLIDOR_MENU_ENTRY(ShowSbfYjxxCx)
PELLIDOR_MENU_ENTRY(ShowSbfDzxxCx)
PELLIDOR_MENU_ENTRY(ShowSxZynjjktzd)
PELLIDOR_MENU_ENTRY(ShowCfcbdjqr)
PELLIDOR_MENU_ENTRY(ShowWszmDy)
PELLIDOR_MENU_ENTRY(ShowWszmCd)
PELLIDOR_MENU_ENTRY(ShowDwJfzmDy)
PELLIDOR_MENU_ENTRY(ShowZgjfdjxxjsqkCx)
PELLIDOR_MENU_ENTRY(ShowYgjfgzcxView)
PELLIDOR_MENU_ENTRY(ShowDwSfxygl)
PELLIDOR_MENU_ENTRY(ShowViewEnter)
PELLIDOR_MENU_ENTRY(showDwckzhgl)
PELLIDOR_MENU_ENTRY(showDwtfsqgl)
PELLIDOR_MENU_ENTRY(ShowZgjfdj)
PELLIDOR_MENU_ENTRY(ShowZgjfdjjl)
PELLIDOR_MENU_ENTRY(showDzjksdy32)
PELLIDOR_MENU_ENTRY(ShowCjdwSbfSbForm)
PELLIDOR_MENU_ENTRY(ShowCjdwSbfSbJlForm)
PELLIDOR_MENU_ENTRY(showCjdwcbdjxxCx)
PELLIDOR_MENU_ENTRY(ShowZjxxlrForm)
PELLIDOR_MENU_ENTRY(showZjxxzfForm)
PELLIDOR_MENU_ENTRY(showHdsb0203)

#undef PELLIDOR_MENU_ENTRY

// The menu's general entry: opens the function the parameter text names, else the default function.
extern "C" M7_EXPORT bool ShowFrmView(intptr_t handle, intptr_t mode, char** argv) {
  common::LogEnter("ShowFrmView");
  bool result = false;
  try {
    pellidor::TParamBuffer params(argv);
    // The first "funccode" of the text wins: an earlier one keeps its function.
    if (params.Append(";funccode=M7300-01-01-01-00;")) {
      pellidor::TViewManager::Instance().LoadViewer(handle, static_cast<int32_t>(mode), params);
      result = true;
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowFrmView]") + e.what());
  }
  common::LogLeave("ShowFrmView");
  return result;
}
