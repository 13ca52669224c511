#pragma once
// The functions the delivered documents' report templates call: amounts in capitals and with separators,
// names of code-table codes, the company's name and taxpayer id, a text cut on the right, and a
// replacement. Registered on a report by their declarations; answered by name, case ignored.

#include <string>
#include <vector>

namespace report {
class TfrxReport;
}

namespace velquor {

// Registers every function (empty category and description) and answers their calls.
void RegisterDocumentFunctions(report::TfrxReport& report);

// The value of one call; "" for an unknown name. Missing arguments count as empty texts.
std::string DocumentFunctionValue(const std::string& name, const std::vector<std::string>& args);

// s without cut1 when s ends with it, else without cut2 when s ends with that, else s trimmed. A cut
// matches the last n characters of s, n being half its length in GBK bytes; a match removes as many
// GBK bytes as the cut has from the untrimmed s.
std::string RightCut(const std::string& s, const std::string& cut1, const std::string& cut2);

}  // namespace velquor
