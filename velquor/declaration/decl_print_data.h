#pragma once
// The declaration form's print data: which template, dataset and PDF name an item's data source takes, and
// the dataset's records made from the items in grid order.

#include <string>
#include <vector>

#include "host/rcsb_mx_intf.h"

namespace vcl {
class TClientDataSet;
}

namespace velquor {

struct DeclPrintKind {
  std::string source;       // "01", "02" or "03"
  const char* templateFile;  // under the sub-application's folder
  const char* dataset;
  const char* pdfName;
  bool takesSeal;  // the seal picture may be printed
};

// The kind of a data source; "01"'s for any other.
const DeclPrintKind& DeclPrintKindOf(const std::string& sjly);

// Defines the kind's fields on an empty dataset and creates it.
void DefineDeclPrintFields(const DeclPrintKind& kind, vcl::TClientDataSet& data);
// One record per item, numbered from 1.
void FillDeclPrintData(const DeclPrintKind& kind, const std::vector<rtl::ComPtr<host::IRcsbMx>>& items,
                       vcl::TClientDataSet& data);

// "yyyy年mm月dd日" of a date text starting "yyyy-mm-dd"; "" for any other text.
std::string AcceptanceDate(const std::string& sbsj);

}  // namespace velquor
