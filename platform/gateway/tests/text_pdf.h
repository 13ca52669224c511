#pragma once
// Test support: small PDF files written out by hand, with a correct cross-reference table, for uploads
// to the gateway simulator that hold text and no picture; and what poppler's tools read from a PDF.

#include <cstdio>
#include <string>
#include <vector>

#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace gateway::testing {

// A PDF of the objects (numbered from 1; the first is the catalogue).
inline std::string PdfOfObjects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    table += entry;
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t start = pdf.size();
  return pdf + table + "trailer\n<</Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R>>\nstartxref\n" +
         std::to_string(start) + "\n%%EOF\n";
}

// One A4 page with a line of text (ASCII, no parentheses or backslashes) in Helvetica.
inline std::string PdfWithText(const std::string& text) {
  const std::string content = "BT /F1 14 Tf 72 740 Td (" + text + ") Tj ET";
  return PdfOfObjects({"<</Type /Catalog /Pages 2 0 R>>", "<</Type /Pages /Kids [3 0 R] /Count 1>>",
                       "<</Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources <</Font <</F1 4 0 R>>>> "
                       "/Contents 5 0 R>>",
                       "<</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>",
                       "<</Length " + std::to_string(content.size()) + ">>\nstream\n" + content + "\nendstream"});
}

// What the poppler tool (pdftotext, pdfinfo, pdfimages -list …) prints for the PDF's bytes; pdftotext
// prints to its output.
inline std::string PopplerOutput(const std::string& command, const std::string& pdfBytes) {
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.File("a.pdf"), pdfBytes);
  return rtl::testing::RunCommand(command + " " + rtl::testing::ShellQuote(folder.File("a.pdf")) +
                                  (command == "pdftotext" ? " -" : ""))
      .output;
}

}  // namespace gateway::testing
