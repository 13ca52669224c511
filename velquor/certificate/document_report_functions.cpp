/*
 * One table pairs each function's upper-case name with the declaration given to a report and the
 * lambda that computes the value, so registering and answering read the same entries. A call from
 * a report arrives at OnUserFunction, is looked up by its upper-cased name and ends in the lambda,
 * which turns text arguments into one text result, numbers included. The argument helpers stand in
 * for arguments that were not passed, so the lambdas index freely. The table is built at first use
 * and not changed afterwards.
 */
#include "velquor/certificate/document_report_functions.h"

#include <algorithm>
#include <functional>
#include <map>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "host/typed_tables_intf.h"
#include "report/report.h"
#include "rtl/encoding.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

using Args = std::vector<std::string>;
using Function = std::function<std::string(const Args&)>;

// The level says which code is to be named: 0 takes the item code alone, 1 the item and sub-item
// codes, 2 all three.
constexpr int kLevyItemLevel = 0;
constexpr int kLevySubItemLevel = 1;
constexpr int kLevyDetailLevel = 2;

// Codes and numbers are read trimmed. RawArg keeps the blanks, because in a cut or a replacement
// they are part of the text.
std::string Arg(const Args& args, size_t index) { return index < args.size() ? rtl::Trim(args[index]) : ""; }
std::string RawArg(const Args& args, size_t index) { return index < args.size() ? args[index] : ""; }

double NumberOr0(const std::string& text) {
  double value = 0;
  return rtl::TryStrToFloat(text, value) ? value : 0;
}

// Without the dictionary table, or when it does not offer the typed interface, the name stays
// empty.
std::string DetailName(const std::string& zsxm, const std::string& zspm, const std::string& zszm) {
  common::DictTable table;
  common::GetDictZsxm(table);
  auto levyItems = table ? table.As<host::IZsxmTable>() : nullptr;
  std::string name;
  if (levyItems) levyItems->GetZsxmName(zsxm, zspm, zszm, kLevyDetailLevel, name);
  return name;
}

// Fifteen significant digits hide the binary remainder of a double: 0.1 comes out as 0.1 and
// 1234.50 as 1234.5.
std::string ReportNumberText(double value) { return rtl::Format("%.15g", {value}); }

struct DeclaredFunction {
  const char* declaration;
  Function call;
};

