/*
 * Opens, raises, refreshes and closes the item windows held by the gump manager. Windows are found
 * through a container's gump pointer or through the serial each window keeps as its owner. Opening
 * a new window needs the hands given to SetHands, and a window already showing the object is
 * raised instead of a second one being added. A cache of names by serial feeds new paperdolls, and
 * CloseGumpsOf makes each window forget its object before it closes.
 */
#include "gumps/item_gumps.h"

#include <algorithm>

#include "world/item_objects.h"
#include "world/mobile_object.h"

namespace kv::gumps {
namespace {

constexpr int kBackpackArt = 0x3C;
constexpr int kCascadeStart = 40;
// Containers other than the backpack open down a diagonal at x = y = 40 + 30 * (count % 6): the
// third opens at 100,100 and the seventh starts again at 40.
constexpr int kCascadeStep = 30;
constexpr int kCascadeSlots = 6;
constexpr int kPaperdollMargin = 10;

}  // namespace

template <class Fn>
void ItemGumps::ForEachShowing(uint32_t serial, Fn fn) {
  for (const auto& g : manager_.gumps()) {
    if (g->owner == serial && !g->closing()) fn(*g);
  }
}

void ItemGumps::OpenContainer(world::ItemObject* object, uint16_t art, bool withObject) {
  if (!hands_ || !object || !object->CanContain()) return;
  // Gump 10 means a paperdoll. It opens only when a mobile came with the request, and no container
  // window is made either way.
  if (art == kPaperdollArt) {
    if (withObject && object->IsMobile()) {
      auto& mobile = static_cast<world::MobileObject&>(*object);
      OpenPaperdoll(mobile, hands_->IsPlayer(mobile));
    }
    return;
  }
  auto& container = static_cast<world::ContainerObject&>(*object);
  // An object that already has a window is only raised, restored and redrawn. A window of another
  // kind there stops the open.
  if (container.gump) {
    if (!container.gump->IsContainer()) return;
    auto& open = static_cast<CContainerGump&>(*container.gump);
    open.BringToFront(true);
    open.Restore();
    open.Render();
    return;
  }
  if (!manager_.context().Art(art)) return;
  int x = kCascadeStart + kCascadeStep * (cascade_ % kCascadeSlots);
  int y = x;
  if (art == kBackpackArt) {
    // Bottom centre: clear of the cascade at the left and the paperdoll at the right.
    x = std::max(0, (manager_.screenWidth() - manager_.context().ArtWidth(art)) / 2 - 10);
    y = std::max(0, manager_.screenHeight() - manager_.context().ArtHeight(art) - 10);
  } else {
    // The backpack takes no cascade slot.
    ++cascade_;
  }
  manager_.Add(std::make_unique<CContainerGump>(manager_.context(), *hands_, container, art, x, y));
}

CSpellbookGump* ItemGumps::OpenSpellbook(world::ContainerObject& book) {
  if (!hands_) return nullptr;
  if (book.gump) {
    if (!book.gump->IsSpellbook()) return nullptr;
    auto& open = static_cast<CSpellbookGump&>(*book.gump);
    open.BringToFront(true);
    open.Restore();
    open.Render();
    return &open;
  }
  return manager_.Add(std::make_unique<CSpellbookGump>(manager_.context(), *hands_, book, -1, 0));
}

CPaperdollGump* ItemGumps::OpenPaperdoll(world::MobileObject& mobile, bool isPlayer) {
  for (const auto& g : manager_.gumps()) {
    // A live paperdoll of this mobile is raised and returned even without hands or commands.
    if (g->IsPaperdoll() && g->owner == mobile.serial && !g->closing()) {
      g->BringToFront(true);
      g->Restore();
      return static_cast<CPaperdollGump*>(g.get());
    }
  }
  if (!hands_ || !commands_) return nullptr;
  auto it = names_.find(mobile.serial);
  // The last name received for the serial, or empty until NameArrived supplies one.
  std::string name = it == names_.end() ? std::string() : it->second;
  auto doll = manager_.Add(std::make_unique<CPaperdollGump>(manager_.context(), *hands_, *commands_,
                                                            mobile, isPlayer, std::move(name), 0,
                                                            kPaperdollMargin));
  // The window is placed kPaperdollMargin in from the right edge, keeping the y it was made with;
  // a window wider than the screen goes to x = 0.
  doll->MoveTo(std::max(0, manager_.screenWidth() - doll->width - kPaperdollMargin), doll->y);
  return doll;
}

void ItemGumps::OpenDrag(const HeldItem& held, int x, int y) {
  if (!hands_) return;
  // Any drag picture still open is closed first, so a new lift replaces the old picture.
  manager_.CloseEvery([](const CGump& g) { return g.IsDrag(); });
  manager_.Add(std::make_unique<CDragGump>(manager_.context(), *hands_, held, x, y));
}

void ItemGumps::CloseDragGump() {
  // The hands learn that the drag ended before the pictures close, and every paperdoll drops its
  // highlight.
  if (hands_) hands_->DragEnded();
  manager_.CloseEvery([](const CGump& g) { return g.IsDrag(); });
  for (const auto& g : manager_.gumps()) {
    if (g->IsPaperdoll()) static_cast<CPaperdollGump&>(*g).SetHighlight(-1);
  }
}

void ItemGumps::CloseGumpsOf(const world::ItemObject& object) {
  // Windows already closing let go too: they are deleted later, after the object (a book
  // in the backpack goes when the backpack's window closes with every other window).
  for (const auto& g : manager_.gumps()) {
    if (g->owner != object.serial) continue;
    if (g->IsContainer()) static_cast<CContainerGump&>(*g).ForgetContainer();
    if (g->IsPaperdoll()) static_cast<CPaperdollGump&>(*g).ForgetMobile();
    if (g->IsSpellbook()) static_cast<CSpellbookGump&>(*g).ForgetBook();
  }
  // Only container, paperdoll and spellbook windows of the serial close; other windows with that
  // owner stay.
  manager_.CloseEvery([&](const CGump& g) {
    return g.owner == object.serial && (g.IsContainer() || g.IsPaperdoll() || g.IsSpellbook());
  });
}

void ItemGumps::RefreshGumpsOf(const world::ItemObject& object) {
  ForEachShowing(object.serial, [](CGump& g) {
    if (g.IsContainer()) static_cast<CContainerGump&>(g).Render();
    if (g.IsPaperdoll()) static_cast<CPaperdollGump&>(g).Render();
    if (g.IsSpellbook()) static_cast<CSpellbookGump&>(g).Render();
  });
}

void ItemGumps::RefreshContainer(const world::ContainerObject& container) {
  if (!container.gump) return;
  // Found through the container's gump pointer, not the owner serial; a paperdoll there is not
  // redrawn.
  if (container.gump->IsContainer()) static_cast<CContainerGump*>(container.gump)->Render();
  if (container.gump->IsSpellbook()) static_cast<CSpellbookGump*>(container.gump)->Render();
}

void ItemGumps::CloseOutOfReach() {
  if (!hands_) return;
  ItemHands& hands = *hands_;
  manager_.CloseEvery([&](const CGump& g) {
    if (!g.IsContainer()) return false;
    const world::ContainerObject* container = static_cast<const CContainerGump&>(g).container();
    // A window that has already forgotten its container stays open.
    return container && !hands.InReach(*container);
  });
}

void ItemGumps::NameArrived(uint32_t serial, const std::string& name) {
  // Stored first so a paperdoll opened later shows the name too; only windows that are not closing
  // are renamed.
  names_[serial] = name;
  ForEachShowing(serial, [&](CGump& g) {
    if (g.IsPaperdoll()) static_cast<CPaperdollGump&>(g).SetName(name);
  });
}

}  // namespace kv::gumps
