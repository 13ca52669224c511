#pragma once
// The wage files of the stand-ins, in a layout of our own: the first sheet, row 1 the header
//   姓名 | 证件类型 | 证件号码 | 原缴费工资（元） | 新缴费工资（元） | 生效年月起 | 生效年月止 | 错误原因
// (the last column in error files only), one person a row below it; amounts are numbers (an empty
// cell for none), months "yyyy-mm" texts, the identity-document type its code of table "zjlx".

#include <memory>
#include <string>
#include <vector>

#include "host/scripted/wage_store.h"

namespace office {
class Sheet;
class Workbook;
}  // namespace office

namespace host {

// The workbook at file (a copied template), or a new one with one sheet when there is no file; existed
// tells which. Null with the reason when the file is no workbook or the name is a link (never written
// through).
std::unique_ptr<office::Workbook> OpenOrNewWorkbook(const std::string& file, bool& existed, std::string& error);
// Saves a workbook opened so at file: 0600 and synced; a new workbook never takes the place of a file or
// link that got the name meanwhile, a copied template is replaced whole. False with the reason.
bool SavePrivateWorkbook(office::Workbook& book, const std::string& file, bool existed, std::string& error);
// The first sheet of the workbook when its first row starts with the header; null with the reason.
office::Sheet* HeaderedSheet(office::Workbook& book, const std::vector<std::string>& header, std::string& error);

// Writes the rows into the workbook at file (a copied template, or a new workbook when there is no
// file), 0600, synced; a new workbook never takes the place of a file or link that got the name
// meanwhile, and a link at the name is not written through. False with the reason when it cannot.
bool WriteWageWorkbook(const std::string& file, const std::vector<WageRow>& rows, std::string& error);

struct WageImportLine {
  int row = 0;  // 1-based sheet row
  WageRow wage;
  std::string newWageText;
};

// The data rows of an import file; false with the reason for no workbook, a wrong header or no rows.
bool ReadWageWorkbook(const std::string& file, std::vector<WageImportLine>& lines, std::string& error);

// A name beside file that no file or link has: "<stem>_错误信息.xlsx", then "(1)", "(2)" ... before
// the extension.
std::string FreeErrorFileName(const std::string& file);

}  // namespace host
