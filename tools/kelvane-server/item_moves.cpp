// Items in hand: looking at items, lifting (0x07), dropping on the ground or into a
// container (0x08), wearing (0x13), and the target cursor the word "target" asks for.
// A refused move puts the item back where it was and tells the client why (0x27).
#include <algorithm>
#include <string>

#include "client_requests.h"
#include "common/log.h"
#include "data/spell_table.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// Lifting and dropping reach as far as the client lets a drop go.
constexpr int kItemReach = 3;
// A drop onto this container serial means the ground.
constexpr uint32_t kGround = 0xFFFFFFFF;
// An x or y of this value lets DropInto choose the spot inside the container.
constexpr uint16_t kAnyPlace = 0xFFFF;
constexpr uint16_t kSystemHue = 0x03B2;
constexpr uint8_t kSpeechSystem = 1;
constexpr uint8_t kSpeechLabel = 6;

// Reasons sent with a refused lift or move; OnLift uses 0xFF internally to mean that none applies.
enum LiftRefusal : uint8_t {
  kCannotLift = 0,
  kTooFar = 1,
  kNotYours = 3,
  kAlreadyHolding = 4,
};

// A graphic's name for a single item and the plural that ItemName puts after a count.
struct NamedGraphic {
  uint16_t graphic;
  const char* one;
  const char* many;
};
constexpr NamedGraphic kItemNames[] = {
    {demo::kItemGoldCoin, "a gold coin", "gold coins"},
    {demo::kItemSilverCoin, "a silver coin", "silver coins"},
    {demo::kItemApple, "an apple", "apples"},
    {demo::kItemBread, "a loaf of bread", "loaves of bread"},
    {demo::kItemArrow, "an arrow", "arrows"},
    {demo::kItemLog, "a log", "logs"},
    {demo::kItemIngot, "an iron ingot", "iron ingots"},
    {demo::kItemBlackPearl, "a black pearl", "black pearls"},
    {demo::kItemTorch, "a torch", "torches"},
    {demo::kItemBag, "a bag", "bags"},
    {demo::kItemBackpack, "a backpack", "backpacks"},
    {demo::kStaticWoodenChest, "a wooden chest", "wooden chests"},
    {demo::kStaticMetalChest, "a strongbox", "strongboxes"},
    {demo::kItemShirt, "a shirt", "shirts"},
    {demo::kItemPants, "a pair of pants", "pairs of pants"},
    {demo::kItemBoots, "a pair of boots", "pairs of boots"},
    {demo::kItemCap, "a cap", "caps"},
    {demo::kItemSpellbook, "a spellbook", "spellbooks"},
    {demo::kItemSword, "a sword", "swords"},
    {demo::kItemHair, "hair", "hair"},
    {demo::kItemCorpse, "a corpse", "corpses"},
    {demo::kItemChessboard, "a chessboard", "chessboards"},
};

// The layer each wearable of the town goes on.
struct WornGraphic {
  uint16_t graphic;
  uint8_t layer;
};
// OnEquip accepts only graphics listed here, and only on the layer listed; the axe and the torch
// both take the two-handed layer, so they cannot be worn together.
constexpr WornGraphic kWearables[] = {
    {demo::kItemShirt, kLayerShirt},   {demo::kItemPants, kLayerPants},
    {demo::kItemBoots, kLayerShoes},   {demo::kItemRobe, kLayerRobe},
    {demo::kItemCap, kLayerHelm},      {demo::kItemSword, kLayerOneHanded},
    {demo::kItemAxe, kLayerTwoHanded}, {demo::kItemTorch, kLayerTwoHanded},
};

