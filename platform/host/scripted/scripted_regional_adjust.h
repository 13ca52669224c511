#pragma once
// A stand-in for the regional wage adjustment service (jfgztz_nd_3300_intf.h), seeded from the scenario's
// "wageServices"."regionalAdjustment":
//   {"staged": [rows], "declared": {"establishment"|"nonEstablishment"|"retirees": {"<person key>": [rows]}},
//    "persons": {"<person key>": {"name", "idNumber", "idTypeCode"}}, "feeDeclaredRule": false}
// (rows as regional_adjust_row_json.h reads them) and operation scripts: an operation with steps answers
// from its script (its rows unchanged). Staged rows are kept by person key and period: saving replaces
// one, adding skips one already staged, submitting moves them to the submitted rows. Persons missing from
// "persons" are found by their declared rows. Every call is recorded under "IJfgztz_Nd_3300_ServiceIntf",
// with person keys and counts only.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/jfgztz_nd_3300_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedRegionalAdjust : public rtl::InterfacedObject<IJfgztz_Nd_3300_ServiceIntf> {
public:
  explicit ScriptedRegionalAdjust(std::shared_ptr<CallJournal> journal)
      : script_("IJfgztz_Nd_3300_ServiceIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  bool LoadRows(RegionalAdjustRows& rows, IProgressView* progress) override;
  bool SaveRow(const RegionalAdjustRow& row, IProgressView* progress) override;
  bool AddRows(const RegionalAdjustRows& rows, IProgressView* progress) override;
  bool DeleteRows(const RegionalAdjustRows& rows, IProgressView* progress) override;
  bool SubmitRows(const RegionalAdjustRows& rows, int32_t mode, IProgressView* progress) override;
  bool PrepareDeclaredWages(IProgressView* progress) override;
  bool LoadPickMaps(RegionalPickMap& establishment, RegionalPickMap& nonEstablishment, RegionalPickMap& retirees,
                    int32_t flags, IProgressView* progress) override;
  bool GetPerson(const std::string& personKey, RegionalPerson& person) override;
  bool IsFeeDeclaredRule() override;
  // The generic export template in the folder the host sets; the export writes regional_adjust_workbook.h's
  // layout.
  void GetExportTemplatePath(int32_t mode, std::string& path) override;
  bool ExportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& rows, const std::string& filter,
                  const std::string& personType, IProgressView* progress) override;
  // Reads regional_adjust_import.h's lines against current, all or nothing: with a refused line nothing
  // is stored, second gets the refused lines (listed with their reasons in an error file beside the
  // file) and third the lines they held back; otherwise every named row is stored with its new wages.
  bool ImportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& current, RegionalAdjustRows& imported,
                  RegionalAdjustRows& second, RegionalAdjustRows& third, std::string& errorFile,
                  IProgressView* progress) override;
  void SetTemplateFolder(std::string folder) { templateFolder_ = std::move(folder); }

  const RegionalAdjustRows& Staged() const { return staged_; }
  const RegionalAdjustRows& Submitted() const { return submitted_; }

private:
  // Records the call; the scripted answer when the operation has steps.
  bool Scripted(const char* operation, nlohmann::json arguments, bool& answer);
  RegionalAdjustRows::iterator FindStaged(const RegionalAdjustRow& row);
  bool Fail(std::string reason);

  ScriptedOperations script_;
  RegionalAdjustRows staged_, submitted_;
  RegionalPickMap establishment_, nonEstablishment_, retirees_;
  std::map<std::string, RegionalPerson> persons_;
  bool feeDeclaredRule_ = false;
  std::string templateFolder_;
};

}  // namespace host
