#pragma once
// One tax-payment certificate, as the gateway returns it after an issue or a re-issue, rendered from the
// report template "Templates\print\完税证明.fr3" into a PDF with its QR code and, in the areas that print
// it, the tax office's seal picture. The issue view owns one; the re-issue view borrows a hidden one.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/memory_stream.h"

namespace report {
class TfrxComponent;
}

namespace velquor {

inline constexpr char kCertificateTemplate[] = "Templates\\print\\完税证明.fr3";
inline constexpr char kCertificateDataset[] = "frxDsWszm";
// At least this many detail rows are printed, the missing ones empty.
inline constexpr int kCertificateMinimumRows = 5;

class TWszmCertificatePdf {
public:
  explicit TWszmCertificatePdf(std::string areaCode) : area_(std::move(areaCode)) {}

  // Writes the certificate with the print count to pdfPath (its folder created); false with
  // "缺少文件：", "加载打印模板失败：" or "生成PDF失败：" and the report's errors, or the merge's text. With
  // merged the detail lines are merged first.
  bool RenderCertificatePdf(const std::string& pdfPath, const std::string& printCount, const std::string& taxOffice,
                            const nlohmann::json& certificate, std::string& error, bool merged);
  // Fills the QR-code stream from the system parameter "WSZMCY_URL"; without the address, or when the
  // code cannot be made, there is no stream and no code is printed.
  void createQRCodeBMP(const nlohmann::json& certificate);

  const std::string& TaxOffice() const { return taxOffice_; }
  const nlohmann::json& Certificate() const { return certificate_; }
  bool HasQrCode() const { return qrCode_ != nullptr; }

private:
  bool PrintsSealPicture() const;
  void FillObject(report::TfrxComponent& component);

  std::string area_;
  std::string taxOffice_;
  nlohmann::json certificate_;
  rtl::MemoryStream seal_;
  std::unique_ptr<rtl::MemoryStream> qrCode_;
};

}  // namespace velquor
