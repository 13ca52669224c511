/*
 * Keeps an .xls as a list of GridSheet objects and converts at both ends. OpenXls takes the
 * "Workbook" stream out of the compound file and adopts the sheets the BIFF reader makes of it;
 * SaveAs builds a new stream and a new container from the sheets. Nothing else of the opened file
 * is kept, so a save cannot carry over what the sheets do not hold.
 */
#include "office/xls_workbook.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "office/biff_reader.h"
#include "office/biff_writer.h"
#include "office/compound_file.h"
#include "office/compound_file_reader.h"
#include "office/grid_sheet.h"
#include "office/zip_package.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/file_write_error.h"

namespace office {

namespace {

class XlsWorkbook : public Workbook {
public:
  int SheetCount() const override { return int(sheets_.size()); }
  // The workbook keeps ownership: the pointer is good until that sheet is deleted or the workbook
  // goes away.
  Sheet* GetSheet(int index) override { return index >= 0 && index < SheetCount() ? sheets_[index].get() : nullptr; }
  Sheet* AddSheet(const std::string& name) override {
    sheets_.push_back(std::make_unique<GridSheet>(name));
    return sheets_.back().get();
  }
  void DeleteSheet(int index) override {
    // GetSheet serves as the range check here, because erase at an index outside the list is
    // undefined.
    if (!GetSheet(index)) throw rtl::Exception("工作表不存在");
    sheets_.erase(sheets_.begin() + index);
  }
  bool SaveAs(const std::string& path, std::string& error) override {
    if (sheets_.empty()) {
      error = "工作簿没有工作表";
      return false;
    }
    try {
      std::vector<const GridSheet*> sheets;
      for (const auto& sheet : sheets_) sheets.push_back(sheet.get());
      // The whole file is built in memory before writing starts, so an error while encoding a
      // sheet leaves an existing file at path alone.
      rtl::WriteFileAtomically(path, CompoundFileWithStream("Workbook", BiffWorkbookStream(sheets)),
                               rtl::kPrivateFileMode);
      return true;
    } catch (const rtl::EFileWriteError& e) {
      error = rtl::FileWriteErrorText(path, e.ErrorNumber());  // the clerk's words, not the system's
      return false;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

  void Adopt(std::unique_ptr<GridSheet> sheet) { sheets_.push_back(std::move(sheet)); }

private:
  std::vector<std::unique_ptr<GridSheet>> sheets_;
};

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::unique_ptr<Workbook> NewXlsWorkbook() { return std::make_unique<XlsWorkbook>(); }

std::unique_ptr<Workbook> OpenXls(const std::string& path, std::string& error) {
  std::error_code failed;
  // On failure file_size returns the largest value of its type and sets failed, so the condition
  // holds either way and failed picks the text. The check comes before reading so that an
  // oversized file is not loaded into memory.
  if (std::filesystem::file_size(path, failed) > kMaxUnpackedBytes || failed) {
    error = failed ? "文件不存在或无法读取" : "工作簿解压后过大";
    return nullptr;
  }
  std::string file;
  if (!ReadWholeFile(path, file)) {
    error = "文件不存在或无法读取";
    return nullptr;
  }
  try {
    // The three handlers below cover the container and the records. Other exceptions leave this
    // function, and OpenWorkbook turns them into error text.
    const std::string stream = CompoundFileStream(file, "Workbook");
    if (stream.empty()) {
      error = "不是有效的工作簿文件";
      return nullptr;
    }
    auto workbook = std::make_unique<XlsWorkbook>();
    // Each cell read may hold a text; the cells a file claims are capped like an unpacked package.
    for (auto& sheet : ReadBiffWorkbook(stream, kMaxUnpackedBytes / 16)) workbook->Adopt(std::move(sheet));
    return workbook;
  } catch (const EBiffEncrypted&) {
    error = "工作簿已加密";
  } catch (const EBiffError&) {
    error = "不是有效的工作簿文件";
  } catch (const ECompoundFileError&) {
    error = "不是有效的工作簿文件";
  }
  return nullptr;
}

}  // namespace office
