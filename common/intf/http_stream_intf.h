#pragma once
// The objects with which the HTTP object sends forms and files and receives documents: multipart form
// bodies and answers that are parsed into named entries. Texts are UTF-8 strings; 8-bit texts (values,
// answers, file contents) are byte strings.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace rtl {
class Stream;
}

namespace common {

struct IFormData : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2023801B-190A-4789-80E1-86E94EB8C07B}");

  virtual int32_t GetCount() = 0;                                   // 1
  virtual std::string GetValue(int32_t index) = 0;                  // 2
  virtual std::string GetName(int32_t index) = 0;                   // 3
  // Names are compared without regard to case; "" when absent.
  virtual std::string GetValueOf(const std::string& name) = 0;      // 4
  virtual int32_t IndexOf(const std::string& name) = 0;             // 5 -1 when absent
  virtual bool IsFile(const std::string& name) = 0;                 // 6
  // The bytes of the file a file entry names; "" for a text entry or an absent name.
  virtual std::string GetFileContent(const std::string& name) = 0;  // 7
  virtual void Clear() = 0;                                         // 8
};

struct IFormDataEncoder : IFormData {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9C6C751F-AEB8-4926-8713-24EBE0626E17}");

  virtual std::string GetBoundary() = 0;                                           // 9
  virtual std::string GetContentType() = 0;                                        // 10
  // The content type is not changed with it.
  virtual void SetBoundary(const std::string& boundary) = 0;                       // 11
  virtual void SetContentType(const std::string& contentType) = 0;                 // 12
  // No entries and a new boundary.
  virtual void Reset() = 0;                                                        // 13
  // A name given before keeps its place and takes the new value and kind.
  virtual void AddField(const std::string& name, const std::string& value) = 0;    // 14
  virtual void AddFile(const std::string& name, const std::string& filePath) = 0;  // 15
  virtual void SaveToFile(const std::string& fileName) = 0;                        // 16
  // The multipart body from the stream's start; the stream is left at its start.
  virtual void SaveToStream(rtl::Stream& stream) = 0;                              // 17
};

struct IResponseData : IFormData {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E4CDEB94-A78D-4E57-ADEC-1D4E1D231AD3}");

  virtual std::string GetText() = 0;                          // 9
  // Stores the answer and parses it.
  virtual void SetText(const std::string& text) = 0;          // 10
  virtual void SaveToFile(const std::string& fileName) = 0;   // 11
  // The answer at the stream's position.
  virtual void SaveToStream(rtl::Stream& stream) = 0;         // 12
  virtual void LoadFromFile(const std::string& fileName) = 0;  // 13
  // The stream's whole content from its start becomes the answer.
  virtual void LoadFromStream(rtl::Stream& stream) = 0;       // 14
};

struct IFormDataDecoder : IResponseData {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{056CFBFF-E10D-4002-8FD2-7A414A2F4636}");

  virtual std::string GetBoundary() = 0;                              // 15
  virtual std::string GetContentType() = 0;                           // 16
  virtual void SetBoundary(const std::string& boundary) = 0;          // 17
  virtual void SetContentType(const std::string& contentType) = 0;    // 18
};

struct IJWHttpResponse : IResponseData {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4C4D1A39-9870-497B-88CA-F0E164012A10}");

  // The decoded bytes of the answer's "data" element.
  virtual std::string GetData() = 0;                              // 15
  virtual void SaveDataToFile(const std::string& fileName) = 0;   // 16
  // The data from the stream's start.
  virtual void SaveDataToStream(rtl::Stream& stream) = 0;         // 17
};

}  // namespace common
