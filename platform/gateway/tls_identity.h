#pragma once
// The simulator's TLS identity, made in memory at start: a test certificate authority and a server
// certificate it signs for the given names (DNS names, or IP addresses written as such). Nothing of it
// is written except the authority's certificate, by the server, for clients to trust.

#include <openssl/types.h>

#include <string>
#include <vector>

namespace gateway {

class TlsIdentity {
public:
  explicit TlsIdentity(const std::vector<std::string>& serverNames);
  TlsIdentity(const TlsIdentity&) = delete;
  TlsIdentity& operator=(const TlsIdentity&) = delete;
  ~TlsIdentity();

  X509* ServerCertificate() const { return serverCertificate_; }
  EVP_PKEY* ServerKey() const { return serverKey_; }
  // The authority's certificate, PEM.
  const std::string& AuthorityPem() const { return authorityPem_; }
  X509* Authority() const { return authority_; }
  // A client certificate the authority signs (PEM) and its key (PEM, encrypted with keyPassword).
  void IssueClientCertificate(const std::string& commonName, const std::string& keyPassword,
                              std::string& certificatePem, std::string& keyPem) const;

private:
  EVP_PKEY* authorityKey_ = nullptr;
  X509* authority_ = nullptr;
  EVP_PKEY* serverKey_ = nullptr;
  X509* serverCertificate_ = nullptr;
  std::string authorityPem_;
};

}  // namespace gateway
