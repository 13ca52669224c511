#pragma once
// What the unit and the construction-unit association views share: the company's facts above, the add
// and release buttons, the search and the grid of registrations; the first load 100 ms after showing
// (given up with command 1316 to the host), and after every change a reload, a fresh search and the
// information handed on. The views say where their registrations come from and what a change does.

#include <memory>
#include <span>
#include <string>

#include "common/grid_columns.h"
#include "forms/AssociationViewBase_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace velquor {

class TAssociationGrid;

class TAssociationViewBase : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::AssociationViewBaseMembers {
public:
  TAssociationViewBase(vcl::TComponent* owner, const std::string& params);
  ~TAssociationViewBase() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnXzglClick(vcl::TObject* sender);
  void btnJcglClick(vcl::TObject* sender);

  TAssociationGrid* Grid() const { return grid_.get(); }
  // Whether a registration is chosen.
  virtual bool HasCurrent() const = 0;

  // The company's facts and those of the current registration.
  void ShowUnitInfo();
  // Reload, clear the search, show the facts and search again.
  void ReloadAll();

protected:
  // The grid's section and columns.
  virtual std::string GridSection() const = 0;
  virtual std::span<const common::TGridTitle> GridTitles() const = 0;
  // Forgets the current registration before the first load.
  virtual void ForgetCurrent() = 0;
  virtual bool LoadRegistrations() = 0;
  // The current registration's payer status code, authority name and office name.
  virtual void CurrentFacts(std::string& jfrzt, std::string& zgswjgMc, std::string& zgswksMc) const = 0;
  virtual void Search() = 0;
  virtual void ClearSearchBoxes() = 0;
  virtual void AddAssociation() = 0;
  // Releases the ticked rows; the button's state is set afterwards.
  virtual void ReleaseTicked() = 0;
  virtual void ShowDetails(int entry) = 0;

  // Searching starts from a clear grid and a disabled release.
  void StartSearch();

private:
  std::unique_ptr<TAssociationGrid> grid_;
};

}  // namespace velquor
