/*
 * Collects the code lists a registration template offers and writes each to its own sheet. The
 * lists come from the dictionary tables, the company's tax offices and registrations, and a
 * division rule, and all pass through ListLines, which drops repeats. FillRegistrationCodeLists
 * changes only the open workbook; saving is left to the caller, as PrepareRegistrationTemplate
 * does here.
 */
#include "velquor/employee/registration_template.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "velquor/core/xls_util.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Sheet indexes start at 0, so 3 is the fourth sheet, and the 15 lists take indexes 3 to 17.
constexpr int kFirstListSheet = 3;
constexpr int kListStartRow = 1;

// Lines in the order they came, each once.
class ListLines {
public:
  void Add(const std::string& line) {
    // The set only detects repeats; the text keeps the order, so "b", "a", "b" gives "b\na\n".
    if (seen_.insert(line).second) text_ += line + "\n";
  }
  const std::string& Text() const { return text_; }

private:
  std::set<std::string> seen_;
  std::string text_;
};

std::string CodeLine(DictGetter names, const std::string& code) { return code + "|" + CodeName(names, code); }

ListLines TableLines(DictGetter getter) {
  ListLines lines;
  const CodeNames table = TableCodeNames(getter);
  for (size_t index = 0; index < table.codes.size(); ++index) lines.Add(table.codes[index] + "|" + table.names[index]);
  return lines;
}

ListLines TaxOfficeLines() {
  nlohmann::json codes;
  common::GetICompanyService()->GetTaxOfficeCodes(codes);
  ListLines lines;
  for (const auto& code : codes) lines.Add(CodeLine(common::GetDictSwjg, rtl::JsonStringValue(code)));
  return lines;
}

// Text that does not parse, or is not an array, gives no codes instead of an exception.
std::vector<std::string> DictRowCodes(const std::string& json, const char* key) {
  std::vector<std::string> codes;
  const nlohmann::json rows = rtl::ParseJsonOrDiscarded(json);
  if (!rows.is_array()) return codes;
  for (const auto& row : rows) codes.push_back(RecordText(row, key));
  return codes;
}

// The divisions of the rule "rsxzqhGz" that have no child in the division tree.
ListLines DivisionLines() {
  std::string rule;
  common::GetIDictionaryService()->GetRuleJson("rsxzqhGz", rule);
  common::DictTable tree;
  common::GetDictXzqh(tree);
  // Without a tree the text stays empty, no code counts as a parent, and every division of the
  // rule is listed.
  std::string treeJson;
  if (tree != nullptr) tree->GetJson(treeJson);
  // A code named as "sjdm" by some row has a child. If the rule holds 11 and 1101, and the row of
  // 1101 names 11, only 1101 is offered.
  const std::vector<std::string> parentCodes = DictRowCodes(treeJson, "sjdm");
  const std::set<std::string> parents(parentCodes.begin(), parentCodes.end());
  ListLines lines;
  for (const auto& code : DictRowCodes(rule, "dm")) {
    if (parents.count(code) == 0) lines.Add(CodeLine(common::GetDictXzqh, code));
  }
  return lines;
}

// Agencies, insurance types and unit numbers of the company's registrations under every tax office.
struct RegistrationLines {
  ListLines agencies, types, units;
};

// Registrations that share an agency or type add its line once. Unit numbers are written bare,
// without "|" and a name.
RegistrationLines CompanyRegistrationLines() {
  nlohmann::json registrations;
  common::GetICompanyService()->GetUnitRegistrations("", registrations);
  RegistrationLines lines;
  for (const auto& registration : registrations) {
    lines.agencies.Add(CodeLine(common::GetDictSbjbjg, RecordText(registration, "sbjbjgDm")));
    lines.types.Add(CodeLine(common::GetDictXzlx, RecordText(registration, "xzlxDm")));
    lines.units.Add(RecordText(registration, "dwbh"));
  }
  return lines;
}

}  // namespace

// The position in the array picks the sheet, so adding, removing or moving an entry shifts every
// list after it and must go together with the template's sheets.
void FillRegistrationCodeLists(office::Workbook& book) {
  const RegistrationLines registrations = CompanyRegistrationLines();
  const ListLines lists[] = {TaxOfficeLines(),           TableLines(common::GetDictZjlx),
                             TableLines(common::GetDictGjdq), TableLines(common::GetDictMz),
                             TableLines(common::GetDictHjlx), DivisionLines(),
                             TableLines(common::GetDictRysfGz), TableLines(common::GetDictGrzt),
                             TableLines(common::GetDictYgxsGz), TableLines(common::GetDictTzyy),
                             TableLines(common::GetDictCxyy), registrations.agencies,
                             registrations.types,        TableLines(common::GetDictCbsfGz),
                             registrations.units};
  for (int index = 0; index < static_cast<int>(std::size(lists)); ++index) {
    office::Sheet* sheet = book.GetSheet(kFirstListSheet + index);
    // Lists before the missing sheet are already in the workbook in memory, but the exception
    // skips the save, so the file keeps its old content.
    if (sheet == nullptr) throw rtl::Exception("导入模板缺少代码表工作表");
    TXlsUtil::addDropdown(*sheet, 0, false, kListStartRow, false, lists[index].Text());
  }
}

bool PrepareRegistrationTemplate(const std::string& file, std::string& error) {
  common::TWaitHint hint("模板处理中，请稍候");
  bool prepared = false;
  // Exceptions end here as the error text, so the hint is hidden on failure too. When the workbook
  // does not open or save, error is what that call put there.
  try {
    auto book = office::OpenWorkbook(file, error);
    if (book != nullptr) {
      FillRegistrationCodeLists(*book);
      prepared = book->SaveAs(file, error);
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  hint.Hide();
  return prepared;
}

}  // namespace velquor
