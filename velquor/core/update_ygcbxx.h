#pragma once
// TFrmUpdateYgcbxx: an invisible dialog that refreshes the company's employee registration and wage
// data from the gateway through the employee service before the employee views use them. Its timer
// starts the tasks ("0228", "0276" unless "COMPATIBLE_SBFGL_042" is "Y", "0230"), polls them up to 60
// rounds 2000 ms apart, asks whether to go on waiting when they run out, and has the service save the
// results. It always closes with OK; Result() says whether there is data to work with, Saved() whether
// the refresh went through to the end.

#include <string>

#include "forms/FrmUpdateYgcbxx_members.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/kernel/timer.h"

namespace velquor {

class TFrmUpdateYgcbxx : public vcl::TForm, public vcl::TLayoutBindings, public forms::FrmUpdateYgcbxxMembers {
public:
  explicit TFrmUpdateYgcbxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // What the next show refreshes; nothing unless forced.
  void SetKinds(bool registrations, bool wages, bool forced);
  // The wait hint shown while the refresh runs.
  void SetWaitText(const std::string& text) { FWaitText = text; }
  bool Result() const { return FResult; }
  bool Saved() const { return FSaved; }

  void FormShow(vcl::TObject* sender);
  void tmr1Timer(vcl::TObject* sender);

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;

private:
  void Refresh();

  bool FResult = false;
  bool FSaved = false;
  std::string FWaitText = "正在更新数据，请稍候";
  bool FRegistrations = false;
  bool FWages = false;
  bool FForced = false;
};

// Nothing and false when neither kind is asked for; otherwise refreshes them, forced when the caller
// says so or the switch "ZGCBDJXX_FORCE_UPDATE" (default "Y") is "Y".
bool ShowUpdateYgcbxxIfNeeded(bool registrations, bool wages, bool forced);
// What the registration views refresh: the employees' insurance registrations or their contribution
// registrations. Both come with the registration tasks; the contribution kind also stamps
// "ygcbxx_qzn_gxsj", which the registration list reads to know that the first download happened.
enum class YgcbxxKind { Insurance = 1, Contribution = 2 };

// Refreshes the registration data with the caption as wait hint; forced as ShowUpdateYgcbxxIfNeeded
// decides it. True when the refresh was saved; unforced, nothing is fetched and the answer is whether
// the registration data are already local.
bool ShowUpdateYgcbxx(YgcbxxKind kind, bool forced, const std::string& caption);

}  // namespace velquor
