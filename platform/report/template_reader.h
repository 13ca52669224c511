#pragma once
// Reads a report template (the XML format of FORMAT.md) into pages. A template names no file and holds no
// script: only fixed text, field references and calls of registered functions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_objects.h"

namespace report {

struct TemplateReadResult {
  std::vector<std::unique_ptr<TfrxReportPage>> Pages;
  std::string Error;  // empty when read; else "<source>: line N: reason"
};

TemplateReadResult ReadTemplate(std::string_view bytes, const std::string& sourceName);

}  // namespace report
