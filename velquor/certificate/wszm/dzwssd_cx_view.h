#pragma once
// TFrmDzwssdCx (menu code 01-19-03-00): the social-insurance tax documents delivered to the company in a
// range of delivery dates, page by page; each is downloaded as a PDF rendered from the authority's
// template. The hint strip shows whether the company signed the delivery confirmation and its route;
// "签订电子文书确认书" opens the signing dialog.

#include <string>

#include "common/intf/tax_doc_service_intf.h"
#include "forms/FrmDzwssdCx_members.h"
#include "rtl/com_ptr.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kDeliveredDocsMenuCode[] = "01-19-03-00";
inline constexpr char kConfirmationTemplate[] = "社会保险费文书电子送达确认书.html";

class TFrmDzwssdCx : public Tfrm_PageViewBase, public forms::FrmDzwssdCxMembers {
public:
  TFrmDzwssdCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDzwssdCx(vcl::TComponent* owner) : TFrmDzwssdCx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnXyqdClick(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  void InitGrid();
  void QueryDocuments();
  void DownloadDocument(int row);
  void SignConfirmation();
  void RefreshConfirmationState();

  grid::TAdvStringGrid* Grid() const { return grid_; }
  bool Signed() const { return signed_; }
  int Route() const { return route_; }

private:
  void ShowDocumentRow(int row, common::ITaxDocContentItem& document, int64_t index);

  std::string area_;
  rtl::ComPtr<common::ITaxDoc_qc> condition_;
  rtl::ComPtr<common::ITaxDocContentItems> documents_;
  grid::TAdvStringGrid* grid_ = nullptr;
  bool signed_ = false;
  int route_ = 0;
};

}  // namespace velquor
