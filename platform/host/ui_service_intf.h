#pragma once
// The host's UI service: message boxes, the progress window, the busy indicator and the wait form. Conventions of the host's interfaces:
// operations in the order of their positions (unused positions have no placeholder), texts UTF-8,
// out interfaces rtl::ComPtr<T>&, out texts std::string&.

#include <cstdint>
#include <string>

#include "host/busy_indicator_intf.h"
#include "host/progress_view_intf.h"
#include "host/wait_form_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// Answers of the questions.
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerNo = 2;
constexpr int32_t kAnswerCancel = 3;

struct IUIService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{48E1C55B-0026-4FB0-9DCB-174156FD2DF5}");

  virtual void ShowInfo(const std::string& text, int32_t detail) = 0;     // 1
  virtual void ShowError(const std::string& text, int32_t detail) = 0;    // 2
  virtual void ShowWarning(const std::string& text, int32_t detail) = 0;  // 3
  virtual bool AskYesNo(const std::string& text, int32_t detail) = 0;     // 4 true for yes
  // kAnswerYes, kAnswerNo or kAnswerCancel.
  virtual int32_t AskYesNoCancel(const std::string& text, int32_t detail) = 0;  // 5
  // The folder dialog (between positions 5 and 16): true with the chosen folder, false when cancelled.
  virtual bool ChooseFolder(std::string& folder, const std::string& title, const std::string& initialFolder) = 0;
  virtual void GetProgress(rtl::ComPtr<IProgressView>& progress) = 0;           // 16
  virtual void GetBusyIndicator(rtl::ComPtr<IBusyIndicator>& indicator) = 0;
  // A box with one button of the given caption and a title.
  virtual void ShowMessageWithButton(const std::string& text, const std::string& buttonCaption,
                                     const std::string& title) = 0;
  // Buttons captioned by the ";"-separated captions; the 1-based number of the one pressed.
  virtual int32_t AskButtons(const std::string& title, const std::string& text, const std::string& captions) = 0;
  virtual void GetWaitForm(rtl::ComPtr<IWaitForm>& form) = 0;
};

}  // namespace host
