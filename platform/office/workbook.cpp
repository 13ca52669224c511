/*
 * Chooses a reader by the first bytes of a file, not by its extension, and turns failures to open
 * into a null workbook with a reason. Zip files go through ZipPackage into an XlsxWorkbook,
 * compound files to OpenXls. A new workbook takes the same zip path: libxlsxwriter writes a file
 * with one sheet, OpenXlsx loads it, and the sheet is then deleted.
 */
#include "office/workbook.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <xlsxwriter.h>

#include "office/xls_workbook.h"
#include "office/xlsx_workbook.h"

namespace office {

namespace {

enum class FileKind { Missing, Zip, Compound, Other };

FileKind KindOf(const std::string& path) {
  // A folder, FIFO or device is no workbook, and opening a FIFO would wait for a writer.
  std::error_code failed;
  if (!std::filesystem::is_regular_file(path, failed)) return FileKind::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileKind::Missing;
  unsigned char magic[8] = {};
  in.read(reinterpret_cast<char*>(magic), sizeof magic);
  static constexpr unsigned char kZip[] = {'P', 'K', 3, 4};
  static constexpr unsigned char kCompound[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // A short file ends the read early, and gcount tells how many bytes are real. Four are enough
  // for a zip, while a compound file needs all eight.
  if (in.gcount() >= 4 && std::equal(kZip, kZip + 4, magic)) return FileKind::Zip;
  if (in.gcount() == 8 && std::equal(kCompound, kCompound + 8, magic)) return FileKind::Compound;
  return FileKind::Other;
}

std::unique_ptr<Workbook> OpenXlsx(const std::string& path, std::string& error) {
  ZipPackage package;
  if (!package.Read(path, error)) return nullptr;
  auto workbook = std::make_unique<XlsxWorkbook>();
  if (!workbook->Load(std::move(package), error)) return nullptr;
  return workbook;
}

}  // namespace

std::unique_ptr<Workbook> OpenWorkbook(const std::string& path, std::string& error) {
  // Exceptions that the readers let through end here, and their text becomes the reason.
  try {
    switch (KindOf(path)) {
      case FileKind::Missing: error = "文件不存在或无法读取"; return nullptr;
      case FileKind::Zip: return OpenXlsx(path, error);
      case FileKind::Compound: return OpenXls(path, error);
      case FileKind::Other: break;
    }
    error = "不是有效的工作簿文件";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

std::unique_ptr<Workbook> NewWorkbook() {
  // libxlsxwriter writes only to a file: the blank workbook is made in a private temporary file.
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/m7-workbook-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("无法创建临时文件");
  // mkstemp has created the file and so reserved its name; libxlsxwriter opens it again by path.
  close(fd);
  lxw_workbook* blank = workbook_new(path.c_str());
  const bool written = blank && workbook_add_worksheet(blank, nullptr) && workbook_close(blank) == LXW_NO_ERROR;
  std::string error;
  auto workbook = written ? OpenXlsx(path, error) : nullptr;
  // Runs on success and failure alike, before the throw below, so no temporary file stays behind.
  std::remove(path.c_str());
  if (!workbook) throw std::runtime_error("无法创建工作簿");
  workbook->DeleteSheet(0);
  return workbook;
}

}  // namespace office
