/*
 * Keeps the chat state, with users keyed by session and conferences keyed by name, and turns each
 * request into notices sent through the deliver callback. Open registers a user under a name no
 * other user holds and puts them in the lobby. Request hands each code to Say, Join, Create,
 * Whisper, Rename and the rest, and Leave or Quit take the user out and forget them. Only Enter
 * sets a user's conference and only Depart clears it, and each changes the conference's member
 * list in the same step. Conferences that users make are erased when their last member departs;
 * the lobby, made by the constructor, stays.
 */
#include "chat_service.h"

#include <algorithm>

namespace kv::server {
namespace {

// Notice numbers: the sentence of each is the client's chat text number + 19.
enum : uint16_t {
  kAlreadyIn = 1,
  kJoined = 2,
  kLeft = 3,
  kNoConference = 4,
  kConferenceExists = 5,
  kNameWanted = 6,
  kCreated = 7,
  kWrongPassword = 8,
  kFull = 9,
  kNoUser = 26,
  kNowKnownAs = 30,
  kNameInUse = 31,
  kSaid = 37,
  kEmoted = 38,
  kPrivate = 39,
  kConferenceList = 40,
  kUserList = 41,
  kAskConference = 1003,
  kCloseWindow = 1004,
  kOpenWindow = 1005,
  kAddUser = 1006,
  kRemoveUser = 1007,
  kLeftConference = 1008,
  kEnteredConference = 1009,
};

constexpr uint16_t kSystemStanding = 5;
constexpr std::u16string_view kNotOffered = u"That is not offered here.";

// "name{password}" or "name".
std::pair<std::u16string, std::u16string> SplitPassword(std::u16string_view text) {
  // The password is the text between the first '{' and a '}' that ends the text; without both, the
  // whole text is the name and the password is empty. For example, u"Room{pw}" has open 4 and size
  // 8, giving the name "Room" and the password substr(5, 2), which is "pw".
  const size_t open = text.find(u'{');
  if (open == std::u16string_view::npos || text.back() != u'}') return {std::u16string(text), {}};
  return {std::u16string(text.substr(0, open)),
          std::u16string(text.substr(open + 1, text.size() - open - 2))};
}

std::u16string Joined(const std::vector<std::u16string>& names) {
  std::u16string out;
  // A separator goes before every name but the first, so {"A", "B"} gives "A, B" and an empty list
  // gives an empty text.
  for (const std::u16string& name : names) out += (out.empty() ? u"" : u", ") + name;
  return out;
}

}  // namespace

ChatService::ChatService(Deliver deliver, size_t conferenceCapacity)
    : deliver_(std::move(deliver)), conferenceCapacity_(conferenceCapacity) {
  // The lobby is made here with its own capacity, and Depart never erases it, so Open and the
  // return-to-lobby request always find it.
  conferences_[std::u16string(kLobby)].capacity = kLobbyCapacity;
}

void ChatService::Notice(SessionId to, uint16_t number, std::u16string_view first,
                         std::u16string_view second) {
  deliver_(to, ChatNoticeMessage(number, first, second));
}

void ChatService::NoticeConference(const Conference& conference, uint16_t number,
                                   std::u16string_view first, std::u16string_view second,
                                   SessionId except) {
  // The message is built once, and the same one is handed to every member except `except`.
  const Message message = ChatNoticeMessage(number, first, second);
  for (SessionId member : conference.members) {
    if (member != except) deliver_(member, message);
  }
}

std::u16string ChatService::Tagged(SessionId id) const {
  const User& user = users_.at(id);
  auto conference = conferences_.find(user.conference);
  // A user is tagged as moderator only while in the conference they moderate; elsewhere the same
  // user is tagged "0".
  const bool moderator = conference != conferences_.end() && conference->second.moderator == id;
  return (moderator ? u"1" : u"0") + user.name;
}

std::optional<SessionId> ChatService::FindUser(std::u16string_view name) const {
  // This is a linear search over all users, comparing names exactly.
  for (const auto& [id, user] : users_) {
    if (user.name == name) return id;
  }
  return std::nullopt;
}

std::u16string ChatService::FreeName(std::u16string_view wanted, SessionId self) const {
  std::u16string name(wanted);
  // Tries the wanted name, then the name plus " 2", " 3" and so on, and a name already held by
  // `self` counts as free. With "Bo" and "Bo 2" held by others, the '2' pass sets "Bo 2", the '3'
  // pass sets "Bo 3", and the '4' pass finds "Bo 3" free and returns it.
  for (char16_t suffix = u'2'; suffix <= u'9'; ++suffix) {
    const auto holder = FindUser(name);
    if (!holder || *holder == self) return name;
    name = std::u16string(wanted) + u' ' + suffix;
  }
  return name;
}

std::u16string ChatService::ConferenceOf(SessionId id) const {
  auto it = users_.find(id);
  return it == users_.end() ? std::u16string() : it->second.conference;
}

std::vector<std::u16string> ChatService::Members(std::u16string_view conference) const {
  std::vector<std::u16string> names;
  auto it = conferences_.find(conference);
  if (it == conferences_.end()) return names;
  // Names come in the order the members entered, and an unknown conference gives an empty list.
  for (SessionId member : it->second.members) names.push_back(users_.at(member).name);
  return names;
}

void ChatService::Open(SessionId id, std::u16string_view name, std::u16string_view fallback) {
  // A user who already opened chat only gets the window notice again under their current name, and
  // the name they ask for now is ignored.
  if (auto it = users_.find(id); it != users_.end()) {
    Notice(id, kOpenWindow, it->second.name);
    return;
  }
  users_[id].name = FreeName(name.empty() ? fallback : name, id);
  Notice(id, kOpenWindow, users_[id].name);
  Enter(id, std::u16string(kLobby));
}

void ChatService::Request(SessionId id, const ChatRequest& request) {
  // Requests from sessions that never opened chat are dropped, so every handler below can use
  // users_.at(id) without the key being missing.
  if (!InChat(id)) return;
  switch (request.code) {
    case u'a':
      Say(id, kSaid, request.text);
      break;
    case u'b':
      Say(id, kEmoted, request.text);
      break;
    case u'c':
      Join(id, request.text);
      break;
    case u'd':
      Create(id, request.text);
      break;
    case u'e':
      Enter(id, std::u16string(kLobby));
      break;
    case u'f':
      ListConferences(id);
      break;
    case u'g':
      ListUsers(id);
      break;
    case u'h':
      Whisper(id, request.text);
      break;
    case u's':
      Rename(id, request.text);
      break;
    case u'z':
      Quit(id);
      break;
    default:
      // An unknown code is answered with a plain chat line, not a numbered notice.
      deliver_(id, ChatTextMessage(kSystemStanding, kNotOffered));
      break;
  }
}

void ChatService::Say(SessionId id, uint16_t number, std::u16string_view text) {
  // Empty text sends nothing, and the speaker is among the members the line goes to.
  if (text.empty()) return;
  auto it = conferences_.find(users_.at(id).conference);
  if (it == conferences_.end()) return;
  NoticeConference(it->second, number, Tagged(id), text);
}

void ChatService::Join(SessionId id, std::u16string_view nameAndPassword) {
  const auto [name, password] = SplitPassword(nameAndPassword);
  if (name.empty()) {
    Notice(id, kAskConference, {});
    return;
  }
  // The checks run in a fixed order: no such conference, already in it, wrong password, full. Only
  // a request that passes all four reaches Enter. A conference made without a password has an
  // empty one, so only the bare name joins it.
  auto it = conferences_.find(name);
  if (it == conferences_.end()) {
    Notice(id, kNoConference, name);
  } else if (users_.at(id).conference == name) {
    Notice(id, kAlreadyIn, name);
  } else if (it->second.password != password) {
    Notice(id, kWrongPassword, name);
  } else if (it->second.members.size() >= it->second.capacity) {
    Notice(id, kFull, name);
  } else {
    Enter(id, name);
  }
}

void ChatService::Create(SessionId id, std::u16string_view nameAndPassword) {
  const auto [name, password] = SplitPassword(nameAndPassword);
  if (name.empty()) {
    Notice(id, kNameWanted, {});
    return;
  }
  if (conferences_.count(name)) {
    Notice(id, kConferenceExists, name);
    return;
  }
  Conference& conference = conferences_[name];
  conference.password = password;
  conference.capacity = conferenceCapacity_;
  // The creator is made moderator before Enter, so the first notices already tag them as
  // moderator.
  conference.moderator = id;
  Notice(id, kCreated, name);
  Enter(id, name);
}

void ChatService::Enter(SessionId id, const std::u16string& name) {
  auto it = conferences_.find(name);
  // Entering the conference one is already in does nothing. Capacity is checked before Depart, so
  // a user turned away stays where they were; Enter checks it again because Open, Create and the
  // lobby request call it without Join's checks.
  if (it == conferences_.end() || users_.at(id).conference == name) return;
  if (it->second.members.size() >= it->second.capacity) {
    Notice(id, kFull, name);
    return;
  }
  // `it` stays valid across Depart: erasing from a std::map only invalidates the erased entry, and
  // the old conference differs from this one by the check above.
  Depart(id);
  Conference& conference = it->second;
  users_.at(id).conference = name;
  conference.members.push_back(id);
  Notice(id, kLeftConference, {});
  Notice(id, kEnteredConference, name);
  // The newcomer is sent an add notice for every member, itself included; `except` keeps the next
  // two notices from reaching it a second time.
  for (SessionId member : conference.members) Notice(id, kAddUser, Tagged(member));
  NoticeConference(conference, kAddUser, Tagged(id), {}, id);
  NoticeConference(conference, kJoined, users_.at(id).name, name, id);
}

void ChatService::Depart(SessionId id) {
  User& user = users_.at(id);
  auto it = conferences_.find(user.conference);
  // The conference is cleared before anything else, so the user ends in no conference even when
  // theirs no longer exists.
  user.conference.clear();
  if (it == conferences_.end()) return;
  Conference& conference = it->second;
  // The user is removed before the notices go out, so only the remaining members receive them.
  std::erase(conference.members, id);
  NoticeConference(conference, kRemoveUser, user.name);
  NoticeConference(conference, kLeft, user.name);
  // A conference of users' own ends with its last member; the lobby stays.
  if (conference.members.empty() && it->first != kLobby) conferences_.erase(it);
}

void ChatService::ListConferences(SessionId id) {
  std::vector<std::u16string> names;
  // Every conference is listed in the map's sorted order, including the lobby and full or
  // password-protected ones.
  for (const auto& [name, conference] : conferences_) names.push_back(name);
  Notice(id, kConferenceList, Joined(names));
}

void ChatService::ListUsers(SessionId id) {
  const std::u16string conference = users_.at(id).conference;
  // A user in no conference gets two empty texts.
  Notice(id, kUserList, conference, Joined(Members(conference)));
}

void ChatService::Whisper(SessionId id, std::u16string_view nameAndText) {
  // The first space splits the name from the text: u"Bo hi there" sends "hi there" to Bo, and with
  // no space the whole text is the name and the text is empty. The recipient need not share a
  // conference, and the sender gets no notice when it succeeds.
  const size_t blank = nameAndText.find(u' ');
  const std::u16string_view name = nameAndText.substr(0, blank);
  const std::u16string_view text =
      blank == std::u16string_view::npos ? std::u16string_view() : nameAndText.substr(blank + 1);
  const std::optional<SessionId> to = FindUser(name);
  if (!to) {
    Notice(id, kNoUser, name);
    return;
  }
  Notice(*to, kPrivate, Tagged(id), text);
}

void ChatService::Rename(SessionId id, std::u16string_view name) {
  if (name.empty()) return;
  const auto holder = FindUser(name);
  // Taking one's own current name passes this check and is re-announced.
  if (holder && *holder != id) {
    Notice(id, kNameInUse, name);
    return;
  }
  User& user = users_.at(id);
  auto it = conferences_.find(user.conference);
  // The removal goes out under the old name before user.name changes, and the add goes out under
  // the new one.
  if (it != conferences_.end()) NoticeConference(it->second, kRemoveUser, user.name);
  user.name = std::u16string(name);
  if (it != conferences_.end()) NoticeConference(it->second, kAddUser, Tagged(id));
  Notice(id, kNowKnownAs, name);
}

void ChatService::Quit(SessionId id) {
  // The close notice is sent while the user is still known; Leave does nothing for sessions that
  // never opened chat.
  Notice(id, kCloseWindow, {});
  Leave(id);
}

void ChatService::Leave(SessionId id) {
  if (!InChat(id)) return;
  Depart(id);
  users_.erase(id);
}

}  // namespace kv::server
