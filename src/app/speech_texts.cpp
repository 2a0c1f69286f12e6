/*
 * Turns the world's text events into journal lines and barks. Bark is the common path: it always
 * writes the journal line, then, only while Attach has run and the player is in the world, works
 * out where the bark hangs. An item in an open container window hangs on that window; anything
 * else hangs over its place in the view, optionally shifted to the pointer. AddBark then hands the
 * text to the bark stacks and also keeps it on the world object. The stacks call back through
 * AnchorOf on each update so barks follow their objects.
 */
#include "app/speech_texts.h"

#include <array>

#include "app/gump_session.h"
#include "net/requests/item_requests.h"
#include "render/world_renderer.h"
#include "text/utf16.h"
#include "world/item_objects.h"
#include "world/world_manager.h"

namespace kv::app {
namespace {

constexpr uint8_t kLabelYouSee = 6;
constexpr char kNameSeparator[] = ": ";
constexpr char kYouSee[] = "You see: ";
// The anchor sits this far below the top of the object's picture.
constexpr int kAnchorDrop = 4;

// Items and mobiles carry serials; statics do not.
std::optional<uint32_t> SerialOf(const world::GameObject& object) {
  // Only containable objects are cast to ItemObject, so statics never reach the cast.
  if (!object.CanBeContained()) return std::nullopt;
  return static_cast<const world::ItemObject&>(object).serial;
}

}  // namespace

void SpeechTexts::Attach(GumpSession& gumps, world::WorldManager& world,
                         render::WorldRenderer& view, const net::Outbox& outbox) {
  gumps_ = &gumps;
  world_ = &world;
  view_ = &view;
  // The stacks are built on the gump manager Attach receives; Detach destroys them.
  stacks_.emplace(gumps.manager());
  // The outbox is captured by reference, so it must outlive the stacks (until Detach or
  // destruction).
  stacks_->SetOnDoubleClick([&outbox](uint32_t serial) {
    std::array<uint8_t, 8> buffer{};
    outbox.Send(net::BuildUseRequest(buffer, serial));
  });
  // Barks may outlive whoever answers their clicks: they ask through this object.
  stacks_->SetOnSingleClick([this](uint32_t serial) {
    // The handler is read at click time, so a later SetOnBarkClick also reaches barks already
    // shown; an empty handler does nothing.
    if (onBarkClick_) onBarkClick_(serial);
  });
}

void SpeechTexts::Detach() {
  // The stacks go first, so no bark or callback outlives the pointers cleared below; from now on
  // Bark writes the journal line alone.
  stacks_.reset();
  gumps_ = nullptr;
  world_ = nullptr;
  view_ = nullptr;
}

void SpeechTexts::UpdateBarks(uint32_t now) {
  // `*this` is passed as the BarkAnchors the stacks ask for each owner's current place.
  if (stacks_) stacks_->Update(now, *this);
}

void SpeechTexts::ShowOverhead(const world::GameObject& object, std::string_view text, uint16_t hue,
                               uint16_t font) {
  Bark(&object, text, hue, font);
}

void SpeechTexts::ShowSpeech(const world::GameObject& speaker, const world::SpeechLine& line,
                             bool) {
  // An empty name shows the text bare; otherwise the line reads "name: text". The third parameter
  // is unused.
  const std::string shown = line.name.empty() ? line.text : line.name + kNameSeparator + line.text;
  Bark(&speaker, shown, line.hue, line.font);
}

void SpeechTexts::ShowLabel(const world::GameObject& speaker, const world::SpeechLine& line) {
  const bool youSee = line.type == kLabelYouSee;
  // Only labels of type kLabelYouSee get the "You see: " prefix.
  const std::string shown = youSee ? kYouSee + line.text : line.text;
  // What the player looked at is named where the pointer is (a corpse over itself).
  Bark(&speaker, shown, line.hue, line.font, youSee && !speaker.IsCorpse());
}

void SpeechTexts::SystemLine(std::string_view text) {
  Bark(nullptr, text, kSystemLineHue, kSystemLineFont);
}

void SpeechTexts::Bark(const world::GameObject* object, std::string_view text, uint16_t hue,
                       uint16_t font, bool atPointer) {
  // The journal line is written before any check, so it is kept even when no bark is shown.
  journal_.AddJournalLine(text, hue);
  // `gumps_` is dereferenced only after `stacks_` is known to exist; Attach sets both together.
  if (!stacks_ || !gumps_->inWorld()) return;
  gumps::BarkSpec spec;
  spec.hue = hue;
  spec.font = font;
  // With no object (a system line) the default anchor is used as is.
  gumps::BarkAnchor anchor;
  if (object) {
    auto serial = SerialOf(*object);
    // A static has nothing to stand over.
    if (!serial) return;
    spec.owner = *serial;
    spec.overMobile = object->IsMobile();
    // A bark on a container window neither uses the view anchor nor moves to the pointer.
    if (!AttachToContainer(*object, spec)) {
      auto at = AnchorOfObject(*object);
      // Inside a closed container, or out of the view.
      if (!at) return;
      anchor = *at;
      if (atPointer) {
        // The shift is the pointer's offset from the anchor: anchor (300, 200) with the pointer at
        // (340, 260) gives a shift of (40, 60).
        spec.shifted = true;
        spec.shiftX = gumps_->manager().mouseX() - anchor.x;
        spec.shiftY = gumps_->manager().mouseY() - anchor.y;
      }
    }
  }
  AddBark(object, text, spec, anchor);
}

void SpeechTexts::BarkOnWindow(gumps::CGump& window, int x, int y, std::string_view text,
                               uint16_t hue, uint16_t font) {
  journal_.AddJournalLine(text, hue);
  if (!stacks_ || !gumps_->inWorld()) return;
  gumps::BarkSpec spec;
  spec.owner = window.owner;
  spec.hue = hue;
  spec.font = font;
  spec.attachedTo = &window;
  spec.attachX = x;
  spec.attachY = y;
  // No object is passed, so a window bark is never kept on a world item.
  AddBark(nullptr, text, spec, {});
}

void SpeechTexts::AddBark(const world::GameObject* object, std::string_view text,
                          gumps::BarkSpec spec, const gumps::BarkAnchor& anchor) {
  // The UTF-8 text is read as UTF-16 and narrowed to Latin-1 for the bark.
  spec.text = text::Latin1FromUtf16(text::Utf16FromUtf8(text));
  const gumps::BarkTiming timing{settings_.scaleBarkTimes, settings_.barkTimeModifier};
  const platform::Clock* clock = gumps_->manager().context().clock;
  // Without a clock the bark is timed from 0.
  const uint32_t now = clock ? clock->TickCount() : 0;
  const gumps::CBarkGump* bark = stacks_->Add(spec, now, timing, anchor);
  // The object keeps its text too, so the world holds it while the object is away.
  if (!object || !bark) return;
  if (world::ItemObject* item = world_->FindObject(spec.owner)) {
    // Expired texts are dropped first; the unsigned difference still holds across a tick-count
    // wrap. Shown at 1000 for 5000 ms, a text goes once now reaches 6000.
    std::erase_if(item->texts,
                  [now](const world::OverheadText& t) { return now - t.shownAt >= t.duration; });
    // The kept text lasts as long as the bark the stacks made.
    item->texts.push_back({std::string(text), spec.hue, spec.font, now, bark->lifetime()});
  }
}

bool SpeechTexts::AttachToContainer(const world::GameObject& object, gumps::BarkSpec& spec) const {
  if (!object.CanBeContained()) return false;
  const auto& item = static_cast<const world::ItemObject&>(object);
  // Equipped items and items whose parent is not a container stay with the world view.
  if (!item.parent || item.IsEquipped() || !item.parent->CanContain()) return false;
  gumps::CGump* window = static_cast<const world::ContainerObject*>(item.parent)->gump;
  // A missing, closing or minimized window leaves the item to the world view, which has no anchor
  // for it.
  if (!window || window->closing() || window->minimized) return false;
  const gumps::Bitmap* picture = gumps_->manager().context().ItemPicture(int(item.GetArtId()));
  spec.attachedTo = window;
  // The point is centred over the item's picture: an item at x 40 with a 30-pixel-wide picture
  // gives 55; with no picture it is x itself.
  spec.attachX = item.x + (picture ? picture->width / 2 : 0);
  spec.attachY = item.y + kAnchorDrop;
  return true;
}

std::optional<gumps::BarkAnchor> SpeechTexts::AnchorOf(uint32_t owner) const {
  if (!world_) return std::nullopt;
  const world::ItemObject* object = world_->FindObject(owner);
  if (!object) return std::nullopt;
  return AnchorOfObject(*object);
}

std::optional<gumps::BarkAnchor> SpeechTexts::AnchorOfObject(
    const world::GameObject& object) const {
  if (!view_ || !object.placed) return std::nullopt;
  const Rect& box = object.bounds;
  const render::WorldView& view = view_->view();
  // The anchor is the middle of the object's bounds, less the view's scroll: left 100, right 140
  // and scrollX 20 give x 100.
  return gumps::BarkAnchor{(box.left + box.right) / 2 - view.scrollX(),
                           box.top - view.scrollY() + kAnchorDrop};
}

}  // namespace kv::app
