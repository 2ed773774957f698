#pragma once
// A test with a peer of its own for a Socket.IO client to connect to.
#include <gtest/gtest.h>

#include <memory>

#include "FastSocketOptions.h"
#include "PeerProcess.h"
#include "TestCertificates.h"

namespace testpeer {

// The peer on wss with the certificate for 127.0.0.1, or with the one for another host.
PeerOptions TlsPeerOptions(const TestCertificates& certs, bool wrongHost = false);

class SocketPeerTest : public ::testing::Test {
 protected:
  void StartPeer(PeerOptions options = {});
  // Starts the peer on wss; the fast options returned trust the CA of its certificate.
  platform::SocketIOOptions StartTlsPeer(const TestCertificates& certs);
  // Runs once the peer has started.
  virtual void PreparePeer() {}

  std::unique_ptr<PeerProcess> peer_;
};

}  // namespace testpeer
