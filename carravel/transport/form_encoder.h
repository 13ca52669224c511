#pragma once
// TMultiPartFormDataEncoder: text fields and files written as a multipart/form-data body (RFC 7578).
// Each part is "--" boundary, CR LF, its Content-Disposition line (form-data; name, and for a file the
// filename and a Content-Type line for the file's extension), an empty line and the value or the
// file's bytes; parts are separated by CR LF, a file part by two. The body ends with CR LF (when there
// was a part), "--" boundary "--" and CR LF. A '"', CR or LF in a name or filename is percent-encoded.

#include "carravel/transport/http/form_data.h"
#include "rtl/com_ptr.h"

namespace carravel {

class TMultiPartFormDataEncoder : public TBaseMultiPartFormData<common::IFormDataEncoder> {
public:
  TMultiPartFormDataEncoder() { Reset(); }

  // Also makes a new boundary: the local time "yyyymmddhhnnsszzz", and the content type for it.
  void Clear() override;
  std::string GetBoundary() override { return boundary_; }
  std::string GetContentType() override { return contentType_; }
  void SetBoundary(const std::string& boundary) override { boundary_ = boundary; }
  void SetContentType(const std::string& contentType) override { contentType_ = contentType; }
  void Reset() override { Clear(); }
  void AddField(const std::string& name, const std::string& value) override { entries_.Set(name, value, false); }
  void AddFile(const std::string& name, const std::string& filePath) override { entries_.Set(name, filePath, true); }
  void SaveToFile(const std::string& fileName) override;
  void SaveToStream(rtl::Stream& stream) override;

private:
  std::string boundary_;
  std::string contentType_;
};

rtl::ComPtr<common::IFormDataEncoder> NewFormEncoder();

}  // namespace carravel
