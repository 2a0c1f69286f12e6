#pragma once
// The stand-in server's conference chat. Every user starts in the lobby; users make
// conferences of their own (with a password if they like), join and leave them, list
// them and their users, speak, emote, send private messages and change their chat
// names. Each member of a conference sees who comes and goes; the creator of a
// conference is its moderator. What a user cannot do is answered with the sentence that
// says why (no such user, the conference is full, ...).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chat_wire.h"
#include "world.h"

namespace kv::server {

class ChatService {
 public:
  using Deliver = std::function<void(SessionId, const Message&)>;
  static constexpr std::u16string_view kLobby = u"Lobby";
  static constexpr size_t kLobbyCapacity = 64;
  static constexpr size_t kConferenceCapacity = 8;

  explicit ChatService(Deliver deliver, size_t conferenceCapacity = kConferenceCapacity);

  // 0xB5: the user opens chat as `name`, or as `fallback` (the character's name) when
  // the client has no chat name yet.
  void Open(SessionId id, std::u16string_view name, std::u16string_view fallback);
  // 0xB3 from a user who opened chat; anything else is ignored.
  void Request(SessionId id, const ChatRequest& request);
  // The connection is gone.
  void Leave(SessionId id);

  bool InChat(SessionId id) const { return users_.count(id) != 0; }
  // The conference a user is in; empty when none.
  std::u16string ConferenceOf(SessionId id) const;
  std::vector<std::u16string> Members(std::u16string_view conference) const;

 private:
  struct User {
    std::u16string name;
    std::u16string conference;
  };
  struct Conference {
    std::u16string password;
    size_t capacity = kConferenceCapacity;
    SessionId moderator = 0;
    std::vector<SessionId> members;
  };

  void Say(SessionId id, uint16_t number, std::u16string_view text);
  void Join(SessionId id, std::u16string_view nameAndPassword);
  void Create(SessionId id, std::u16string_view nameAndPassword);
  void Enter(SessionId id, const std::u16string& conference);
  void Depart(SessionId id);
  void ListConferences(SessionId id);
  void ListUsers(SessionId id);
  void Whisper(SessionId id, std::u16string_view nameAndText);
  void Rename(SessionId id, std::u16string_view name);
  void Quit(SessionId id);

  void Notice(SessionId to, uint16_t number, std::u16string_view first,
              std::u16string_view second = {});
  void NoticeConference(const Conference& conference, uint16_t number, std::u16string_view first,
                        std::u16string_view second = {}, SessionId except = 0);
  // The name with its standing digit in front.
  std::u16string Tagged(SessionId id) const;
  std::optional<SessionId> FindUser(std::u16string_view name) const;
  std::u16string FreeName(std::u16string_view wanted, SessionId self) const;

  Deliver deliver_;
  size_t conferenceCapacity_;
  std::map<SessionId, User> users_;
  std::map<std::u16string, Conference, std::less<>> conferences_;
};

}  // namespace kv::server
