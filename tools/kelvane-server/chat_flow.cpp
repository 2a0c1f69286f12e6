// The conference chat of players in the world: requests go to the chat service, which
// answers through the sessions.
#include "chat_wire.h"
#include "client_requests.h"
#include "server_core.h"

namespace kv::server {

void ServerCore::OnOpenChat(Session& s, Bytes m) {
  const std::optional<std::u16string> name = ReadChatOpen(m);
  const Mobile* player = world_.FindMobile(s.player);
  if (!name || !player) return Drop(s, "bad open-chat request");
  chat_.Open(s.id, *name, WidenLatin1(player->name));
}

void ServerCore::OnChatRequest(Session& s, Bytes m) {
  const std::optional<ChatRequest> request = ReadChatRequest(m);
  if (!request) return Drop(s, "bad chat request");
  chat_.Request(s.id, *request);
}

}  // namespace kv::server
