/*
 * Carries out what item windows, the paperdoll and the world pointer ask of the player's hands: it
 * builds and sends look, use, pick-up, drop, equip and other requests, and opens windows through
 * the gump manager. A lift keeps one held item in held_ until a drop, an equip or the end of the
 * drag clears it, and stores where the item came from as the drag record in the shared world
 * state. The constructor registers the session with the pointer for target questions, and the
 * destructor withdraws that and the bark-click handler, so neither calls into a destroyed session.
 * Reach combines a square of kReach tiles around the player with line of sight from the player's
 * eye.
 */
#include "app/item_hands_session.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/input/seam_set.h"
#include "audio/sound_ids.h"
#include "data/tile_flags.h"
#include "gumps/gump_opener.h"
#include "gumps/yes_no_gump.h"
#include "net/requests/item_requests.h"
#include "net/requests/other_requests.h"
#include "world/item_objects.h"
#include "world/line_of_sight.h"
#include "world/mobile_object.h"

namespace kv::app {
namespace {

constexpr uint8_t kSkillsRequest = 5;
// The container serial DropOnWorld sends for a drop onto the ground.
constexpr uint32_t kGround = 0xFFFFFFFF;
// Sent as both x and y when the held item is dropped onto a mobile.
constexpr uint16_t kNoPlace = 0xFFFF;
// Hue and font of the profile bark on the paperdoll.
constexpr uint16_t kSystemHue = 0x3B2;
constexpr uint16_t kSystemFont = 3;

// Both items must be flagged stackable, as well as sharing graphic and hue, for the held item to
// join the stack under it.
bool SameStack(const world::ItemObject& under, const gumps::HeldItem& held) {
  namespace flags = data::tile_flags;
  return under.graphic == held.graphic && under.hue == held.hue &&
         (under.GetTileFlags() & flags::kStackable) && (held.tileFlags & flags::kStackable);
}

}  // namespace

ItemHandsSession::~ItemHandsSession() {
  pointer_.SetQuestions(nullptr);
  // Going through SetTexts also removes the bark-click handler from the old texts object.
  SetTexts(nullptr);
}

// The handler comes off the previous texts object before it goes on the new one, so an old texts
// object keeps no callback into this session.
void ItemHandsSession::SetTexts(SpeechTexts* texts) {
  if (texts_) texts_->SetOnBarkClick(nullptr);
  texts_ = texts;
  if (texts_) texts_->SetOnBarkClick([this](uint32_t serial) { BarkClicked(serial); });
}

void ItemHandsSession::BarkClicked(uint32_t serial) {
  world::ItemObject* object = world_.world().FindObject(serial);
  // A serial no longer in the world is ignored.
  if (!object) return;
  if (Targeting()) {
    Target(*object);
  } else if (requestHelp_) {
    requestHelp_(serial);
  }
}

bool ItemHandsSession::Targeting() const { return world_.context().state.targeting.active; }

void ItemHandsSession::Target(const world::ItemObject& item) {
  input::ClickedObject object;
  object.serial = item.serial;
  object.graphic = item.graphic;
  object.x = item.x;
  object.y = item.y;
  object.z = item.z;
  pointer_.AnswerTarget(object);
}

void ItemHandsSession::Look(uint32_t serial) {
  std::array<uint8_t, 8> message{};
  Send(net::BuildLookRequest(message, serial));
}

void ItemHandsSession::Use(uint32_t serial) {
  std::array<uint8_t, 8> message{};
  world_.context().state.lastUsedObject = serial;
  Send(net::BuildUseRequest(message, serial));
}

bool ItemHandsSession::PlayerIsGhost() const { return world_.context().state.dead; }

bool ItemHandsSession::IsPlayer(const world::MobileObject& mobile) const {
  const world::WorldManager& world = world_.world();
  return world.hasPlayer() && &mobile == &world.player();
}

// Only one item can be held: a second lift while one is held sends nothing and returns false.
// Otherwise the pick-up request goes out first, then the drag record and held item are filled from
// the item, and only then is the item removed from the world.
bool ItemHandsSession::Lift(world::ItemObject& item, int x, int y) {
  if (held_) return false;
  // An amount of 0 is lifted as 1: such an item sends a pick-up of 1 and is held with amount 1.
  const uint16_t amount = std::max<uint16_t>(1, item.amount);
  std::array<uint8_t, 8> message{};
  Send(net::BuildPickUpItem(message, item.serial, amount));

  world::handlers::DragRecord record;
  record.serial = item.serial;
  record.graphic = item.graphic;
  record.increment = item.increment;
  record.hue = item.hue;
  record.amount = amount;
  record.flags = item.statusFlags;
  record.x = item.x;
  record.y = item.y;
  record.z = item.z;
  // An equipped item records its wearer and layer; an item in a container records the container;
  // an item with no parent records neither and keeps only its x, y and z.
  if (item.parent && item.IsEquipped()) {
    record.ownerSerial = item.parent->serial;
    record.layer = item.layer;
  } else if (item.parent) {
    record.containerSerial = item.parent->serial;
  }
  world_.context().state.drag = record;
  held_ = gumps::HeldItem{item.serial, item.graphic, item.increment,
                          item.hue,    amount,       item.GetTileFlags()};
  item.RemoveFromWorld();
  windows_.OpenDrag(*held_, x, y);
  return true;
}

// Sends the drop and forgets the held item at once, without waiting for the server; nothing
// happens when nothing is held.
void ItemHandsSession::DropHeld(uint16_t x, uint16_t y, int8_t z, uint32_t container) {
  if (!held_) return;
  std::array<uint8_t, 16> message{};
  // The cast keeps z's byte, so a z of -5 is sent as 251.
  Send(net::BuildDropItem(message, held_->serial, x, y, uint8_t(z), container));
  held_.reset();
}

// Like DropHeld, clears the held item as soon as the equip request is sent.
void ItemHandsSession::EquipHeld(uint8_t layer, uint32_t mobile) {
  if (!held_) return;
  std::array<uint8_t, 16> message{};
  Send(net::BuildEquipItem(message, held_->serial, layer, mobile));
  held_.reset();
}

// With the player at (100, 100), a point at (103, 97) passes the distance test with 3 on each axis
// while (104, 100) fails; the sight line starts kEyeHeight above the player's z.
bool ItemHandsSession::NearPlayer(int x, int y, int z) const {
  const world::WorldManager& world = world_.world();
  if (!world.hasPlayer()) return false;
  const world::PlayerObject& player = world.player();
  if (std::abs(x - player.x) > kReach || std::abs(y - player.y) > kReach) return false;
  const world::SightPoint eye{player.x, player.y, player.z + world::kEyeHeight};
  return world::InLineOfSight(world.cells(), eye, {x, y, z});
}

// Tries in order: an object under the pointer that can contain items takes the held item when it
// is a mobile in reach or a matching stack in reach; otherwise the item goes onto the tile under
// the picture's foot, if that tile may hold it and is near the player. A false return sends
// nothing and leaves the item held.
bool ItemHandsSession::DropOnWorld(int x, int y, int w, int h) {
  if (!held_) return false;
  if (world::CellObject* object = pointer_.ObjectAtScreen(x, y, true)) {
    if (object->IsGameObject() && object->CanBeContained()) {
      auto& under = static_cast<world::ItemObject&>(*object);
      if (under.IsMobile()) {
        // A mobile out of reach refuses the drop outright instead of falling through to a ground
        // drop.
        if (!InReach(under)) return false;
        DropHeld(kNoPlace, kNoPlace, 0, under.serial);
        return true;
      }
      // A stack that does not match, or one out of reach, falls through to the ground drop below.
      if (SameStack(under, *held_) && InReach(under)) {
        DropHeld(uint16_t(under.x), uint16_t(under.y), int8_t(under.z), under.serial);
        return true;
      }
    }
  }
  // The tile under the picture's foot.
  world::CellObject* tile = pointer_.ObjectAtScreen(x + w / 2 - 22, y + h / 2 - 22, false);
  if (!tile) return false;
  namespace flags = data::tile_flags;
  const uint32_t tileFlags = tile->GetTileFlags();
  // Impassable tiles refuse the drop unless they are also flagged as a surface.
  if ((tileFlags & flags::kImpassable) && !(tileFlags & flags::kSurface)) return false;
  // Terrain gives its own z; any other tile gives its top z, so the item lands on top of it.
  const int z = tile->IsTerrain() ? tile->GetZ() : tile->GetTopZ();
  if (!NearPlayer(tile->x, tile->y, z)) return false;
  DropHeld(uint16_t(tile->x), uint16_t(tile->y), int8_t(z), kGround);
  return true;
}

// Measured from the outermost holder, so an item nested in containers is as near as its top
// container; anything whose outermost holder is the player is always in reach.
bool ItemHandsSession::InReach(const world::ItemObject& object) const {
  const world::ItemObject& outer = object.Outermost();
  if (outer.IsPlayer()) return true;
  return NearPlayer(outer.x, outer.y, outer.z);
}

void ItemHandsSession::ErrorSound() { PlaySound(audio::sounds::kRefused); }

void ItemHandsSession::ContainerClosed(world::ContainerObject& container) {
  world_.world().ForgetShownContents(container);
}

world::ItemObject* ItemHandsSession::FindItem(uint32_t serial) const {
  return world_.world().FindObject(serial);
}

// The layer an item of this graphic is worn on is read from its tile data's quality field.
uint8_t ItemHandsSession::LayerOf(uint16_t graphic) const {
  return world_.world().tiles().Static(graphic).quality;
}

uint32_t ItemHandsSession::FlagsOf(uint16_t graphic) const {
  return world_.world().tiles().Static(graphic).flags;
}

uint16_t ItemHandsSession::GumpNumberOf(uint16_t graphic) const {
  return world_.world().tiles().Static(graphic).animId;
}

// Opening the status window asks the server for the numbers itself (once).
void ItemHandsSession::OpenStatus(uint32_t serial) {
  gumps::GumpObject object{serial, false, true};
  gumps::OpenGump(manager_, object, gumps::kKindStatus, nullptr, false);
}

// Nothing is sent before the player exists; the request names the player's own serial.
void ItemHandsSession::RequestSkills() {
  const world::WorldManager& world = world_.world();
  if (!world.hasPlayer()) return;
  std::array<uint8_t, 16> message{};
  Send(net::BuildStatusRequest(message, kSkillsRequest, world.player().serial));
}

void ItemHandsSession::ToggleWarMode() {
  std::array<uint8_t, 8> message{};
  // Sends 0 when the player is in war mode and 1 otherwise, together with the stored combat
  // settings.
  Send(net::BuildWarMode(message, WarMode() ? 0 : 1, world_.context().state.combatSettings));
}

void ItemHandsSession::OpenJournal() {
  gumps::OpenGump(manager_, gumps::GumpObject{}, gumps::kKindText, nullptr, false);
}

void ItemHandsSession::OpenOptions() {
  gumps::OpenGump(manager_, gumps::GumpObject{}, gumps::kKindOptions, nullptr, false);
}

void ItemHandsSession::RequestHelp() {
  std::array<uint8_t, 300> message{};
  Send(net::BuildHelpRequest(message, 0, ""));
}

bool ItemHandsSession::WarMode() const {
  const world::WorldManager& world = world_.world();
  return world.hasPlayer() && world.player().warMode != 0;
}

bool ItemHandsSession::ChatAvailable() const { return world_.context().state.paperdollFeature; }

void ItemHandsSession::Ask(std::string_view question, std::function<void(bool yes)> answer) {
  manager_.Add(std::make_unique<gumps::CYesNoGump>(manager_.context(), std::string(question),
                                                   std::move(answer), manager_.screenWidth(),
                                                   manager_.screenHeight()));
}

void ItemHandsSession::AskLogOut() {
  // Any yes/no window still open, including one Ask opened, keeps a second question from being
  // added.
  for (const auto& g : manager_.gumps()) {
    if (g->kind() == "CYesNoGump" && !g->closing()) return;
  }
  manager_.Add(std::make_unique<gumps::CYesNoGump>(
      manager_.context(), "Quit         Kelvane Online?",
      [this](bool yes) {
        // A no, or a yes with no quit callback set, does nothing more.
        if (yes && quit_) quit_();
      },
      manager_.screenWidth(), manager_.screenHeight()));
}

void ItemHandsSession::RequestProfile(uint32_t serial) {
  std::array<uint8_t, 16> message{};
  Send(net::BuildProfileRequest(message, serial));
}

void ItemHandsSession::ProfileBark(gumps::CGump& paperdoll, int x, int y) {
  // Without a texts object the bark is dropped, as is DeadCannot's line.
  if (texts_) texts_->BarkOnWindow(paperdoll, x, y, "Character Profile", kSystemHue, kSystemFont);
}

void ItemHandsSession::DeadCannot() {
  if (texts_) texts_->PrintSystemMessage("I am dead and cannot do that.");
}

void ItemHandsSession::LiftFromWorld(uint32_t serial, int x, int y) {
  world::ItemObject* item = world_.world().FindObject(serial);
  // Mobiles are never lifted from the world, a ghost lifts nothing, and a serial not in the world
  // is ignored.
  if (!item || item->IsMobile() || PlayerIsGhost()) return;
  Lift(*item, x, y);
}

void ItemHandsSession::PlaySound(uint16_t id) { world_.world().sounds().PlayNonPositional(id); }

}  // namespace kv::app
