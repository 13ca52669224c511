#pragma once
// TCbjfxxglPage: what the employer and contractor association pages share. The page lists the company's
// fully matched contribution records not yet associated, lets the user narrow them and pick the tax office
// and sub-office, and submits the association; failed items may be sent again until the user closes the
// result. On success the flow goes on with the identity check.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "common/intf/cbjfxxgl_intf.h"
#include "common/intf/kjywr_intf.h"
#include "forms/CbjfxxglPage_members.h"
#include "ostrane/core/flow_page.h"
#include "rtl/com_ptr.h"

namespace controls {
class TPopSearchTree;
}  // namespace controls
namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

// Shown when no fully matched record waits for association.
extern const char* const kNoMatchedRecordText;

// What the employer and contractor pages do differently: their records, registrations and submission.
class TContributionKind {
public:
  virtual ~TContributionKind() = default;
  virtual std::string Title() const = 0;
  virtual std::string GridSection() const = 0;
  // The columns between "序号" and the two link columns.
  virtual std::span<const common::TGridTitle> RecordTitles() const = 0;
  virtual void NewRecords(common::ICbjfxxglIntf& service) = 0;
  virtual bool QueryRecords(common::ICbjfxxglIntf& service, const std::string& djxh,
                            host::IProgressView* progress) = 0;
  virtual int RecordCount() const = 0;
  // The texts of a record's columns (index from 0), masked as shown.
  virtual std::vector<std::string> RecordTexts(int index) const = 0;
  virtual void DeleteRecord(int index) = 0;
  virtual void ShowRecordDetail(int index) = 0;
  // The company's registrations of this kind; null on failure.
  virtual rtl::ComPtr<common::IItems> QueryRegistrations(common::ICbjfxxglIntf& service, const std::string& djxh,
                                                         host::IProgressView* progress) = 0;
  // One submission item per record, for the two tax-office codes.
  virtual void BuildSubmission(common::ICbjfxxglIntf& service, const std::string& zgswjgDm,
                               const std::string& zgswksDm) = 0;
  // Sends the submission; the failed items are then those whose result code is not the success code.
  virtual bool SendSubmission(common::ICbjfxxglIntf& service, const std::string& djxh,
                              host::IProgressView* progress) = 0;
  virtual int SubmittedCount() const = 0;
  virtual int FailedCount() const = 0;
  // The result dialog of the pass; true for "重新提交".
  virtual bool ShowPassResult() = 0;
  // The failed items become the submission.
  virtual void KeepFailedItems() = 0;
};

class TCbjfxxglPage : public TFlowPage, public forms::CbjfxxglPageMembers {
public:
  TCbjfxxglPage(vcl::TComponent* owner, std::unique_ptr<TContributionKind> kind);
  ~TCbjfxxglPage() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnRetryClick(vcl::TObject* sender);
  void DoPrev() override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  controls::TPopSearchTree* TaxOfficePicker() const { return swjg_; }
  controls::TPopSearchTree* SubOfficePicker() const { return swksfj_; }
  bool Loaded() const { return loaded_; }
  // A data row's link cell was clicked (row from 1).
  void ClickCell(int row, int col);

protected:
  void Prepare() override;
  void Next() override;

private:
  void InitGrid();
  void CreatePickers();
  void LoadTaxOffices(bool subOffices, const nlohmann::json* parent, const std::string& filter,
                      nlohmann::json& children) const;
  void LoadAndFill();
  void LoadRecords();
  void FillGrid();
  void FillCompanyFields();
  bool Validate();
  bool RegisteredAtChosenOffice(bool& blocked);
  bool SubmitAssociation();
  void RefreshItem();
  std::string ChosenCode(const controls::TPopSearchTree& picker) const;

  std::unique_ptr<TContributionKind> kind_;
  std::string djxh_, nsrsbh_, nsrmc_;
  common::TKjywrEntity association_, registration_;
  grid::TAdvStringGrid* grid_ = nullptr;
  controls::TPopSearchTree* swjg_ = nullptr;
  controls::TPopSearchTree* swksfj_ = nullptr;
  std::vector<common::TGridTitle> titles_;
  bool loading_ = false;
  bool loaded_ = false;
  bool busy_ = false;
  bool associatedAny_ = false;
};

}  // namespace ostrane
