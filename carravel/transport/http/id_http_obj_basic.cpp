// The "BASIC" body coding: the host's file cipher under the settings' pass phrase, through two working
// files that are the user's only and are deleted whatever the outcome.

#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/http/id_http_obj.h"
#include "common/service_accessors.h"
#include "rtl/file_stream.h"
#include "rtl/memory_stream.h"
#include "win/path.h"

namespace carravel {

namespace {

// Encrypts or decrypts a byte string by passing it through disk: the input is written to one file,
// the host's cipher turns that into a second, and the second is read back as the result. Both
// directions share one routine and differ only in the cipher method and file names they hand it.
// The object owning the two paths outlives that routine, so its destructor deletes them after the
// result is read or an exception leaves.
class WorkingFiles {
public:
  WorkingFiles(std::string source, std::string target) : source_(std::move(source)), target_(std::move(target)) {}
  ~WorkingFiles() {
    win::DeleteFile(source_);
    win::DeleteFile(target_);
  }
  // A copy's destructor would delete the files while the other object still needs them.
  WorkingFiles(const WorkingFiles&) = delete;
  WorkingFiles& operator=(const WorkingFiles&) = delete;

  const std::string& Source() const { return source_; }
  const std::string& Target() const { return target_; }

private:
  std::string source_;
  std::string target_;
};

using FileCipher = bool (host::IBaseFuncs::*)(const std::string&, const std::string&, int32_t, const std::string&);

// On false, result keeps its old value; it is assigned only after the target has been loaded.
bool ThroughFileCipher(FileCipher cipher, const WorkingFiles& files, const std::string& bytes, std::string& result) {
  {
    // The inner block destroys this stream before the cipher is given the path.
    rtl::FileStream source(files.Source(), rtl::FileMode::CreateNew);
    source.WriteBuffer(bytes.data(), bytes.size());
  }
  const std::string passPhrase = BasicPassPhrase(CarravelSettingsFile());
  if (!(common::GetIBaseFuncs().Get()->*cipher)(files.Source(), files.Target(), 1, passPhrase)) return false;
  rtl::MemoryStream target;
  target.LoadFromFile(files.Target());
  result = target.Bytes();
  return true;
}

}  // namespace

bool TIdHttpObj::BasicEncrypt(const std::string& bytes, std::string& cipher) {
  const std::string stem = BasicStem("Request");
  // The temporary WorkingFiles lives until the full return expression ends; a stem ending in "ab1"
  // gives "ab1_Gzip.gzip" and "ab1_Encrpt.dat".
  return ThroughFileCipher(&host::IBaseFuncs::EncryptFile, WorkingFiles(stem + "_Gzip.gzip", stem + "_Encrpt.dat"),
                           bytes, cipher);
}

bool TIdHttpObj::BasicDecrypt(const std::string& bytes, std::string& plain) {
  const std::string stem = BasicStem("Response");
  return ThroughFileCipher(&host::IBaseFuncs::DecryptFile,
                           WorkingFiles(stem + "_Encrypt.dat", stem + "_Decrypt.dat"), bytes, plain);
}

}  // namespace carravel