// Keys must be written in upper case, since the lookup compares them with an upper-cased name, and
// must match the function name inside the declaration. A new function needs just an entry here.
const std::vector<std::pair<std::string, DeclaredFunction>>& Functions() {
  static const std::vector<std::pair<std::string, DeclaredFunction>> functions = {
      {"FRX_TODXRMB",
       {"function Frx_ToDxRMB(s: string): string;",
        [](const Args& a) { return common::TCommonUtils::AmountToCapital(NumberOr0(Arg(a, 0))); }}},
      {"FRX_TOCOMMASTYLESTR",
       {"function Frx_ToCommaStyleStr(s: string): string;",
        [](const Args& a) {
          // Text that is no number gives an empty text here, whereas Frx_ToDxRMB takes it as 0.
          double value = 0;
          return rtl::TryStrToFloat(Arg(a, 0), value) ? common::GroupedAmountText(value) : std::string();
        }}},
      {"FRX_GETSWJGMC",
       {"function Frx_GetSwjgMc(dm: string): string;", [](const Args& a) { return TaxOfficeName(Arg(a, 0)); }}},
      {"FRX_GETSBJBJGMC",
       {"function Frx_GetSbjbjgMc(dm: string): string;", [](const Args& a) { return AgencyName(Arg(a, 0)); }}},
      {"FRX_GETZSXMMC",
       {"function Frx_GetZsxmMc(zsxmDm: string): string;",
        [](const Args& a) { return LevyItemName(Arg(a, 0), "", kLevyItemLevel); }}},
      {"FRX_GETZSPMMC",
       {"function Frx_GetZspmMc(zsxmDm, zspmDm: string): string;",
        [](const Args& a) { return LevyItemName(Arg(a, 0), Arg(a, 1), kLevySubItemLevel); }}},
      {"FRX_GETZSZMMC",
       {"function Frx_GetZszmMc(zsxmDm, zspmDm, zszmDm: string): string;",
        [](const Args& a) { return DetailName(Arg(a, 0), Arg(a, 1), Arg(a, 2)); }}},
      {"FRX_GETXZLXMC",
       {"function Frx_GetXzlxMc(xzlxDm: string): string;", [](const Args& a) { return XzlxName(Arg(a, 0)); }}},
      {"FRX_GETNSRMC",
       {"function Frx_GetNsrmc: string;", [](const Args&) { return common::GetIKjywrInfo()->GetKjywrmc(); }}},
      {"FRX_GETNSRSBH",
       {"function Frx_GetNsrsbh: string;", [](const Args&) { return common::GetIKjywrInfo()->GetKjywrbm(); }}},
      {"FRX_STRTOFLOAT",
       {"function Frx_StrToFloat(s: string): Double;",
        [](const Args& a) {
          // The thousands separators go before the conversion: "1,234.50" becomes "1234.50" and
          // then 1234.5.
          return ReportNumberText(NumberOr0(rtl::StringReplace(Arg(a, 0), ",", "", rtl::ReplaceAll)));
        }}},
      {"FRX_RIGHTCUT",
       {"function Frx_RightCut(s, cut1, cut2: string): string;",
        [](const Args& a) { return RightCut(RawArg(a, 0), RawArg(a, 1), RawArg(a, 2)); }}},
      {"FRX_STRINGREPLACE",
       {"function Frx_StringReplace(S, OldPattern, NewPattern: string): string;",
        [](const Args& a) {
          // An empty pattern returns the text unchanged without asking for a replacement.
          const std::string old = RawArg(a, 1);
          return old.empty() ? RawArg(a, 0) : rtl::StringReplace(RawArg(a, 0), old, RawArg(a, 2), rtl::ReplaceAll);
        }}},
  };
  return functions;
}

// The last count characters (code points) of a UTF-8 text; the whole text when it is shorter.
std::string LastCharacters(const std::string& text, size_t count) {
  // Steps back one byte and then over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a
  // character counts once whatever its length. For "ab税" and count 2 the position goes from 5 to 2
  // to 1, which gives "b税".
  size_t at = text.size();
  while (count > 0 && at > 0) {
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    --count;
  }
  return text.substr(at);
}

// Compares in characters but cuts in GBK bytes. With s "某某公司" and cut "公司", the cut has 4 bytes,
// so the last 2 characters are compared; they match, and 8 - 4 = 4 bytes remain, "某某". Without a
// match result is left untouched, so the caller can go on to its next cut.
bool CutOff(const std::string& s, const std::string& cut, std::string& result) {
  const std::string cutBytes = rtl::Utf8ToGbkLossy(cut);
  if (LastCharacters(s, cutBytes.size() / 2) != cut) return false;
  const std::string bytes = rtl::Utf8ToGbkLossy(s);
  result = rtl::GbkToUtf8(bytes.substr(0, bytes.size() - std::min(bytes.size(), cutBytes.size())));
  return true;
}

}  // namespace

// One cut at most is taken. An empty cut1 matches any text and removes nothing, so s then comes
// back untrimmed and cut2 is not tried.
std::string RightCut(const std::string& s, const std::string& cut1, const std::string& cut2) {
  std::string result;
  if (CutOff(s, cut1, result) || CutOff(s, cut2, result)) return result;
  return rtl::Trim(s);
}

std::string DocumentFunctionValue(const std::string& name, const Args& args) {
  const std::string wanted = rtl::UpperCase(name);
  for (const auto& [key, function] : Functions()) {
    if (key == wanted) return function.call(args);
  }
  return "";
}

// The handler captures nothing, so it does not depend on anything living beyond this call. It
// replaces a handler set on the report before.
void RegisterDocumentFunctions(report::TfrxReport& report) {
  for (const auto& entry : Functions()) report.AddFunction(entry.second.declaration, "", "");
  report.OnUserFunction = [](const std::string& name, const Args& args) { return DocumentFunctionValue(name, args); };
}

}  // namespace velquor
