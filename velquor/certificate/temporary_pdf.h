#pragma once
// A PDF made in the application's temporary folder under a new unique name and removed again when the
// object goes; the file itself is made by whoever writes it.

#include <string>

namespace velquor {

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
