#pragma once
// Where the client's requests go: the current connection. The network session reseats
// it on every new connection; without one, a request is dropped. The world's handlers
// and movement send through it and never see the connection itself.
#include "common/bytes.h"

namespace kv::net {

class CNetConnection;

class Outbox {
 public:
  void Reseat(CNetConnection* connection) { connection_ = connection; }
  // Queues a finished request; nothing without a connection or for an empty message.
  void Send(Bytes message) const;

 private:
  CNetConnection* connection_ = nullptr;
};

}  // namespace kv::net
