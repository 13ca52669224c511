/*
 * Spools prepared pages as PDF files and keeps a list of the jobs. Default() gives one printer for
 * the process, and its mutex guards the folder, the list and the job counter.
 */
#include "report/report_printer.h"

#include <unistd.h>

#include <filesystem>

#include "report/page_painter.h"
#include "rtl/atomic_file.h"
#include "rtl/private_file.h"
#include "win/thread_ids.h"

namespace report {

ReportPrinter& ReportPrinter::Default() {
  static ReportPrinter printer;
  return printer;
}

void ReportPrinter::SetSpoolFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
}

std::string ReportPrinter::SpoolFolder() const {
  std::lock_guard lock(mutex_);
  if (!folder_.empty()) return folder_;
  return (std::filesystem::temp_directory_path() / ("m7-print-spool-" + std::to_string(getuid()))).string();
}

PrintJob ReportPrinter::Spool(const std::string& title, const std::vector<PreparedPage>& pages) {
  // SpoolFolder() takes the mutex itself, and std::mutex is not recursive, so this must come
  // before the lock below.
  const std::string folder = SpoolFolder();
  rtl::CreatePrivateFolders(folder);
  std::string bytes = RenderPdf(pages);
  std::lock_guard lock(mutex_);
  // The process id keeps processes sharing a folder apart, the counter the jobs of one printer, as
  // in job-4711-2.pdf.
  PrintJob job{title, folder + "/job-" + std::to_string(win::GetCurrentProcessId()) + "-" + std::to_string(nextJob_++) + ".pdf",
               static_cast<int>(pages.size())};
  // Written before it is recorded, so a failed write leaves no entry in jobs_.
  rtl::WriteFileAtomically(job.SpoolFile, bytes, rtl::kPrivateFileMode);
  jobs_.push_back(job);
  return job;
}

std::vector<PrintJob> ReportPrinter::Jobs() const {
  std::lock_guard lock(mutex_);
  return jobs_;
}

void ReportPrinter::ClearJobs() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
}

}  // namespace report
