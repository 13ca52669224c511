#pragma once
// Answer objects: TResponse keeps an answer text and parses it into entries when it is set;
// TMultiPartFormDataDecoder extracts nothing (its parse only clears the entries); TJWHttpResponse reads
// an XML answer: each child element of the root becomes an entry (name trimmed and lower-cased, an
// empty text removes the entry), except "data", whose Base64 text is decoded into the data.

#include "carravel/transport/http/form_data.h"
#include "rtl/com_ptr.h"

namespace carravel {

template <class Intf>
class TResponse : public TBaseMultiPartFormData<Intf> {
public:
  std::string GetText() override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    Parse();
  }
  void SaveToFile(const std::string& fileName) override { WriteFileBytes(fileName, text_); }
  void SaveToStream(rtl::Stream& stream) override;
  void LoadFromFile(const std::string& fileName) override { SetText(ReadFileBytes(fileName)); }
  void LoadFromStream(rtl::Stream& stream) override;

protected:
  virtual void Parse() = 0;

  std::string text_;
};

class TMultiPartFormDataDecoder : public TResponse<common::IFormDataDecoder> {
public:
  std::string GetBoundary() override { return boundary_; }
  std::string GetContentType() override { return contentType_; }
  void SetBoundary(const std::string& boundary) override { boundary_ = boundary; }
  void SetContentType(const std::string& contentType) override { contentType_ = contentType; }

protected:
  void Parse() override { entries_.Clear(); }

private:
  std::string boundary_;
  std::string contentType_;
};

class TJWHttpResponse : public TResponse<common::IJWHttpResponse> {
public:
  std::string GetData() override { return data_; }
  void SaveDataToFile(const std::string& fileName) override { WriteFileBytes(fileName, data_); }
  void SaveDataToStream(rtl::Stream& stream) override;

protected:
  // A malformed answer raises the parser's error (kind and offset); one without a root element raises
  // "响应文件个税不正确：未找到[root]节点。".
  void Parse() override;

private:
  std::string data_;
};

rtl::ComPtr<common::IFormDataDecoder> NewFormDecoder();
rtl::ComPtr<common::IJWHttpResponse> NewJWHttpResponse();

}  // namespace carravel
