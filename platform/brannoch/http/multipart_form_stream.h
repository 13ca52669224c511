#pragma once
// A multipart/form-data body (RFC 7578) built in memory as fields and files are added; a client posts it
// with the content type that names its boundary.

#include <string>
#include <string_view>

#include "rtl/memory_stream.h"

namespace brannoch {

class TIdMultiPartFormDataStream : public rtl::MemoryStream {
public:
  TIdMultiPartFormDataStream();

  const std::string& Boundary() const { return boundary_; }
  // "multipart/form-data; boundary=" and the boundary.
  std::string RequestContentType() const { return "multipart/form-data; boundary=" + boundary_; }

  // A text field; a Content-Type line only when contentType is given.
  void AddFormField(std::string_view name, std::string_view value, std::string_view contentType = {});
  // A file field with the file's bytes; the name sent is the path's last part. Raises rtl::EFileError when
  // the file cannot be read.
  void AddFile(std::string_view name, const std::string& path,
               std::string_view contentType = "application/octet-stream");

private:
  void AddPart(const std::string& headers, std::string_view content);

  std::string boundary_;
  std::string parts_;  // every part so far, without the closing boundary
};

}  // namespace brannoch
