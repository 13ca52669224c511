#pragma once
// A table written into a copy of the generic export template: the template copied to a file that did
// not exist, filled through the host's workbook service from its first cell (row 0 first, each row's
// texts from column 0), saved; a failed export removes the copy it made.

#include <string>
#include <vector>

namespace velquor {

using TableRows = std::vector<std::vector<std::string>>;

// False with the reason: "缺少文件：\"<template>\"", "\"<file>\"已经存在。", "模板文件异常。", the workbook
// service's error or an exception's message.
bool ExportTableToTemplate(const std::string& file, const TableRows& rows, std::string& error);

}  // namespace velquor