std::string ItemName(const Item& item) {
  // A scroll's amount is its stack's; the scroll's graphic names the spell.
  if (data::IsSpellScroll(item.graphic)) {
    return "a scroll of " +
           std::string(data::SpellOf(item.graphic - data::kSpellScrollGraphic)->name);
  }
  // Pieces take twelve graphics from kChessPieceFirst: the graphic kChessPieceFirst + 7 gives
  // piece 7, odd so black, and 7 / 2 = 3 a bishop, so "a black bishop".
  if (item.graphic >= kChessPieceFirst && item.graphic < kChessPieceFirst + 12) {
    constexpr const char* kKinds[] = {"king", "queen", "rook", "bishop", "knight", "pawn"};
    const int piece = item.graphic - kChessPieceFirst;
    return std::string(piece % 2 ? "a black " : "a white ") + kKinds[piece / 2];
  }
  for (const NamedGraphic& named : kItemNames) {
    if (named.graphic != item.graphic) continue;
    // An amount of 0 or 1 gives the single name; 5 apples gives "5 apples".
    if (item.amount <= 1) return named.one;
    return std::to_string(item.amount) + " " + named.many;
  }
  // Graphics with no entry are all called this.
  return "an item";
}

// A graphic missing from kWearables gives no layer, and OnEquip then refuses it.
std::optional<uint8_t> WearLayer(uint16_t graphic) {
  for (const WornGraphic& worn : kWearables) {
    if (worn.graphic == graphic) return worn.layer;
  }
  return std::nullopt;
}

// The item area of a container gump, where contents may lie.
struct Area {
  int left, top, right, bottom;
};
// Each box is in the gump's pixel space; DropInto places and clamps items inside it, and an
// unknown gump gets 0..200 on both axes.
Area ItemArea(uint16_t gump) {
  switch (gump) {
    case kGumpBackpack:
      return {44, 65, 186, 159};
    case kGumpBag:
      return {29, 34, 137, 128};
    case kGumpWoodenChest:
    case kGumpMetalChest:
      return {18, 105, 162, 178};
    case kGumpCorpse:
      return {20, 85, 124, 196};
    case kGumpChessboard:
      return {0, 0, 282, 230};
    default:
      return {0, 0, 200, 200};
  }
}

// Walks up the container chain from outer, including outer itself, looking for serial; OnDrop uses
// it to refuse a drop into the held item or anything inside it: dropping bag B onto pouch P that
// lies in B finds B one step up from P. After 64 steps it gives false.
bool Holds(const World& world, const Item& outer, uint32_t serial) {
  const Item* current = &outer;
  for (int depth = 0; current && depth < 64; ++depth) {
    if (current->serial == serial) return true;
    if (current->container == 0) return false;
    current = world.FindItem(current->container);
  }
  return false;
}

}  // namespace

void ServerCore::SystemLine(Session& s, std::string_view text) {
  SpeechLine line;
  line.type = kSpeechSystem;
  line.hue = kSystemHue;
  line.font = 3;
  line.name = "System";
  Send(s, BuildSpeech(line, text));
}

// A label over the item, with no speaker name and the text from ItemName.
void ServerCore::LookAtItem(Session& s, const Item& item) {
  SpeechLine line;
  line.serial = item.serial;
  line.graphic = item.graphic;
  line.type = kSpeechLabel;
  line.hue = kSystemHue;
  line.font = 3;
  line.name = "";
  Send(s, BuildSpeech(line, ItemName(item)));
}

void ServerCore::AskForTarget(Session& s, uint8_t flag) {
  // Each cursor gets a new id, and only the latest one sent is accepted as answered.
  s.targetCursor = s.nextCursorId++;
  log::Write(log::Category::Net, "session %u: target cursor %u sent", s.id, s.targetCursor);
  Send(s, BuildTargetCursor(0, s.targetCursor, flag));
}

