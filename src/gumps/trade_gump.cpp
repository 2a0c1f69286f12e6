/*
 * Builds the trade window: a background with both names, one container gump per side's offer and
 * one check box per side's acceptance. The partner's box is disabled, so only the player's box can
 * be clicked. Clicking it sends an accept request and sets the box back, so it changes only when
 * SetAccepted brings the server's state. A right click sends a cancel, or closes at once if the
 * player's container is gone. ForgetContainer passes a vanished container on to the offer showing
 * it.
 */
#include "gumps/trade_gump.h"

#include "gumps/bitmap_text.h"
#include "gumps/container_gump.h"
#include "gumps/frame_start.h"
#include "gumps/toggle_control_gump.h"
#include "world/item_objects.h"

namespace kv::gumps {
namespace {

constexpr int kNameFont = 1;
constexpr uint16_t kNameHue = 0x386;
constexpr int kPlayersNameX = 84;
constexpr int kPlayersNameY = 40;
constexpr int kPartnersNameRight = 260;
constexpr int kPartnersNameY = 170;

}  // namespace

CTradeGump::CTradeGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests,
                       uint32_t partner, uint32_t playersContainer, uint32_t partnersContainer,
                       std::string partnerName, int x0, int y0)
    : context_(context),
      hands_(hands),
      requests_(requests),
      partnerName_(std::move(partnerName)),
      playersContainer_(playersContainer),
      partnersContainer_(partnersContainer) {
  x = x0;
  y = y0;
  owner = partner;
  pictureArtId = kArt;
  width = context_.ArtWidth(kArt);
  height = context_.ArtHeight(kArt);
  // The picture is taken from the context here and given back in the destructor.
  frames.push_back(context_.NewPicture(width, height));
  Render();
  // Either offer may be null when its container is unknown, cannot contain, or already has a
  // window.
  playersOffer_ = AddOffer(playersContainer_, kPlayersOfferX, kPlayersOfferY, true);
  partnersOffer_ = AddOffer(partnersContainer_, kPartnersOfferX, kPartnersOfferY, false);
  // The disabled arts equal the normal ones, so the partner's disabled box looks like an enabled
  // one.
  const ToggleArts arts{kBoxClear,  kBoxTicked,     kBoxClear,
                        kBoxTicked, kBoxClearHover, kBoxTickedHover};
  playersBox_ = Add(std::make_unique<CToggleControlGump>(context_, kPlayersBoxX, kPlayersBoxY, arts,
                                                         ToggleLabel{}));
  partnersBox_ = Add(std::make_unique<CToggleControlGump>(context_, kPartnersBoxX, kPartnersBoxY,
                                                          arts, ToggleLabel{}));
  // Only the player's box reacts to clicks; the partner's only shows the state it is given.
  partnersBox_->SetDisabled(true);
}

CTradeGump::~CTradeGump() { context_.LeavePictures(frames); }

CContainerGump* CTradeGump::AddOffer(uint32_t serial, int ox, int oy, bool players) {
  world::ItemObject* object = hands_.FindItem(serial);
  if (!object || !object->CanContain()) return nullptr;
  auto& box = static_cast<world::ContainerObject&>(*object);
  if (box.gump) return nullptr;  // shown elsewhere already; a second window would fight it
  auto offer = std::make_unique<CContainerGump>(context_, hands_, box, kOfferArt, ox, oy);
  offer->SetTradeRole(players ? CContainerGump::TradeRole::kPlayersOffer
                              : CContainerGump::TradeRole::kPartnersOffer);
  return Add(std::move(offer));
}

void CTradeGump::Render() {
  Bitmap& frame = frames[0];
  StartFromArt(frame, context_.Art(kArt));
  const int baseline = FontLineMetrics(context_, kNameFont).baseline;
  // Without settings or a player name, the player's line is empty.
  const std::string player = context_.settings && !context_.settings->playerName.empty()
                                 ? context_.settings->playerName
                                 : std::string();
  const Rect all{0, 0, width, height};
  DrawLineInto(context_, frame, all, kNameFont, kPlayersNameX, kPlayersNameY + baseline, kNameHue,
               player);
  // Right-aligned to kPartnersNameRight, so a 60-wide name starts at 200.
  const int partnerLeft = kPartnersNameRight - TextWidth(context_, kNameFont, partnerName_);
  DrawLineInto(context_, frame, all, kNameFont, partnerLeft, kPartnersNameY + baseline, kNameHue,
               partnerName_);
  PictureChanged();
  Invalidate();
}

void CTradeGump::OnCapturedMove(int px, int py) {
  if (dragging) DragTo(px, py);
}

void CTradeGump::OnLeftUp(int, int) {
  if (dragging) EndDrag();
  ReleaseCapture();
}

void CTradeGump::OnRightUp(int, int) {
  ReleaseCapture();
  // With the player's container gone, no cancel is sent and the window simply closes.
  if (!hands_.FindItem(playersContainer_)) {
    Close();
    return;
  }
  // The window itself stays open here.
  requests_.SendTrade(kActionCancel, playersContainer_, 0);
}

void CTradeGump::OnChildCommand(CGump& child) {
  // Only the player's box is acted on, and only while the player's container exists.
  if (&child != playersBox_ || !hands_.FindItem(playersContainer_)) return;
  // The box has flipped already; it shows the server's answer, not the click.
  const bool asked = playersBox_->ticked();
  // asked is the state the click produced: an unticked box, once clicked, reads true, sends 1 and
  // is set back to unticked.
  requests_.SendTrade(kActionAccept, playersContainer_, asked ? 1 : 0);
  playersBox_->SetTicked(!asked);
}

void CTradeGump::SetAccepted(bool players, bool partners) {
  if (playersBox_) playersBox_->SetTicked(players);
  if (partnersBox_) partnersBox_->SetTicked(partners);
}

void CTradeGump::ForgetContainer(uint32_t serial) {
  for (CContainerGump* offer : {playersOffer_, partnersOffer_}) {
    // Both offers are checked, and each whose container matches stops referring to it.
    if (offer && offer->container() && offer->container()->serial == serial) {
      offer->ForgetContainer();
    }
  }
}

}  // namespace kv::gumps
