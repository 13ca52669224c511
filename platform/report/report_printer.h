#pragma once
// The printer stand-in: every print job is spooled as a PDF file of its own in the spool folder (0700,
// files 0600) and recorded, so that tests and the demo see what was printed.

#include <mutex>
#include <string>
#include <vector>

#include "report/prepared_page.h"

namespace report {

struct PrintJob {
  std::string Title;
  std::string SpoolFile;
  int Pages = 0;
};

class ReportPrinter {
public:
  static ReportPrinter& Default();

  // Default: <temporary folder>/m7-print-spool-<user id>.
  void SetSpoolFolder(const std::string& folder);
  std::string SpoolFolder() const;

  // Writes the pages as the next job; rtl::Exception (EFileError) when it cannot be written.
  PrintJob Spool(const std::string& title, const std::vector<PreparedPage>& pages);
  std::vector<PrintJob> Jobs() const;
  void ClearJobs();

private:
  mutable std::mutex mutex_;
  std::string folder_;
  std::vector<PrintJob> jobs_;
  int nextJob_ = 1;
};

}  // namespace report
