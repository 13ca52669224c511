#pragma once
// PDFs of the application's temporary folder ("Temp\"), named by a new unique identifier: a path for a
// file that stays (a printed voucher or certificate the shell opens), and a file removed again when the
// object goes; the file itself is made by whoever writes it.

#include <string>

namespace velquor {

// "Temp\" + a new unique identifier + ".pdf", from the application folder.
std::string NewTemporaryPdfPath();
// The same with the current time as "yyyymmddhhnnsszzz" after the identifier.
std::string NewStampedTemporaryPdfPath();

class TemporaryPdf {
public:
  TemporaryPdf();
  ~TemporaryPdf();
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

}  // namespace velquor
