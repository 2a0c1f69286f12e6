/*
 * Carries out macro actions for this client by reaching into the speech, play, gump and world
 * sessions and sending requests through the outbox. Window actions are split by kind: the
 * backpack, spellbook and chat each have their own path, and the rest map to a gump kind through
 * KindOf. Open either creates the window or asks the server for it. Close, Minimize and Restore go
 * to an existing window through Apply. Skill names are matched against the server's list without
 * regard to letter case.
 */
#include "app/client_macros.h"

#include <array>
#include <cctype>

#include "gumps/gump_manager.h"
#include "gumps/gump_opener.h"
#include "gumps/radar_gump.h"
#include "net/requests/item_requests.h"
#include "net/requests/other_requests.h"
#include "text/utf16.h"
#include "world/mobile_object.h"

namespace kv::app {
namespace {

using config::MacroAction;
using config::MacroWindow;

// Compares letter by letter after lowering each byte as unsigned char, so "Magery" and "MAGERY"
// match; strings of different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The window kind a macro names, or 0 when this client has none for it.
int KindOf(MacroWindow window) {
  switch (window) {
    case MacroWindow::Configuration:
      return gumps::kKindOptions;
    case MacroWindow::Paperdoll:
      return gumps::kKindPaperdoll;
    case MacroWindow::Status:
      return gumps::kKindStatus;
    case MacroWindow::Journal:
      return gumps::kKindText;
    case MacroWindow::Skills:
      return gumps::kKindSkills;
    case MacroWindow::Overview:
      return gumps::kKindRadarSmall;
    default:
      return 0;
  }
}

}  // namespace

// Only while it still exists: the server forgets nothing, but a use of a serial the
// client no longer knows would act on something the player cannot see.
void ClientMacroActions::UseLastObject() {
  world::handlers::WorldContext& context = parts_.world.context();
  const uint32_t serial = context.state.lastUsedObject;
  // A serial of 0 means nothing has been used yet.
  if (serial == 0 || !parts_.world.world().FindObject(serial)) return;
  std::array<uint8_t, 8> message{};
  parts_.outbox.Send(net::BuildUseRequest(message, serial));
}

std::optional<int> ClientMacroActions::LastSpell() const {
  // A negative value from the gump side means no spell has been cast.
  const int last = parts_.gumps.worldGumps().LastSpell();
  if (last < 0) return std::nullopt;
  return last;
}

void ClientMacroActions::Paste() {
  parts_.speech.Paste(text::Utf16FromUtf8(parts_.display.ClipboardText()));
}

void ClientMacroActions::Window(MacroAction action, MacroWindow window) {
  const world::WorldManager& world = parts_.world.world();
  // Every window action needs a player.
  if (!world.hasPlayer()) return;
  if (window == MacroWindow::Backpack) {
    BackpackWindow(action);
    return;
  }
  if (window == MacroWindow::Spellbook) {
    SpellbookWindow(action);
    return;
  }
  if (window == MacroWindow::Chat) {
    ChatWindow(action);
    return;
  }
  const int kind = KindOf(window);
  // Kinds this client lacks are ignored.
  if (kind == 0) return;
  gumps::GumpManager& manager = parts_.gumps.manager();
  const gumps::GumpObject player{world.player().serial, false, true};
  // Open always creates or raises by kind; only the other actions need a window that is already
  // there.
  if (action == MacroAction::Open) {
    gumps::OpenGump(manager, player, kind, nullptr, false);
    return;
  }
  // The overview radar is looked up by its own finder, not by the player's serial.
  if (kind == gumps::kKindRadarSmall) {
    Apply(action, gumps::FindRadarGump(manager));
    return;
  }
  Apply(action, gumps::FindExistingGump(manager, player, kind == gumps::kKindPaperdoll, false));
}

// The backpack's window is a container's: it opens as a double click on the pack does.
void ClientMacroActions::BackpackWindow(MacroAction action) {
  constexpr size_t kLayerBackpack = 21;
  const world::ItemObject* pack = parts_.world.world().player().layers[kLayerBackpack];
  if (!pack) return;
  if (action == MacroAction::Open) {
    std::array<uint8_t, 8> message{};
    // Recorded as the last used object, so a later UseLastObject repeats the open.
    parts_.world.context().state.lastUsedObject = pack->serial;
    parts_.outbox.Send(net::BuildUseRequest(message, pack->serial));
    return;
  }
  // Close, Minimize and Restore act only on a container window already open for this pack's
  // serial.
  const gumps::GumpObject object{pack->serial, true, false};
  Apply(action, gumps::FindExistingGump(parts_.gumps.manager(), object, false, false));
}

// The server opens the player's book when asked, as Alt+B does.
void ClientMacroActions::SpellbookWindow(MacroAction action) {
  constexpr uint8_t kOpenSpellbookCommand = 0x43;
  if (action == MacroAction::Open) {
    std::array<uint8_t, 8> message{};
    parts_.outbox.Send(net::BuildCommand(message, kOpenSpellbookCommand, ""));
    return;
  }
  // Acts on the first spellbook window that is not already closing; with none, nothing happens.
  for (const auto& gump : parts_.gumps.manager().gumps()) {
    if (gump->IsSpellbook() && !gump->closing()) return Apply(action, gump.get());
  }
}

void ClientMacroActions::ChatWindow(MacroAction action) {
  if (action == MacroAction::Open) {
    // With no openChat callback the Open action does nothing.
    if (parts_.openChat) parts_.openChat();
    return;
  }
  for (const auto& gump : parts_.gumps.manager().gumps()) {
    if (gump->IsChat() && !gump->closing()) {
      Apply(action, gump.get());
      return;
    }
  }
}

void ClientMacroActions::Apply(MacroAction action, gumps::CGump* open) {
  if (!open) return;
  if (action == MacroAction::Close) {
    open->Close();
  } else if (action == MacroAction::Minimize) {
    open->Minimize();
  } else {
    open->Restore();
  }
}

std::optional<int> ClientMacroActions::SkillNumber(std::string_view name) const {
  const auto& names = parts_.world.context().state.skillNames;
  for (size_t i = 0; i < names.size(); ++i) {
    // The result counts from 1: a match with the third listed name returns 3.
    if (SameName(names[i].name, name)) return int(i) + 1;
  }
  return std::nullopt;
}

void ClientMacroActions::AllNames() {
  world::WorldManager& world = parts_.world.world();
  if (!world.hasPlayer()) return;
  const uint32_t self = world.player().serial;
  // The names come back as labels over each creature.
  world.lists().mobiles.ForEach([&](world::MobileObject* mobile) {
    // No request is sent for the player's own serial; each other mobile gets one.
    if (mobile->serial == self) return;
    std::array<uint8_t, 16> buffer{};
    parts_.outbox.Send(net::BuildNameRequest(buffer, mobile->serial));
  });
}

void ClientMacroActions::HotKeyRan(uint32_t key, bool ctrl, bool alt) {
  // Digits, letters, the blank, the keypad and the punctuation keys type characters.
  const bool typesCharacter =
      (key >= 0x20 && key <= 0x5A) || (key >= 0x60 && key <= 0x6F) || (key >= 0xBA && key <= 0xE2);
  // The key that ran the macro would also type its character into the entry line, so that one
  // character is dropped; with Ctrl or Alt held, no character is typed.
  if (typesCharacter && !ctrl && !alt) parts_.speech.entry().SwallowNextChar();
}

}  // namespace kv::app
