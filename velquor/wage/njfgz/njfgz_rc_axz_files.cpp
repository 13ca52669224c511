// The by-type wage views' files: the import of wages, the import template, the insured persons' list
// and the exports of staged persons into copies of the by-type template. An existing file is refused,
// never overwritten.

#include <set>

#include "common/service_accessors.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"
#include "velquor/wage/wage_person_files.h"

namespace velquor {

// The import and the template download are the same for the derived views and are handled here;
// the remaining entries go to the virtual AddMenuSelected, which a derived view can replace with
// its own dialogs.
void TfrmNjfgz_rc_axz::AddMenuPicked(const std::string& entry) {
  if (entry == "import") return ImportWages();
  if (entry == "download_template") return DownloadPersonWageTemplate(*wages_);
  AddMenuSelected(entry);
}

void TfrmNjfgz_rc_axz::ImportWages() {
  std::string keepStaged;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_JFGZZBDR", "", keepStaged);
  // Only the exact value "Y" lets an import add to what is staged. With another value, an empty
  // one included, the staged rows are cleared first, and declining that cancels the import.
  if (keepStaged != "Y" && !ConfirmClearStaged()) return;
  RunWageImport(
      *wages_,
      [this](const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported) {
        // ImportConfirm() is virtual, so a derived view can supply its own question for the
        // import; the view itself travels along as the callback's data.
        return files_->ImportTypeWageFile(file, errorFile, total, imported, HostProgressView().Get(), ImportConfirm(),
                                          this);
      },
      [this] { LoadStagedPage(); });
}

void TfrmNjfgz_rc_axz::btnExportCbzgClick(vcl::TObject*) {
  std::string source;
  wages_->GetImportTemplatePath(source);
  ExportIntoTemplateCopy(*wages_, {source}, [this](const std::string& file) {
    return files_->ExportInsuredPersons(file, HostProgressView().Get());
  });
}

void TfrmNjfgz_rc_axz::ExportMenuSelected(const std::string& entry) {
  // The comparison turns the entry into the tickedOnly flag: "select_item" gives true, "all_item"
  // false. Other entries do nothing.
  if (entry == "select_item" || entry == "all_item") ExportPersons(entry == "select_item");
}

// The ticked persons, or every staged person (a condition without page or filter).
void TfrmNjfgz_rc_axz::ExportPersons(bool tickedOnly) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  rtl::ComPtr<host::Injfgz_rykzItems> persons;
  if (tickedOnly) {
    persons = CollectCheckedPersons();
    if (persons->GetCount() == 0) return ui->ShowInfo("导出失败：请先选择要导出的数据。", 0);
  } else if (ShownPersons() == 0) {
    return ui->ShowInfo("导出失败：没有数据可以导出。", 0);
  }
  std::string source;
  files_->GetTypeTemplatePath(source);
  ExportIntoTemplateCopy(*wages_, {source, true}, [&](const std::string& file) {
    // The staged persons are queried inside the callback, so the service is asked only once
    // ExportIntoTemplateCopy gets as far as writing the file.
    if (!tickedOnly) {
      rtl::ComPtr<host::Injfgz_qc> everything;
      wages_->NewQueryCondition(everything);
      rows_->QueryStagedTypeRows(everything.Get(), persons, HostProgressView().Get());
    }
    return files_->ExportTypeRows(file, persons.Get(), HostProgressView().Get());
  });
}

// Writes the refused persons of a submission in the by-type form. The error rows are by-person
// items, which ExportTypeRows does not take, so their ids are used to pick the matching persons
// out of the submitted list.
void TfrmNjfgz_rc_axz::ExportErrorPersons(host::Injfgz_rykzItems& submitted) {
  if (!errorRows_ || errorRows_->GetCount() == 0) return common::GetIUIService()->ShowInfo("没有数据可以导出", 0);
  // A set, because a person may be refused in several rows. With A, B and C submitted and two
  // error rows for B, the set holds B once and the file gets B's submitted entry once.
  std::set<std::string> refused;
  for (int32_t i = 0; i < errorRows_->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_ryItem> row;
    errorRows_->GetItem(i, row);
    if (row) refused.insert(PersonIdOf(*row));
  }
  rtl::ComPtr<host::Injfgz_rykzItems> persons;
  rows_->NewTypeItems(persons);
  for (int32_t i = 0; i < submitted.GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_rykzItem> person;
    submitted.GetItem(i, person);
    // Walking the submitted list keeps its order in the file; an error row whose id was not
    // submitted adds nothing.
    if (person && refused.contains(PersonIdOf(*person))) persons->Add(person.Get());
  }
  std::string source;
  files_->GetTypeTemplatePath(source);
  ExportIntoTemplateCopy(*wages_, {source, false, true}, [&](const std::string& file) {
    return files_->ExportTypeRows(file, persons.Get(), HostProgressView().Get());
  });
}

}  // namespace velquor
