/*
 * Answers payment-document queries from the scenario script and prints records as a one-table PDF
 * through the report engine. A query is passed straight to the script, while a print first settles
 * the script's verdict and then writes the file itself. The records travel through an in-memory
 * dataset whose field names are also the JSON keys and the names used by the report's cells. A
 * failed write leaves its text in script_, where GetErrorText reads it.
 */
#include "host/scripted/scripted_dzjks32.h"

#include "host/scripted/call_journal.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "report/report_dataset.h"
#include "rtl/json_member_text.h"
#include "vcl/data/client_data_set.h"

namespace host {

namespace {

// Each name here is at once a JSON key, a dataset field and a cell expression in kDocument, so a
// renamed or added column has to change in both places.
constexpr const char* kColumns[] = {"dzsphm", "zsxmmc", "zspmmc", "ybtse", "skssqq", "skssqz", "yzfsrq"};

// The document: a title and one row per record.
constexpr char kDocument[] = R"(<report>
  <page name="Page1" width="297" height="210" margin="10">
    <band kind="ReportTitle" name="Title" height="50">
      <memo name="mmoTitle" left="0" top="0" width="1040" height="34" size="18" bold="1" align="center">电子缴款书</memo>
    </band>
    <band kind="MasterData" name="Rows" height="26" dataset="Dzjks">
      <memo name="mmoDzsphm" left="0" top="0" width="180" height="26" frame="1">[Dzjks."dzsphm"]</memo>
      <memo name="mmoZsxmmc" left="180" top="0" width="200" height="26" frame="1">[Dzjks."zsxmmc"]</memo>
      <memo name="mmoZspmmc" left="380" top="0" width="200" height="26" frame="1">[Dzjks."zspmmc"]</memo>
      <memo name="mmoYbtse" left="580" top="0" width="120" height="26" frame="1" align="right">[Dzjks."ybtse"]</memo>
      <memo name="mmoSkssqq" left="700" top="0" width="110" height="26" frame="1">[Dzjks."skssqq"]</memo>
      <memo name="mmoSkssqz" left="810" top="0" width="110" height="26" frame="1">[Dzjks."skssqz"]</memo>
      <memo name="mmoYzfsrq" left="920" top="0" width="120" height="26" frame="1">[Dzjks."yzfsrq"]</memo>
    </band>
  </page>
</report>)";


bool WriteDocument(const nlohmann::json& records, const std::string& path) {
  vcl::TClientDataSet data;
  for (const char* column : kColumns) data.FieldDefs().Add(column, vcl::TFieldType::ftString, 100);
  data.CreateDataSet();
  for (const auto& record : records) {
    data.Append();
    for (const char* column : kColumns) data.FieldByName(column).SetAsString(rtl::JsonMemberText(record, column));
    data.Post();
  }
  // The name "Dzjks" must equal the band's dataset attribute and the prefix in the cell
  // expressions. The report is handed pointers to these locals, so data and dataset are declared
  // before document and outlive it.
  report::TfrxDBDataset dataset{"Dzjks", &data};
  report::TfrxReport document;
  document.DataSets.push_back(&dataset);
  report::TfrxPDFExport pdf;
  pdf.FileName = path;
  // The steps depend on each other in this order, and the first one to fail stops the rest and
  // makes the result false.
  return document.LoadFromBytes(kDocument, "dzjks") && document.PrepareReport() && document.Export(pdf);
}

}  // namespace

bool ScriptedDzjks32::QueryDzjks(const std::string& djxh, const std::string& kjywrbm, const std::string& first,
                                 const std::string& last, nlohmann::json& result, IProgressView* progress,
                                 int32_t step) {
  return script_.AnswerJson("QueryDzjks", {djxh, kjywrbm, first, last, PointerArgument(progress), step}, "result",
                            result);
}

bool ScriptedDzjks32::PrintDzjks(const nlohmann::json& records, const std::string& djxh, const std::string& pdfPath,
                                 IProgressView* progress, int32_t step) {
  nlohmann::json arguments = {records, djxh, pdfPath, PointerArgument(progress), step};
  if (script_.Scripted("PrintDzjks")) {
    // A scripted failure returns before any file is written. A scripted success falls through, so
    // the caller still finds a document at pdfPath.
    if (!script_.Answer("PrintDzjks", std::move(arguments)).Succeeded()) return false;
  } else {
    script_.Record("PrintDzjks", std::move(arguments));
  }
  if (WriteDocument(records, pdfPath)) return true;
  script_.SetLastError("生成电子缴款书失败");
  return false;
}

}  // namespace host
