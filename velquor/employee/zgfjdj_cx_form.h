#pragma once
// TFrmZgfjdjCx ("撤销"): stages the revocation of a registered employee at the ticked tax offices with
// the revocation reason, or edits or shows a staged revocation; the reduction dialog without the stop
// month.

#include "velquor/employee/zgjfdj_jy_dialog.h"

namespace velquor {

class TFrmZgfjdjCx : public TFrmZgjfdjJy {
public:
  explicit TFrmZgfjdjCx(vcl::TComponent* owner) : TFrmZgjfdjJy(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  int32_t Kind() const override { return 6; }
  std::string AddTitle() const override { return "撤销"; }
  std::string ReasonKey() const override { return "cxyyDm"; }
  std::string ContinueQuestion() const override { return "保存成功！是否继续撤销？"; }
  std::string ExistingWarning(const std::string& office, const std::string& kind) const override;
  void (*ReasonTable() const)(common::DictTable&) override { return common::GetDictCxyy; }
  bool CombosFilter() const override { return false; }
  controls::TjwQuillonDateEdit* StopMonth() const override { return nullptr; }
  RecordFields ReasonFields() const override;
  bool ReasonFieldsUnchanged() const override;
};

// Modes 0, 1 and 2 of the revocation dialog; the registration list view calls them ExecZgfjdjCxAdd,
// ExecZgfjdjCxEdit and ExecZgfjdjCxView. True when a save succeeded.
bool ShowZgjfdjCxAdd();
bool ShowZgjfdjCxEdit(const nlohmann::json& record);
void ShowZgjfdjCxView(const nlohmann::json& record);

}  // namespace velquor
