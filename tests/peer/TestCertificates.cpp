/*
 * Makes the keys and certificates by running openssl through the shell, all in the constructor.
 * The CA has to come first because both server certificates are signed with its key. The first
 * command that fails stops the rest and leaves a message in error_, while the destructor still
 * removes the folder.
 */
#include "TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testpeer {

namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

TestCertificates::TestCertificates() {
  std::string pattern = (std::filesystem::temp_directory_path() / "chess-tls-XXXXXX").string();
  // mkdtemp writes the final name into its argument, so it needs a writable copy with a
  // terminating zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    error_ = "mkdtemp failed";
    return;
  }
  dir_ = buffer.data();
  const std::string d = "'" + dir_ + "'";
  auto makeCa = [&](const std::string& name, const std::string& subject) {
    return Run("openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj '/CN=" + subject + "' -keyout " + d +
               "/" + name + ".key -out " + d + "/" + name + ".pem -addext basicConstraints=critical,CA:TRUE" +
               " -addext keyUsage=critical,keyCertSign,cRLSign");
  };
  auto makeLeaf = [&](const std::string& name, const std::string& san) {
    // The temporary stream is closed at the end of this statement, so the extension file is
    // complete before openssl reads it.
    std::ofstream(dir_ + "/" + name + ".ext") << "subjectAltName=" << san << "\nbasicConstraints=CA:FALSE\n"
                                              << "extendedKeyUsage=serverAuth\n";
    return Run("openssl req -newkey rsa:2048 -nodes -sha256 -subj '/CN=chess test server' -keyout " + d + "/" + name +
               ".key -out " + d + "/" + name + ".csr") &&
           Run("openssl x509 -req -sha256 -days 2 -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
               "/ca.key -CAcreateserial -extfile " + d + "/" + name + ".ext -out " + d + "/" + name + ".pem");
  };
  if (!makeCa("ca", "chess test CA") || !makeCa("other-ca", "unrelated test CA") ||
      !makeLeaf("server", "IP:127.0.0.1") || !makeLeaf("wronghost", "DNS:elsewhere.test")) {
    error_ = "openssl could not make the test certificates in " + dir_;
  }
}

TestCertificates::~TestCertificates() {
  if (!dir_.empty()) {
    std::error_code ec;
    // The error_code overload reports a failure without throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
}

}  // namespace testpeer
