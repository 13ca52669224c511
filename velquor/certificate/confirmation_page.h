#pragma once
// The delivery confirmation page as the dialog shows it: the authority's template with "{SWWS_KSRQ}"
// replaced by the start date of electronic delivery. The fetched template stays as it is; the filled
// page is a new private file in the temporary folder, removed when the object goes.

#include <string>

namespace velquor {

// "yyyy年mm月dd日" of the start date parameter when it begins with a date written yyyy-mm-dd, else of
// today.
std::string ConfirmationStartDate(const std::string& parameter, double today);

class ConfirmationPage {
public:
  // A template that is missing, larger than 1 MiB or not UTF-8 gives an empty page.
  ConfirmationPage(const std::string& templatePath, const std::string& startDate);
  ~ConfirmationPage();
  ConfirmationPage(const ConfirmationPage&) = delete;
  ConfirmationPage& operator=(const ConfirmationPage&) = delete;

  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

}  // namespace velquor
