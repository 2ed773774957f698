/*
 * Starts a test's peer, plain or on TLS, and pairs the TLS one with client options that trust its
 * CA.
 */
#include "SocketPeerTest.h"

namespace testpeer {

PeerOptions TlsPeerOptions(const TestCertificates& certs, bool wrongHost) {
  PeerOptions options;
  options.tlsCert = wrongHost ? certs.WrongHostCert() : certs.ServerCert();
  options.tlsKey = wrongHost ? certs.WrongHostKey() : certs.ServerKey();
  return options;
}

void SocketPeerTest::StartPeer(PeerOptions options) {
  peer_ = std::make_unique<PeerProcess>(options);
  // A failed ASSERT leaves only this function: PreparePeer is skipped, but StartTlsPeer carries
  // on.
  ASSERT_EQ(peer_->StartError(), "");
  PreparePeer();
}

platform::SocketIOOptions SocketPeerTest::StartTlsPeer(const TestCertificates& certs) {
  StartPeer(TlsPeerOptions(certs));
  platform::SocketIOOptions options = FastSocketOptions();
  options.extraCaFile = certs.CaCert();
  return options;
}

}  // namespace testpeer
