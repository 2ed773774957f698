#pragma once
// A throw-away PKI for TLS tests, made with the openssl command in a fresh temporary
// folder that is removed again: a trusted CA, a server certificate it signed for
// 127.0.0.1, one it signed for another host name only, and an unrelated CA.
#include <string>

namespace testpeer {

class TestCertificates {
 public:
  TestCertificates();
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  const std::string& Error() const { return error_; }  // empty when all were made
  std::string CaCert() const { return dir_ + "/ca.pem"; }
  std::string OtherCaCert() const { return dir_ + "/other-ca.pem"; }
  std::string ServerCert() const { return dir_ + "/server.pem"; }  // SAN IP:127.0.0.1
  std::string ServerKey() const { return dir_ + "/server.key"; }
  std::string WrongHostCert() const { return dir_ + "/wronghost.pem"; }  // SAN DNS:elsewhere.test
  std::string WrongHostKey() const { return dir_ + "/wronghost.key"; }

 private:
  std::string dir_;
  std::string error_;
};

}  // namespace testpeer