void ServerCore::OnTargetAnswer(Session& s, Bytes m) {
  std::optional<TargetAnswer> answer = ReadTargetAnswer(m);
  if (!answer) return Drop(s, "bad target answer");
  // An answer to no cursor or to an older one is logged and ignored without dropping the session.
  if (s.targetCursor == 0 || answer->cursorId != s.targetCursor) {
    log::Write(log::Category::Net, "session %u: answer to an unknown target cursor %u", s.id,
               answer->cursorId);
    return;
  }
  // Cleared before the answer is used, so a second answer to the same cursor is refused.
  s.targetCursor = 0;
  if (answer->Cancelled()) {
    log::Write(log::Category::Net, "session %u: target cancelled", s.id);
    return SystemLine(s, "Target cancelled.");
  }
  std::string what;
  // Mobiles are looked up first, then items, and anything else is named by its ground coordinates.
  if (const Mobile* mobile = world_.FindMobile(answer->serial)) {
    what = mobile->name;
  } else if (const Item* item = world_.FindItem(answer->serial)) {
    what = ItemName(*item);
  } else {
    what = "the ground at " + std::to_string(answer->x) + ", " + std::to_string(answer->y) + ", " +
           std::to_string(answer->z);
  }
  log::Write(log::Category::Net, "session %u: targeted 0x%08X (%s) graphic 0x%04X", s.id,
             answer->serial, what.c_str(), answer->graphic);
  SystemLine(s, "You targeted " + what + ".");
}

void ServerCore::OnLift(Session& s, Bytes m) {
  std::optional<LiftRequest> lift = ReadLiftRequest(m);
  const Mobile* player = world_.FindMobile(s.player);
  if (!lift || !player) return Drop(s, "bad lift request");
  // A session holds at most one item; a second lift is refused at once.
  if (s.held) return Send(s, BuildLiftRejected(kAlreadyHolding));
  Item* item = world_.FindItem(lift->serial);
  const Item* outer = item ? world_.OutermostItem(*item) : nullptr;
  uint8_t refusal = 0xFF;
  // Chests, corpses, multis, backpacks, hair and beards are never lifted.
  if (!item || !outer || item->gump == kGumpWoodenChest || item->gump == kGumpMetalChest ||
      item->gump == kGumpCorpse || item->multi || item->layer == kLayerBackpack ||
      item->layer == kLayerHair || item->layer == kLayerBeard) {
    refusal = kCannotLift;
  } else if (outer->wearer != 0 && outer->wearer != player->serial) {
    refusal = kNotYours;
  } else if (outer->wearer == 0 && !WithinRange(outer->position, player->position, kItemReach)) {
    refusal = kTooFar;
  }
  if (refusal != 0xFF) {
    log::Write(log::Category::Net, "session %u: lift of 0x%08X refused (%u)", s.id, lift->serial,
               refusal);
    return Send(s, BuildLiftRejected(refusal));
  }
  // The old container, wearer, layer and position are kept so that PutBack can restore the item
  // exactly.
  s.held =
      Session::HeldItem{item->serial, item->container, item->wearer, item->layer, item->position};
  const bool wasOnGround = item->OnGround();
  const bool wasWorn = item->wearer != 0;
  // While held the item is in no container and worn by no one; heldBy alone says where it is.
  item->container = 0;
  item->wearer = 0;
  item->layer = 0;
  item->heldBy = player->serial;
  log::Write(log::Category::Net, "session %u: %s lifts 0x%08X (%s)", s.id, player->name.c_str(),
             item->serial, ItemName(*item).c_str());
  // Others no longer see it where it was; the lifter's client took it away itself.
  s.known.erase(item->serial);
  if (wasOnGround || wasWorn) ForgetEverywhere(item->serial);
  // Given the container it was lifted from, in case that was a trade box.
  LeftTradeBox(s, s.held->container, item->serial);
}

void ServerCore::PutBack(Session& s) {
  if (!s.held) return;
  const Session::HeldItem held = *s.held;
  // Cleared before anything else, so the session never holds an item it has put back; an item that
  // no longer exists is simply forgotten.
  s.held.reset();
  Item* item = world_.FindItem(held.serial);
  if (!item) return;
  item->heldBy = 0;
  item->container = held.container;
  item->wearer = held.wearer;
  item->layer = held.layer;
  item->position = held.position;
  ShowItemMoved(s, *item);
}

void ServerCore::Bounce(Session& s, uint8_t reason) {
  // Logged only when something is held; the reject is sent either way.
  if (s.held) {
    log::Write(log::Category::Net, "session %u: move of 0x%08X refused (%u)", s.id, s.held->serial,
               reason);
  }
  PutBack(s);
  Send(s, BuildLiftRejected(reason));
}

