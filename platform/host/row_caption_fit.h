#pragma once
// A menu row's caption cut to its place so that captions which differ only at their end stay apart.

#include <string>

namespace vcl {
class TCanvas;
}

namespace host {

// The caption as it fits into width pixels in the canvas's font: whole when it fits; else, when it ends in
// a qualifier in full-width brackets ("新参保职工缴费工资申报（按人员）"), the head cut with "…" and the
// qualifier kept whole; else the end cut with "…".
std::string FitRowCaption(const vcl::TCanvas& canvas, const std::string& caption, int width);

}  // namespace host
