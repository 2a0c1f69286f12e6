// The manager's side of the player's window layout: the windows a record reopens.
#include <algorithm>

#include "gumps/gump_manager.h"
#include "gumps/status_gump.h"
#include "gumps/text_gump.h"

namespace kv::gumps {
namespace {

constexpr size_t kPlaceFields = 3;  // x, y, minimized
constexpr size_t kSizedFields = 5;  // and width, height

bool Holds(const DesktopRecord& record, DesktopRecordType type, size_t fields) {
  return record.type == uint8_t(type) && record.values.size() == fields;
}

}  // namespace

bool GumpManager::RestoreFromDesktop(const DesktopRecord& record) {
  const auto& v = record.values;
  if (Holds(record, DesktopRecordType::Text, kSizedFields) && context_.journal) {
    CGump* journal =
        AddGump(std::make_unique<CTextGump>(context_, *context_.journal, v[0], v[1], v[3], v[4]));
    if (v[2] != 0) journal->Minimize();
    return true;
  }
  const uint32_t player = context_.requests ? context_.requests->PlayerSerial() : 0;
  if (Holds(record, DesktopRecordType::Status, kPlaceFields) && player != 0) {
    CStatusGump* status = OpenStatusGump(*this, player, true, false);
    status->Restore();
    status->Move(v[0] - status->x, v[1] - status->y, true, nullptr, true);
    if (v[2] != 0) status->Minimize();
    context_.requests->RequestStatus(player);
    return true;
  }
  if (Holds(record, DesktopRecordType::Skills, kSizedFields) && player != 0) {
    // The window opens where it was once the server's skill list answers.
    std::erase_if(pending_, [&](const DesktopRecord& r) { return r.type == record.type; });
    pending_.push_back(record);
    context_.requests->RequestSkills();
    return true;
  }
  // The chat window opens when the server says so; its record says where, and stays
  // in the layout (kept in its place) while the window is not open.
  constexpr size_t kChatFields = 8;
  if (Holds(record, DesktopRecordType::Chat, kChatFields)) chatRecord_ = record;
  // Paperdoll, options, fighting style and spell icons are opened from their records
  // once those windows exist.
  return false;
}

std::optional<DesktopRecord> GumpManager::TakePending(uint8_t type) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const DesktopRecord& r) { return r.type == type; });
  if (it == pending_.end()) return std::nullopt;
  DesktopRecord record = std::move(*it);
  pending_.erase(it);
  return record;
}

}  // namespace kv::gumps
