#pragma once
// TFrmZgjfdjJy ("减员"): stages the reduction of a registered employee at the ticked tax offices with the
// stop month and reason, or edits (mode 1) or shows (mode 2) a staged reduction. The revocation dialog
// (zgfjdj_cx_form.h) is its twin and changes only what the hooks below name.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "dialogs/customed_dlg.h"
#include "forms/FrmZgjfdjJy_members.h"
#include "velquor/employee/run_staged_dialog.h"

namespace controls {
class TjwQuillonDateEdit;
}  // namespace controls
namespace vcl {
class TCheckBox;
}  // namespace vcl

namespace velquor {

inline constexpr char kRequiredFields[] = "带*号的数据为必填项，请填写完整后提交。";
inline constexpr char kSaveFailedPrefix[] = "保存失败：";

enum class StagedMode { Add = 0, Edit = 1, View = 2 };

class TFrmZgjfdjJy : public dialogs::Tfrm_CustomedDlg, public forms::FrmZgjfdjJyMembers {
public:
  explicit TFrmZgjfdjJy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing; the staged record in modes 1 and 2.
  void SetMode(StagedMode mode, nlohmann::json record = nlohmann::json::object());
  bool Saved() const { return saved_; }
  const std::vector<vcl::TCheckBox*>& OfficeBoxes() const { return officeBoxes_; }
  const std::vector<nlohmann::json>& Employees() const { return employees_; }
  // The employee of the list at that position, as a choice in the name box (fromName) or number box.
  void ChooseEmployee(size_t index, bool fromName);
  // The reason of the table at that position, as a choice in the reason box.
  void ChooseReason(size_t index);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void cbbZjlxChange(vcl::TObject* sender);
  void cbbGjChange(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

  // What the revocation dialog changes.
  virtual int32_t Kind() const { return 3; }
  virtual std::string AddTitle() const { return "减员"; }
  virtual std::string ReasonKey() const { return "tzyyDm"; }
  virtual std::string ContinueQuestion() const { return "保存成功！是否继续减员？"; }
  virtual std::string ExistingWarning(const std::string& office, const std::string& kind) const;
  virtual void (*ReasonTable() const)(common::DictTable&);
  // Whether a change of a combo filters the employee choices.
  virtual bool CombosFilter() const { return true; }
  // The stop month, which the revocation dialog hides; null there.
  virtual controls::TjwQuillonDateEdit* StopMonth() const { return dtZzrq; }
  // The record's own fields after the kinds, in the record's key order: the stop month and the reason.
  using RecordFields = std::vector<std::pair<std::string, std::string>>;
  virtual RecordFields ReasonFields() const;
  virtual bool ReasonFieldsUnchanged() const;

  struct Reason {
    std::string code, name;
  };
  std::vector<Reason> reasons_;
  std::unique_ptr<Reason> chosenReason_;
  nlohmann::json record_ = nlohmann::json::object();

private:
  void FillCombos();
  void FillReasons();
  void ApplyMode();
  void LoadEmployeeChoices(const std::string& zjlxDm, const std::string& sjgghdqDm);
  void ClearOfficeBoxes();
  void AddOfficeBox(const std::string& swjgDm, bool checked, bool enabled);
  void LoadRecord();
  void SaveNew();
  void SaveEdit();
  bool OfficeFree(const std::string& swjgDm, const std::string& caption);
  nlohmann::ordered_json BuildRecord(const std::string& swjgDm) const;
  void ResetForNext();
  void StopMonthPicked(double date, bool& canSelect);
  void StopMonthCalendarClosed();

  StagedMode mode_ = StagedMode::Add;
  bool saved_ = false;
  std::vector<nlohmann::json> employees_;
  int chosenEmployee_ = -1;
  std::vector<std::string> officeCodes_;
  std::vector<vcl::TCheckBox*> officeBoxes_;
};

// Modes 0, 1 and 2 of the reduction dialog; the registration list view calls them ExecZgjfdjJyAdd,
// ExecZgjfdjJyEdit and ExecZgjfdjJyView. True when a save succeeded.
bool ShowZgjfdjJyAdd();
bool ShowZgjfdjJyEdit(const nlohmann::json& record);
void ShowZgjfdjJyView(const nlohmann::json& record);

}  // namespace velquor
