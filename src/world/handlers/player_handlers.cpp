// The player and the connection: entering the world, server changes, the player's own
// updates, error popups.
#include <array>
#include <string>

#include "net/connection.h"
#include "net/requests/other_requests.h"
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/world_texts.h"
#include "world/hue.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world::handlers {
namespace {

MapRectangle ReadMapRectangle(Reader& r) {
  MapRectangle rect;
  rect.x = r.U16();
  rect.y = r.U16();
  rect.width = r.U16();
  rect.height = r.U16();
  return rect;
}

void SendStartupTipRequest(WorldContext& c) {
  std::array<uint8_t, 8> buffer{};
  // Asks for the tip after the last one seen: a lastTip of 0 asks for tip 1, and the number wraps
  // at 16 bits.
  c.Send(net::BuildTipRequest(buffer, uint16_t(c.settings.lastTip + 1), 0));
}

}  // namespace

void OnLoginConfirm(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  r->Skip(4);
  const uint16_t body = r->U16();
  const uint16_t x = r->U16();
  const uint16_t y = r->U16();
  const int16_t z = r->I16();
  const uint8_t direction = r->U8();
  const uint8_t viewMode = r->U8();
  r->Skip(4);
  const MapRectangle map = ReadMapRectangle(*r);
  if (!r->ok()) return;

  c.session().CloseWaitingGumps();
  c.session().SetWindowTitle(std::string(c.session().CharacterName()) + " (" +
                             std::string(c.session().ServerName()) + ")");
  // The serial is set before player() is used, so the object changed below is the one with that
  // serial.
  c.world.SetPlayerSerial(serial);
  PlayerObject& player = c.world.player();
  player.serial = serial;
  player.graphic = body & kGraphicMask;
  player.direction = direction & kDirectionMask;
  // Body and direction are set before MovePlayer so the player enters its cell already with them.
  MovePlayer(c, x, y, z);
  c.state.viewMode = viewMode;
  c.state.mapRect = map;
  // The view is centred before the surroundings load around the same spot.
  c.view().CenterView(x, y, z, viewMode);
  c.world.surroundings().LoadAround(x, y);
  c.session().CloseLoginGumps();
  c.lines.PrintSystemMessage(texts::kWelcome);
  // The world counts as entered only after the player, view and map are set; the tip request comes
  // last.
  c.net.worldEntered = true;
  if (c.settings.showTips) SendStartupTipRequest(c);
}

void OnServerChange(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // Only the view mode and map rectangle are used; the player is not moved by this message.
  r->Skip(6);
  const uint8_t viewMode = r->U8();
  const MapRectangle map = ReadMapRectangle(*r);
  if (!r->ok()) return;
  c.state.mapRect = map;
  c.state.viewMode = viewMode;
  c.view().SetViewMode(viewMode);
  c.net.worldEntered = true;
}

void OnPlayerUpdate(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint16_t body = r->U16();
  r->Skip(1);
  const uint16_t hue = r->U16();
  const uint8_t flags = r->U8();
  const uint16_t x = r->U16();
  const uint16_t y = r->U16();
  const uint16_t viewMode = r->U16();
  const uint8_t direction = r->U8();
  const int8_t z = r->I8();
  if (!r->ok()) return;
  // A serial that is not the player's shows an error box and changes nothing.
  if (!c.world.hasPlayer() || !c.world.IsPlayerSerial(serial)) {
    c.session().ShowMessageBox(texts::kZChangeForNonPlayer, texts::kErrorTitle);
    return;
  }
  PlayerObject& player = c.world.player();
  c.gumps().CloseTransientGump();
  c.state.viewMode = viewMode;
  c.view().CenterView(x, y, z, viewMode);
  player.graphic = body & kGraphicMask;
  player.direction = direction & kDirectionMask;
  // MovePlayer comes before ResetWalk, so the walk restarts from the new position.
  MovePlayer(c, x, y, z);
  player.hue = NormaliseHue(hue);
  const uint8_t oldFlags = player.statusFlags;
  c.world.SetStatusFlags(player, flags);
  c.world.surroundings().LoadAround(x, y);
  c.movement().ResetWalk(x, y, z);
  // The status gump is redrawn only when the flags changed.
  if (oldFlags != flags) c.gumps().RedrawStatus(serial);
}

void OnLoginComplete(WorldContext& c, Bytes m) {
  // Only the message's size is checked; it carries nothing else that is read.
  if (!OpenFields(m)) return;
  c.net.worldEntered = true;
  c.session().EnterWorldMode();
}

void OnErrorPopup(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t code = r->U8();
  if (!r->ok()) return;
  c.session().CloseWaitingGumps();
  // Whether the login gump is open picks the text, and for code 1 whether the client exits.
  const bool loginOpen = c.session().LoginGumpOpen();
  switch (code) {
    case 0:
      c.session().ShowMessageBox(
          loginOpen ? texts::kIncorrectPassword : texts::kIncorrectPasswordShort, {});
      break;
    case 1:
      if (loginOpen) {
        c.session().ShowMessageBox(texts::kCharacterGone, {});
        c.session().ForgetPlayedCharacter();
      } else {
        c.session().ShowMessageBox(texts::kCharacterGoneClosing, {});
        c.session().ExitClient();
      }
      break;
    case 2:
      c.session().ShowMessageBox(texts::kCharacterExists, {});
      break;
    case 5:
      c.session().ShowMessageBox(texts::kAnotherCharacterOnline, {});
      break;
    case 6:
      c.session().ShowMessageBox(texts::kSynchronisationError, {});
      break;
    case 7:
      c.session().ShowMessageBox(texts::kIdleWarning, {});
      break;
    // Codes 3, 4 and any above 7 all show this text.
    default:
      c.session().ShowMessageBox(texts::kCouldNotAttach, {});
      break;
  }
}

void OnWebPage(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const std::string address = ReadRestText(*r);
  // An empty address opens nothing.
  if (!r->ok() || address.empty()) return;
  c.session().OpenWebPage(address);
}

void OnFeatureFlags(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint16_t flags = r->U16();
  if (!r->ok()) return;
  // Only bit 0 of the flags is kept.
  c.state.paperdollFeature = (flags & 1) != 0;
}

}  // namespace kv::world::handlers