// Everyone who should see the item where it is now is told.
void ServerCore::ShowItemMoved(Session& s, const Item& item) {
  // An item on the ground makes every session in the world refresh its view, which shows or hides
  // it by distance.
  if (item.OnGround()) {
    for (auto& [id, other] : sessions_) {
      if (other->phase == Phase::InWorld) RefreshView(*other);
    }
  } else if (item.wearer != 0) {
    // A worn item is shown to the wearer's own session and to each session that knows the wearer.
    const Message equip =
        BuildEquipItem({item.serial, item.graphic, item.layer, item.hue}, item.wearer);
    for (auto& [id, other] : sessions_) {
      const bool sees = other->player == item.wearer || other->known.contains(item.wearer);
      if (other->phase == Phase::InWorld && sees) Send(*other, equip);
    }
  } else {
    // An item in a container is shown only to the session that moved it.
    Send(s, BuildAddToContainer({item.serial, item.graphic, item.increment, item.amount,
                                 uint16_t(item.position.x), uint16_t(item.position.y),
                                 item.container, item.hue}));
  }
}

void ServerCore::DropOnGround(Session& s, Item& item, const Position& at) {
  item.heldBy = 0;
  item.position = at;
  s.held.reset();
  log::Write(log::Category::Net, "session %u: drops 0x%08X (%s) at %d,%d,%d", s.id, item.serial,
             ItemName(item).c_str(), at.x, at.y, at.z);
  Send(s, BuildDropAccepted());
  ShowItemMoved(s, item);
}

void ServerCore::DropInto(Session& s, Item& item, const Item& container, uint16_t x, uint16_t y) {
  const Area area = ItemArea(container.gump);
  // With no spot given, each new item steps 17 right and 11 down, wrapping within the area less
  // 20: in a backpack holding 3 items, x = 44 + 51 % 122 = 95 and y = 65 + 33 % 74 = 98; the max
  // with 1 keeps the modulus above zero for small areas.
  if (x == kAnyPlace || y == kAnyPlace) {
    // Each new item a little further along, so they do not hide each other.
    const int count = int(world_.ContentsOf(container.serial).size());
    x = uint16_t(area.left + (count * 17) % std::max(1, area.right - area.left - 20));
    y = uint16_t(area.top + (count * 11) % std::max(1, area.bottom - area.top - 20));
  }
  item.heldBy = 0;
  item.container = container.serial;
  // Given coordinates are also clamped into the area, so nothing lands outside the gump's item
  // space.
  item.position = Position{std::clamp(int(x), area.left, area.right),
                           std::clamp(int(y), area.top, area.bottom), 0};
  s.held.reset();
  log::Write(log::Category::Net, "session %u: drops 0x%08X (%s) into 0x%08X at %d,%d", s.id,
             item.serial, ItemName(item).c_str(), container.serial, item.position.x,
             item.position.y);
  Send(s, BuildDropAccepted());
  ShowItemMoved(s, item);
}

