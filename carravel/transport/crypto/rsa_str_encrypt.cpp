/*
 * Sends a text over a pipe to a child process for encryption and takes the encrypted text out of
 * the reply. The constructor registers the object as "RSAEnc", and Class() supplies the method
 * table through which a call by name reaches the same method.
 */
#include "carravel/transport/crypto/rsa_str_encrypt.h"

#include "carravel/transport/pipe/pipe_wire_text.h"

namespace carravel {

namespace {

constexpr char kRSAMethod[] = "RSAPrc.RSAStringEncrypt";

// The child may ask for the same work: its text content in, the encrypted text out ("" on failure).
void RSAStringEncryptByName(PipeCallable& self, PipeRecord&, rtl::MemoryStream& stream, std::string& result) {
  PipeRecordPtr content = NewPDataContent();
  if (!ReadContent(stream, *content)) return;
  // The cast holds because this function stands only in the table that TRSAStrEncrypt::Class()
  // returns.
  static_cast<TRSAStrEncrypt&>(self).RSAStringEncrypt(TextFromWire(content->Text(content::kText)), result);
}

const PipeMethodTable kRsaEncryptMethods{{"RSAStringEncrypt", &RSAStringEncryptByName}};
const PipeClass kRsaEncryptClass{&kRsaEncryptMethods, nullptr};

}  // namespace

TRSAStrEncrypt::TRSAStrEncrypt(void* owner) : TBasePipeSvrDeal(owner) { Registry().Register(0, "RSAEnc", *this); }

const PipeClass& TRSAStrEncrypt::Class() const { return kRsaEncryptClass; }

bool TRSAStrEncrypt::RSAStringEncrypt(const std::string& text, std::string& encrypted) {
  encrypted.clear();
  // Kept outside the try block: a child that cannot be started raises, while a failed exchange
  // returns false.
  NeedPipeServer();
  PipeRecordPtr request = NewPRSAEncData();
  PipeRecordPtr response = NewPRSAEncData();
  request->SetText(rsa_data::kText, WireText(text));
  try {
    const bool done = Channel()->SyncSendData(kRSAMethod, *request, kRSAEncryptTimeoutMs, response.get());
    if (done) encrypted = TextFromWire(response->Text(rsa_data::kText));
    return done;
  } catch (...) {
    return false;
  }
}

}  // namespace carravel
