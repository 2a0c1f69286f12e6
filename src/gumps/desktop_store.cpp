#include "gumps/desktop_store.h"

#include <algorithm>

#include "gumps/gump_manager.h"
#include "platform/files.h"

namespace kv::gumps {
namespace {

// Larger files are not layouts.
constexpr size_t kMaxDesktopBytes = 64 * 1024;

}  // namespace

std::string DesktopStore::Path() const {
  return platform::JoinPath(installDir_, DesktopFileName(slot_));
}

void DesktopStore::Load(int slot, uint32_t serial, GumpManager& manager) {
  kept_.clear();
  manager.SetChatRecord(std::nullopt);
  slot_ = DesktopFileName(slot).empty() ? -1 : slot;
  serial_ = serial;
  if (slot_ < 0) return;
  platform::RemoveStaleTemporaries(Path());
  // A pipe or a device in the file's place is no layout, and opening it must not wait.
  const platform::RegularFileRead read = platform::ReadRegularFile(Path(), kMaxDesktopBytes);
  if (read.status != platform::FileReadStatus::Ok) return;
  const std::optional<Desktop> desktop = ParseDesktop(read.bytes);
  if (!desktop || desktop->serial != serial) return;
  for (const DesktopRecord& record : desktop->records) {
    if (!manager.RestoreFromDesktop(record)) kept_.push_back(record);
  }
}

Desktop DesktopStore::Current(const GumpManager& manager) const {
  Desktop desktop{serial_, {}};
  std::vector<uint8_t> written;
  for (const auto& gump : manager.gumps()) {
    if (auto record = gump->DesktopRecordFor(serial_)) {
      written.push_back(record->type);
      desktop.records.push_back(std::move(*record));
    }
  }
  auto isWritten = [&written](uint8_t type) {
    return std::find(written.begin(), written.end(), type) != written.end();
  };
  const auto chat = uint8_t(DesktopRecordType::Chat);
  bool chatKept = false;
  for (const DesktopRecord& record : kept_) {
    // A kept record of a kind now open again was written above from the live window.
    if (isWritten(record.type)) continue;
    // The chat window may have moved since the file was read, and closed again.
    const bool chatPlace = record.type == chat && manager.chatRecord();
    desktop.records.push_back(chatPlace ? *manager.chatRecord() : record);
    chatKept = chatKept || record.type == chat;
  }
  if (!chatKept && !isWritten(chat) && manager.chatRecord()) {
    desktop.records.push_back(*manager.chatRecord());
  }
  return desktop;
}

bool DesktopStore::Save(const GumpManager& manager) const {
  if (slot_ < 0) return false;
  return platform::WriteFileAtomically(Path(), SerializeDesktop(Current(manager)));
}

}  // namespace kv::gumps
