#pragma once
// Where the client's requests go: the connection. The network session seats it once on
// its one connection object, which every later server connection reuses; unseated, a
// request is dropped. The world's handlers and movement send through it and never see
// the connection itself.
#include "common/bytes.h"

namespace kv::net {

class CNetConnection;

class Outbox {
 public:
  void Seat(CNetConnection* connection) { connection_ = connection; }
  // Queues a finished request; nothing without a connection or for an empty message.
  void Send(Bytes message) const;

 private:
  CNetConnection* connection_ = nullptr;
};

}  // namespace kv::net
