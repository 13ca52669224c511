#pragma once
// The stand-in of the retirees' wage service ("IhntxzggzIntf"), seeded from the member "retirees" of
// the scenario's "wageServices":
//   {"persons": [{"name": "...", "idType": "201", "idNumber": "...",
//                 "lines": [{"agency": "...", "unitNumber": "...", "personNumber": "...", "typeCode": "110"}]}],
//    "declared": [{"yblsh": "...", "rows": [{"name": ..., "agency": ..., ..., "typeCode": ..., "wage": 3000}]}]}
// and scripted by the member "IhntxzggzIntf" of "wageServices" (scripted_operations.h: a failing step
// fails the call with its error, a succeeding one lets the stand-in do its work). Staged lines are kept
// by row id; a line staged again replaces the earlier one. The submission check refuses lines without a
// wage; a submission files a record of declaration type 4 in the family's store with the effective
// year's months as its periods, keeps the declared lines under its serial number and unstages them.
// Every call is recorded with counts, row ids and codes, never names, numbers or wages.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/hntxzggz_intf.h"
#include "host/scripted/retiree_wage_items.h"
#include "host/scripted/scripted_operations.h"
#include "host/scripted/wage_store.h"
#include "rtl/interfaced_object.h"

namespace host {

inline constexpr int32_t kRetireeDeclareType = 4;
inline constexpr char kRetireeWageTemplate[] = "通用导出模板.xlsx";

struct RetireeDeclaration {
  std::string yblsh;
  std::vector<RetireeLine> rows;
};

class ScriptedRetireeWages : public rtl::InterfacedObject<IhntxzggzIntf> {
public:
  ScriptedRetireeWages(std::shared_ptr<CallJournal> journal, std::shared_ptr<WageStore> store)
      : script_("IhntxzggzIntf", std::move(journal)), store_(std::move(store)) {}
  ScriptedOperations& Script() { return script_; }
  // Reads "retirees" and "IhntxzggzIntf" of the wage services' member; a wrong type raises
  // rtl::Exception naming it.
  void Load(const nlohmann::json& wageServices, const std::string& memberPath);
  // The folder of the export templates (ends with "/").
  void SetTemplateFolder(std::string folder) { templateFolder_ = std::move(folder); }
  const std::vector<RetireeLine>& Staged() const { return staged_; }
  const std::vector<RetireeLine>& Retirees() const { return retirees_; }
  const std::string& EffectiveYear() const { return year_; }

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  void GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) override;
  bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) override;
  void NewQueryCondition(rtl::ComPtr<Ihntxzggz_qc>& condition) override;
  void NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) override;
  void NewItems(rtl::ComPtr<Ihntxzggz_items>& items) override;
  void NewPersonItems(rtl::ComPtr<Ihntxzggz_ry3list>& persons) override;
  void GetTemplatePath(std::string& file) override;
  bool QueryStagedRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition, IProgressView* progress) override;
  int32_t CountStagedRows(Ihntxzggz_qc* condition) override;
  void ClearStagedRows(IProgressView* progress) override;
  bool ParseWageAmount(const std::string& text, double& amount) override;
  bool SaveRows(Ihntxzggz_items* rows, IProgressView* progress) override;
  bool UpdateStagedRow(Ihntxzggz_item* row) override;
  bool SaveBatchModifiedRows(Ihntxzggz_items* rows, IProgressView* progress) override;
  bool DeleteStagedRows(Ihntxzggz_items* rows, IProgressView* progress) override;
  void PreparePerson(Ihntxzggz_qc* condition) override;
  void QueryPersons(rtl::ComPtr<Ihntxzggz_ry3items>& result, Ihntxzggz_qc* condition, IProgressView* progress) override;
  bool AddAllRetirees(IProgressView* progress) override;
  bool CheckBeforeSubmit(Ihntxzggz_items* rows, IProgressView* progress) override;
  bool CheckSubmitRules(Ihntxzggz_items* rows, rtl::ComPtr<Ihntxzggz_items>& errorRows,
                        IProgressView* progress) override;
  bool SubmitDeclaration(Ihntxzggz_items* rows, IProgressView* progress) override;
  bool FillImportTemplate(const std::string& file, IProgressView* progress) override;
  bool ExportRetirees(const std::string& file, IProgressView* progress) override;
  bool ExportRows(const std::string& file, Ihntxzggz_items* rows, IProgressView* progress) override;
  bool ImportWageFile(const std::string& file, std::string& errorFile, int32_t& succeeded, int32_t& failed,
                      IProgressView* progress) override;
  bool QueryDeclaredRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition, IProgressView* progress) override;
  int32_t CountDeclaredRows(Ihntxzggz_qc* condition) override;

private:
  bool Asked(const char* operation, nlohmann::json arguments);
  bool Fail(std::string reason);
  void Stage(RetireeLine line);
  // Applies the lines' wages to the staged lines of their row ids; false when one is not staged.
  bool UpdateWages(const std::vector<RetireeLine>& lines);
  std::vector<RetireeLine> Declared(const std::string& yblsh) const;
  std::string ImportRefusal(const RetireeLine& line, const std::string& wageText, double& wage) const;

  ScriptedOperations script_;
  std::shared_ptr<WageStore> store_;
  std::vector<RetireeLine> retirees_;
  std::vector<RetireeLine> staged_;
  std::vector<RetireeDeclaration> declared_;
  std::string year_;
  std::string templateFolder_;
  int64_t lastRowId_ = 0;
  std::string lastError_;
};

}  // namespace host
