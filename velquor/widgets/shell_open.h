#pragma once
// Voucher PDFs this run has just written, opened with the shell's "open" verb.

#include <string>

namespace velquor {

// The reader hint shown once per key before PDFs are opened.
void ShowPdfReaderHint();
void OpenWrittenFile(const std::string& path);

}  // namespace velquor
