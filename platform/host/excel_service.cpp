/*
 * Puts an office::Workbook behind the Excel interfaces: the service opens, creates, saves and
 * closes it, and hands out workbook, sheet, cells and cell objects. Each of these shares the
 * service's ExcelState, where failures leave their text, and holds the workbook itself, so it
 * stays usable after the service closes or replaces its own. Most workbook calls run through
 * Guarded, which turns exceptions into that error text.
 */
#include "host/excel_service.h"

#include "office/workbook.h"

namespace host {

namespace {

// Runs the call; an exception becomes the service's error text and the answer false.
template <class Call>
bool Guarded(ExcelState& state, Call call) {
  try {
    return call();
  } catch (const std::exception& e) {
    state.error = e.what();
  } catch (...) {
    state.error = "工作簿操作失败";
  }
  return false;
}

// A cell of a sheet, reached again on each call, so that it never outlives its workbook.
class ExcelCell : public rtl::InterfacedObject<IExcelCell> {
public:
  ExcelCell(std::shared_ptr<ExcelState> state, std::shared_ptr<office::Workbook> workbook, office::Sheet* sheet,
            int column, int row)
      : state_(std::move(state)), workbook_(std::move(workbook)), sheet_(sheet), column_(column), row_(row) {}

  // The interface returns nothing here, so a failed write shows only in the service's error text.
  void SetText(const std::string& text) override {
    Guarded(*state_, [&] {
      sheet_->SetCellText(column_, row_, text);
      return true;
    });
  }
  void GetText(std::string& text) override {
    // Cleared first, so that a failed read gives "" and not the caller's old text.
    text.clear();
    Guarded(*state_, [&] {
      text = sheet_->CellText(column_, row_);
      return true;
    });
  }

private:
  std::shared_ptr<ExcelState> state_;
  // Held because sheet_ is a plain pointer into this workbook and owns nothing.
  std::shared_ptr<office::Workbook> workbook_;
  office::Sheet* sheet_;
  int column_, row_;
};

class ExcelCells : public rtl::InterfacedObject<IExcelCells> {
public:
  ExcelCells(std::shared_ptr<ExcelState> state, std::shared_ptr<office::Workbook> workbook, office::Sheet* sheet)
      : state_(std::move(state)), workbook_(std::move(workbook)), sheet_(sheet) {}

  void GetCell(int32_t column, int32_t row, rtl::ComPtr<IExcelCell>& cell) override {
    cell = rtl::MakeCom<ExcelCell>(state_, workbook_, sheet_, column, row);
  }

private:
  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<office::Workbook> workbook_;
  office::Sheet* sheet_;
};

class ExcelSheet : public rtl::InterfacedObject<IExcelSheet> {
public:
  ExcelSheet(std::shared_ptr<ExcelState> state, std::shared_ptr<office::Workbook> workbook, office::Sheet* sheet)
      : state_(std::move(state)), workbook_(std::move(workbook)), sheet_(sheet) {}

  void GetCells(rtl::ComPtr<IExcelCells>& cells) override { cells = rtl::MakeCom<ExcelCells>(state_, workbook_, sheet_); }
  int32_t GetColumnCount() override { return sheet_->ColumnCount(); }
  void DeleteColumns(int32_t first, int32_t last) override {
    Guarded(*state_, [&] {
      sheet_->DeleteColumns(first, last);
      return true;
    });
  }

private:
  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<office::Workbook> workbook_;
  office::Sheet* sheet_;
};

// Gives null when there is no workbook or GetSheet finds no sheet, so callers have to check the
// result before using it.
rtl::ComPtr<IExcelSheet> SheetObject(const std::shared_ptr<ExcelState>& state,
                                     const std::shared_ptr<office::Workbook>& workbook, int index) {
  office::Sheet* sheet = workbook ? workbook->GetSheet(index) : nullptr;
  if (!sheet) return nullptr;
  return rtl::MakeCom<ExcelSheet>(state, workbook, sheet);
}

class ExcelWorkbook : public rtl::InterfacedObject<IExcelWorkbook> {
public:
  ExcelWorkbook(std::shared_ptr<ExcelState> state, std::shared_ptr<office::Workbook> workbook)
      : state_(std::move(state)), workbook_(std::move(workbook)) {}

  void AddSheet(rtl::ComPtr<IExcelSheet>& sheet) override {
    sheet = nullptr;
    Guarded(*state_, [&] {
      // The name comes from the count before adding: with two sheets the new one is "Sheet3", then
      // fetched as the last, at index 2.
      workbook_->AddSheet("Sheet" + std::to_string(workbook_->SheetCount() + 1));
      sheet = SheetObject(state_, workbook_, workbook_->SheetCount() - 1);
      return true;
    });
  }
  void GetSheet(int32_t index, rtl::ComPtr<IExcelSheet>& sheet) override { sheet = SheetObject(state_, workbook_, index); }
  int32_t GetSheetCount() override { return workbook_->SheetCount(); }

private:
  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<office::Workbook> workbook_;
};

}  // namespace

bool ExcelService::OpenWorkbook(const std::string& file) {
  // The old workbook goes first, so a failed open leaves the service with none and with no
  // remembered path.
  CloseWorkbook();
  return Guarded(*state_, [&] {
    std::string error;
    std::shared_ptr<office::Workbook> workbook = office::OpenWorkbook(file, error);
    if (!workbook) {
      state_->error = error;
      return false;
    }
    // State is set only once the open has succeeded, so workbook and path change together.
    state_->workbook = std::move(workbook);
    state_->path = file;
    state_->error.clear();
    return true;
  });
}

// The first sheet serves as the active one. Unlike GetWorkbook, this creates no workbook, so the
// sheet is null when none is open.
void ExcelService::GetActiveSheet(rtl::ComPtr<IExcelSheet>& sheet) { sheet = SheetObject(state_, state_->workbook, 0); }

void ExcelService::GetWorkbook(rtl::ComPtr<IExcelWorkbook>& workbook) {
  workbook = nullptr;
  // Creates a workbook on first use and keeps it, so later calls wrap the same one. If creation
  // fails, the caller gets null and the error text is set.
  if (!state_->workbook && !Guarded(*state_, [&] {
        state_->workbook = office::NewWorkbook();
        return true;
      }))
    return;
  workbook = rtl::MakeCom<ExcelWorkbook>(state_, state_->workbook);
}

bool ExcelService::SaveWorkbook(const std::string& file) {
  if (!state_->workbook) {
    state_->error = "没有打开的工作簿";
    return false;
  }
  // An empty name saves back to the opened file. A newly created workbook has no such path and
  // needs a name; saving under a name does not change the remembered path.
  const std::string target = file.empty() ? state_->path : file;
  if (target.empty()) {
    state_->error = "未指定保存的文件名";
    return false;
  }
  return Guarded(*state_, [&] { return state_->workbook->SaveAs(target, state_->error); });
}

// Drops only the service's own reference; sheets and cells already handed out keep the workbook
// alive. The error text is left as it was.
void ExcelService::CloseWorkbook() {
  state_->workbook.reset();
  state_->path.clear();
}

void ExcelService::GetErrorText(std::string& text) { text = state_->error; }

}  // namespace host
