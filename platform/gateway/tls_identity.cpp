/*
 * Builds a small X.509 chain with OpenSSL: a self-signed authority, a server certificate signed by
 * it, and client certificates on request. Each certificate takes the same path: a new P-256 key,
 * the common fields from NewCertificate, then issuer name, extensions and finally the signature,
 * which covers all that was set before. The authority's key and certificate stay in the object,
 * because later client certificates are signed with them. Failed checks surface as
 * std::runtime_error naming the step.
 */
#include "gateway/tls_identity.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace gateway {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key");
  return key;
}

bool IsIpAddress(const std::string& name) {
  // Sixteen bytes hold the larger of the two results, an IPv6 address.
  unsigned char buffer[16];
  return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

// The context gives OpenSSL both certificates: a subject key identifier of "hash" is computed from
// the certificate's own public key, while an authority key identifier is copied from the issuer.
// The key must therefore be set before this is called.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Check(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

X509* NewCertificate(const char* commonName, EVP_PKEY* key) {
  X509* certificate = X509_new();
  Check(certificate != nullptr, "certificate");
  // Version numbers start at zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(certificate, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear, the 16 bytes encode as a positive ASN.1 integer without an extra
  // leading zero byte.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
  BN_free(number);
  // Starting an hour in the past lets clients whose clocks run a little behind accept the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                             0);
  return certificate;
}

std::string SubjectAltNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ",";
    text += (IsIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  return text;
}

// Takes over the BIO and frees it. The text is copied first, because data points into the BIO's
// own memory.
std::string MemoryText(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<size_t>(size));
  BIO_free(bio);
  return text;
}

std::string Pem(X509* certificate) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, certificate);
  return MemoryText(bio);
}

}  // namespace

TlsIdentity::TlsIdentity(const std::vector<std::string>& serverNames) {
  authorityKey_ = NewKey();
  authority_ = NewCertificate("M7 Gateway Test CA", authorityKey_);
  X509_set_issuer_name(authority_, X509_get_subject_name(authority_));
  AddExtension(authority_, authority_, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(authority_, authority_, NID_key_usage, "critical,keyCertSign,cRLSign");
  // This must be in place before the server certificate is made, whose "keyid:always" extension
  // copies it and fails without it.
  AddExtension(authority_, authority_, NID_subject_key_identifier, "hash");
  Check(X509_sign(authority_, authorityKey_, EVP_sha256()) > 0, "signing the authority");

  serverKey_ = NewKey();
  // Without names the certificate is for "localhost" and carries no alternative names.
  serverCertificate_ = NewCertificate(serverNames.empty() ? "localhost" : serverNames.front().c_str(), serverKey_);
  X509_set_issuer_name(serverCertificate_, X509_get_subject_name(authority_));
  AddExtension(serverCertificate_, authority_, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(serverCertificate_, authority_, NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(serverCertificate_, authority_, NID_ext_key_usage, "serverAuth");
  AddExtension(serverCertificate_, authority_, NID_subject_key_identifier, "hash");
  AddExtension(serverCertificate_, authority_, NID_authority_key_identifier, "keyid:always");
  if (!serverNames.empty()) {
    AddExtension(serverCertificate_, authority_, NID_subject_alt_name, SubjectAltNames(serverNames));
  }
  Check(X509_sign(serverCertificate_, authorityKey_, EVP_sha256()) > 0, "signing the server certificate");
  authorityPem_ = Pem(authority_);
}

void TlsIdentity::IssueClientCertificate(const std::string& commonName, const std::string& keyPassword,
                                         std::string& certificatePem, std::string& keyPem) const {
  EVP_PKEY* key = NewKey();
  X509* certificate = NewCertificate(commonName.c_str(), key);
  X509_set_issuer_name(certificate, X509_get_subject_name(authority_));
  AddExtension(certificate, authority_, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(certificate, authority_, NID_ext_key_usage, "clientAuth");
  bool signedOk = X509_sign(certificate, authorityKey_, EVP_sha256()) > 0;
  certificatePem = Pem(certificate);
  BIO* bio = BIO_new(BIO_s_mem());
  // With neither a pass phrase buffer nor a callback given, OpenSSL reads the last argument as a
  // NUL-terminated pass phrase.
  PEM_write_bio_PrivateKey(bio, key, EVP_aes_256_cbc(), nullptr, 0, nullptr,
                           const_cast<char*>(keyPassword.c_str()));
  keyPem = MemoryText(bio);
  X509_free(certificate);
  EVP_PKEY_free(key);
  // Checked only after the certificate and key are freed, so a failed signature throws without
  // leaking them. Both output strings have been written by then.
  Check(signedOk, "signing the client certificate");
}

TlsIdentity::~TlsIdentity() {
  X509_free(serverCertificate_);
  EVP_PKEY_free(serverKey_);
  X509_free(authority_);
  EVP_PKEY_free(authorityKey_);
}

}  // namespace gateway
