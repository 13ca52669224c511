#pragma once
// Lays the bands of a template page out on prepared pages: page header and footer on every page, a report
// title once, the master data band once per record with page breaks, a group header whenever its condition
// changes (optionally on a new page), and the summary after the data.

#include <functional>
#include <string>
#include <vector>

#include "report/memo_expander.h"
#include "report/prepared_page.h"

namespace vcl {
class TClientDataSet;
}

namespace report {

struct PageBuildHooks {
  std::function<vcl::TClientDataSet*(std::string_view userName)> FindDataSet;
  std::function<bool(std::string_view name, const std::vector<std::string>& args, std::string& value)> CallFunction;
  std::function<void(TfrxComponent&)> BeforePrint;
};

// Appends the pages of templatePage to pages; the first error met is in error (the pages are then
// incomplete).
void BuildPages(const TfrxReportPage& templatePage, const PageBuildHooks& hooks, std::vector<PreparedPage>& pages,
                std::string& error);

}  // namespace report
