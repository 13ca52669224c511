/*
 * Adapts the staged reduction dialog to revocations: the base class runs the dialog, and the
 * overrides here supply the warning text and the reason field. The three functions at the end
 * start it through RunStagedDialog and differ in mode and in the record they pass.
 */
#include "velquor/employee/zgfjdj_cx_form.h"

#include "rtl/ascii_name.h"
#include "velquor/core/record_text.h"

namespace velquor {

const vcl::TComponentClass& TFrmZgfjdjCx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZgfjdjCx>("TFrmZgfjdjCx", &TFrmZgjfdjJy::StaticClass());
  return cls;
}

std::string TFrmZgfjdjCx::ExistingWarning(const std::string& office, const std::string& kind) const {
  return "职工在税务机关" + office + "下已经存在" + kind + "记录，请勿重复添加，\r\n如需撤销，请先删除" + kind + "记录。";
}

TFrmZgjfdjJy::RecordFields TFrmZgfjdjCx::ReasonFields() const {
  // With no reason chosen the field is still present, as an empty text.
  return {{"cxyyDm", chosenReason_ != nullptr ? chosenReason_->code : std::string()}};
}

bool TFrmZgfjdjCx::ReasonFieldsUnchanged() const {
  // No chosen reason counts as changed, even when the record has none either.
  return chosenReason_ != nullptr && rtl::SameAsciiName(chosenReason_->code, RecordText(record_, "cxyyDm"));
}

bool ShowZgjfdjCxAdd() { return RunStagedDialog<TFrmZgfjdjCx>(StagedMode::Add, nlohmann::json::object()); }
bool ShowZgjfdjCxEdit(const nlohmann::json& record) { return RunStagedDialog<TFrmZgfjdjCx>(StagedMode::Edit, record); }
void ShowZgjfdjCxView(const nlohmann::json& record) { RunStagedDialog<TFrmZgfjdjCx>(StagedMode::View, record); }

}  // namespace velquor
