/*
 * Renders one certificate into a PDF: the QR picture is made first, then the template is loaded,
 * the seal picture fetched, the detail rows built and the report exported. During the export the
 * report calls back with its components, and the callback fills memos and pictures by their names
 * from the object's members. So certificate, seal and QR code must be in place before the export
 * begins. Failures reach the caller as false with a text in error, but trouble with encoding the
 * QR code or loading a picture is logged and the rendering goes on.
 */
#include "velquor/certificate/certificate_pdf.h"

#include <filesystem>
#include <map>

#include "common/log.h"
#include "common/service_accessors.h"
#include "qr/qr_code.h"
#include "report/report.h"
#include "rtl/json_member_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/certificate/certificate_details.h"
#include "velquor/certificate/certificate_texts.h"
#include "velquor/core/area_values.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

std::string SystemParameterValue(const std::string& name) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, "", value);
  return value;
}

// The memo texts of the certificate's header and footer.
std::map<std::string, std::string> HeaderTexts(const nlohmann::json& certificate) {
  return {{"mmoXtsbhm", rtl::JsonMemberText(certificate, "xtsphm")},
          {"mmoYear", rtl::JsonMemberText(certificate, "year")},
          {"mmoMonth", rtl::JsonMemberText(certificate, "month")},
          {"mmoDay", rtl::JsonMemberText(certificate, "day")},
          {"mmoSwjgMc", rtl::JsonMemberText(certificate, "zsjg")},
          {"mmoNsrsbh", rtl::JsonMemberText(certificate, "nsrsbh")},
          {"mmoNsrmc", rtl::JsonMemberText(certificate, "nsrmc")},
          {"mmoDxzje", "（大写）" + rtl::JsonMemberText(certificate, "hjjechn")},
          {"mmoXxzje", "￥" + rtl::JsonMemberText(certificate, "hjjenum")},
          {"mmoBz", "备注 " + rtl::JsonMemberText(certificate, "bz")},
          {"mmoDycs", PrintCountLine(rtl::JsonMemberText(certificate, "dycs"))}};
}

// The stream is a member that may already have been read, so it is rewound before the load. The
// catch keeps a bad image from ending the export: it is logged with the picture's name and the
// report goes on.
void LoadPicture(report::TfrxPictureView& picture, rtl::MemoryStream& stream, vcl::PictureCap cap) {
  try {
    stream.SetPosition(0);
    picture.LoadPictureFromStream(stream, cap);
  } catch (const std::exception& e) {
    common::LogError("[TFrmWszmDy.frxRptWszmBeforePrint]" + picture.Name + "：" + e.what());
  }
}

}  // namespace

// The picture and the national e-seal exclude each other: SealCertificatePdf tests the same switch
// before it seals.
bool TWszmCertificatePdf::PrintsSealPicture() const {
  return !common::GetISyspzxxIntf()->IsZjdzqz() && AreaPrintsSealPicture(area_);
}

void TWszmCertificatePdf::createQRCodeBMP(const nlohmann::json& certificate) {
  const std::string url = SystemParameterValue("WSZMCY_URL");
  if (url.empty()) return;
  qrCode_.reset();
  std::string bmp;
  std::string error;
  if (!qr::EncodeQrCodeBmp(CertificateQrText(url, area_, certificate), bmp, error)) {
    common::LogError("[TFrmWszmDy.createQRCodeBMP]异常：" + error);
    return;
  }
  qrCode_ = std::make_unique<rtl::MemoryStream>(bmp);
}

void TWszmCertificatePdf::FillObject(report::TfrxComponent& component) {
  if (auto* memo = dynamic_cast<report::TfrxMemoView*>(&component)) {
    const auto texts = HeaderTexts(certificate_);
    const auto text = texts.find(memo->Name);
    // A name that is not in the table leaves the memo as the template has it, so fixed captions
    // survive.
    if (text != texts.end()) memo->Text = text->second;
    return;
  }
  auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
  if (picture == nullptr) return;
  if (picture->Name == "PicSeal" && PrintsSealPicture() && seal_.Size() > 0) LoadPicture(*picture, seal_, kSealPictureCap);
  if (picture->Name == "picQrCode" && qrCode_ && qrCode_->Size() > 0) LoadPicture(*picture, *qrCode_, vcl::kGeneralPictureCap);
}

bool TWszmCertificatePdf::RenderCertificatePdf(const std::string& pdfPath, const std::string& printCount,
                                               const std::string& taxOffice, const nlohmann::json& certificate,
                                               std::string& error, bool merged) {
  taxOffice_ = taxOffice;
  const std::string templatePath = win::ResolvePathFrom(kCertificateTemplate, AppFolder());
  if (!win::FileExists(templatePath)) {
    error = "缺少文件：" + templatePath;
    return false;
  }
  try {
    createQRCodeBMP(certificate);
    report::TfrxReport report;
    report.Errors().Clear();
    if (!report.LoadFromFile(templatePath)) {
      error = "加载打印模板失败：" + ReportErrors(report);
      return false;
    }
    if (PrintsSealPicture()) {
      std::string ignored;
      // Area 2102 asks with "00", other areas with an empty text. The returned text is dropped, as
      // a missing picture does not stop the certificate.
      TSealUtils::GetSealPicture(taxOffice, area_ == "2102" ? "00" : "", ignored, &seal_);
    }
    // Anything but an object becomes an empty one, because setting a member and value() below
    // would throw on an array or a text. The print count overwrites the gateway's "dycs" in this
    // copy, and HeaderTexts reads it from there.
    certificate_ = certificate.is_object() ? certificate : nlohmann::json::object();
    certificate_["dycs"] = printCount;
    nlohmann::json lines = certificate_.value("mxlb", nlohmann::json::array());
    if (merged) {
      nlohmann::json mergedLines;
      if (!common::GetIWszmService()->MergeWszmDy(lines, mergedLines, error)) return false;
      lines = mergedLines;
    }
    vcl::TClientDataSet data;
    CreateCertificateDetails(data);
    // A "mxlb" that is present but no array adds no rows of its own; the loop that follows fills
    // up with empty ones. Three lines get two empty rows, seven get none.
    if (lines.is_array()) {
      for (const auto& line : lines) AppendCertificateDetail(data, &line);
    }
    while (data.RecordCount() < kCertificateMinimumRows) AppendCertificateDetail(data, nullptr);
    report::TfrxDBDataset dataset{kCertificateDataset, &data};
    report.DataSets.push_back(&dataset);
    report.OnBeforePrint = [this](report::TfrxComponent& component) { FillObject(component); };
    std::filesystem::create_directories(std::filesystem::path(win::ResolvePath(pdfPath)).parent_path());
    return ExportVoucherPdf(report, pdfPath, error);
  } catch (const std::exception& e) {
    error = std::string("生成PDF失败：") + e.what();
    return false;
  }
}

}  // namespace velquor