void ServerCore::OnDrop(Session& s, Bytes m) {
  std::optional<DropRequest> drop = ReadDropRequest(m);
  const Mobile* player = world_.FindMobile(s.player);
  if (!drop || !player) return Drop(s, "bad drop request");
  Item* item = world_.FindItem(drop->serial);
  // A drop of something the session does not hold is logged and ignored, with no reject sent.
  if (!s.held || s.held->serial != drop->serial || !item) {
    log::Write(log::Category::Net, "session %u: drop of 0x%08X it does not hold", s.id,
               drop->serial);
    return;
  }
  if (drop->container == kGround) {
    const Position at{drop->x, drop->y, drop->z};
    // The ground spot must be within kItemReach of the player and on land.
    if (!WithinRange(at, player->position, kItemReach) || !world_.terrain().Land(at.x, at.y)) {
      return Bounce(s, kTooFar);
    }
    return DropOnGround(s, *item, at);
  }
  // Into a trade container: only one's own takes it.
  if (Trade* trade = TradeOfBox(drop->container)) {
    const Item* box = world_.FindItem(drop->container);
    if (!box || box->wearer != player->serial) return Bounce(s, kCannotLift);
    return DropIntoTrade(s, *item, *trade, drop->x, drop->y);
  }
  // Onto another player within reach: a trade is offered.
  if (const Mobile* other = world_.FindMobile(drop->container);
      other && other->serial != player->serial && other->session != 0) {
    if (!WithinRange(other->position, player->position, kItemReach)) return Bounce(s, kTooFar);
    return OfferTrade(s, *item, *other);
  }
  // Onto a mobile: the player's own goes into the backpack.
  if (drop->container == player->serial) {
    for (const Item* worn : world_.WornBy(player->serial)) {
      if (worn->layer == kLayerBackpack) return DropInto(s, *item, *worn, kAnyPlace, kAnyPlace);
    }
    return Bounce(s, kCannotLift);
  }
  const Item* target = world_.FindItem(drop->container);
  const Item* outer = target ? world_.OutermostItem(*target) : nullptr;
  if (!target || !outer || Holds(world_, *target, item->serial)) return Bounce(s, kCannotLift);
  const bool mine = outer->wearer == player->serial;
  // A target the player does not wear must lie on the ground within 2 tiles, closer than the 3
  // tiles lifting allows.
  if (!mine && (outer->wearer != 0 || !WithinRange(outer->position, player->position, 2))) {
    return Bounce(s, kTooFar);
  }
  if (target->gump == kGumpSpellbook) return DropIntoSpellbook(s, *item, *target);
  if (target->gump != 0) return DropInto(s, *item, *target, drop->x, drop->y);
  // A stack of the same kind takes the amount in; anything else refuses.
  Item* stack = world_.FindItem(drop->container);
  if (stack->graphic != item->graphic || stack->hue != item->hue || stack->container == 0) {
    return Bounce(s, kCannotLift);
  }
  // The sum is capped at 60000: 59990 plus 20 gives 60000, and the held item is removed either
  // way.
  stack->amount = uint16_t(std::min(60000, stack->amount + item->amount));
  const uint32_t merged = item->serial;
  s.held.reset();
  world_.RemoveItem(merged);
  log::Write(log::Category::Net, "session %u: stacks 0x%08X onto 0x%08X (%u)", s.id, merged,
             stack->serial, stack->amount);
  // The client is told to delete the merged item before the drop is accepted.
  Send(s, BuildDeleteObject(merged));
  Send(s, BuildDropAccepted());
  ShowItemMoved(s, *stack);
}

void ServerCore::OnEquip(Session& s, Bytes m) {
  std::optional<EquipRequest> equip = ReadEquipRequest(m);
  const Mobile* player = world_.FindMobile(s.player);
  if (!equip || !player) return Drop(s, "bad equip request");
  Item* item = world_.FindItem(equip->serial);
  // An equip of something not held is ignored silently.
  if (!s.held || s.held->serial != equip->serial || !item) return;
  const std::optional<uint8_t> layer = WearLayer(item->graphic);
  // The item must go on the player's own mobile, and the client's layer must match kWearables.
  if (equip->mobile != player->serial || !layer || *layer != equip->layer) {
    return Bounce(s, kCannotLift);
  }
  // A layer already in use refuses the item; nothing worn is swapped out.
  for (const Item* worn : world_.WornBy(player->serial)) {
    if (worn->layer == *layer) return Bounce(s, kCannotLift);
  }
  item->heldBy = 0;
  item->wearer = player->serial;
  item->layer = *layer;
  s.held.reset();
  log::Write(log::Category::Net, "session %u: %s wears 0x%08X (%s) on layer %u", s.id,
             player->name.c_str(), item->serial, ItemName(*item).c_str(), *layer);
  Send(s, BuildDropAccepted());
  ShowItemMoved(s, *item);
}

}  // namespace kv::server
