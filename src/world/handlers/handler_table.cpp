/*
 * Maps each world message id to the function that handles it, in a compile-time array of 88
 * entries ascending by id. Several ids (0x5C, 0x69, 0xB5) share OnIgnored, so their messages are
 * accepted and dropped. kIds copies the ids out of the table in the same order, so position i of
 * the id list and position i of the table always name the same message. Both are handed out as
 * spans over static arrays, built once and never changed.
 */
#include "world/handlers/handler_table.h"

#include <array>

namespace kv::world::handlers {
namespace {

// Keep the entries ascending by id with no id twice, as the header promises: a new message goes in
// at its place in the order, not at the end. An id absent from this table gets no handler from it,
// and sharing a handler, as OnIgnored does, needs one entry per id.
constexpr std::array kTable = {
    HandlerEntry{0x11, OnMobileStatus},
    HandlerEntry{0x15, OnFollow},
    HandlerEntry{0x1A, OnWorldItem},
    HandlerEntry{0x1B, OnLoginConfirm},
    HandlerEntry{0x1C, OnSpeech},
    HandlerEntry{0x1D, OnDeleteObject},
    HandlerEntry{0x20, OnPlayerUpdate},
    HandlerEntry{0x21, OnWalkRejected},
    HandlerEntry{0x22, OnWalkAcknowledged},
    HandlerEntry{0x23, OnDragEffect},
    HandlerEntry{0x24, OnOpenContainer},
    HandlerEntry{0x25, OnAddToContainer},
    HandlerEntry{0x27, OnLiftRejected},
    HandlerEntry{0x28, OnDropCleared},
    HandlerEntry{0x29, OnDropAccepted},
    HandlerEntry{0x2C, OnDeathScreen},
    HandlerEntry{0x2D, OnMobileAttributes},
    HandlerEntry{0x2E, OnEquipItem},
    HandlerEntry{0x2F, OnSwing},
    HandlerEntry{0x30, OnAttackerSet},
    HandlerEntry{0x31, OnAttackerCleared},
    HandlerEntry{0x38, OnPathRequest},
    HandlerEntry{0x39, OnGroup},
    HandlerEntry{0x3A, OnSkills},
    HandlerEntry{0x3B, OnShopClosed},
    HandlerEntry{0x3C, OnContainerContents},
    HandlerEntry{0x3E, OnBlockVersions},
    HandlerEntry{0x3F, OnStaticsData},
    HandlerEntry{0x40, OnTerrainData},
    HandlerEntry{0x41, OnTileData},
    HandlerEntry{0x42, OnArtData},
    HandlerEntry{0x43, OnAnimationData},
    HandlerEntry{0x44, OnHuesData},
    HandlerEntry{0x45, OnEditingPing},
    HandlerEntry{0x4E, OnPersonalLight},
    HandlerEntry{0x4F, OnGlobalLight},
    HandlerEntry{0x53, OnErrorPopup},
    HandlerEntry{0x54, OnSound},
    HandlerEntry{0x55, OnLoginComplete},
    HandlerEntry{0x56, OnMapCommand},
    HandlerEntry{0x57, OnRegionRecord},
    HandlerEntry{0x5B, OnTimeOfDay},
    HandlerEntry{0x5C, OnIgnored},
    HandlerEntry{0x65, OnWeather},
    HandlerEntry{0x66, OnBookPages},
    HandlerEntry{0x69, OnIgnored},
    HandlerEntry{0x6C, OnTargetCursor},
    HandlerEntry{0x6D, OnMusic},
    HandlerEntry{0x6E, OnMobileAnimation},
    HandlerEntry{0x6F, OnSecureTrade},
    HandlerEntry{0x70, OnGraphicEffect},
    HandlerEntry{0x71, OnBulletinBoard},
    HandlerEntry{0x72, OnWarMode},
    HandlerEntry{0x74, OnShopPrices},
    HandlerEntry{0x76, OnServerChange},
    HandlerEntry{0x77, OnMobileMoving},
    HandlerEntry{0x78, OnMobileIncoming},
    HandlerEntry{0x7B, OnSequence},
    HandlerEntry{0x7C, OnMenu},
    HandlerEntry{0x89, OnCorpseEquipment},
    HandlerEntry{0x8B, OnSignGump},
    HandlerEntry{0x90, OnMapDetails},
    HandlerEntry{0x92, OnMultiData},
    HandlerEntry{0x93, OnBookHeader},
    HandlerEntry{0x94, OnSkillData},
    HandlerEntry{0x95, OnHuePicker},
    HandlerEntry{0x97, OnPlayerStep},
    HandlerEntry{0x98, OnNameReply},
    HandlerEntry{0x99, OnPlacementTarget},
    HandlerEntry{0x9A, OnTextPrompt},
    HandlerEntry{0x9E, OnSellList},
    HandlerEntry{0xA1, OnHits},
    HandlerEntry{0xA2, OnMana},
    HandlerEntry{0xA3, OnStamina},
    HandlerEntry{0xA5, OnWebPage},
    HandlerEntry{0xA6, OnTipNotice},
    HandlerEntry{0xAA, OnAttackTarget},
    HandlerEntry{0xAB, OnTextEntryGump},
    HandlerEntry{0xAE, OnUnicodeSpeech},
    HandlerEntry{0xAF, OnDeath},
    HandlerEntry{0xB0, OnGenericGump},
    HandlerEntry{0xB2, OnChatNotice},
    HandlerEntry{0xB3, OnChatText},
    HandlerEntry{0xB4, OnMultiTarget},
    HandlerEntry{0xB5, OnIgnored},
    HandlerEntry{0xB7, OnHelpText},
    HandlerEntry{0xB8, OnProfile},
    HandlerEntry{0xB9, OnFeatureFlags},
};

// An immediately invoked constexpr lambda builds the list at compile time; its size is taken from
// kTable.size(), so the two arrays can never differ in length, and ids[i] is kTable[i].id, for
// example ids[0] is 0x11 and ids[87] is 0xB9.
constexpr auto kIds = [] {
  std::array<uint8_t, kTable.size()> ids{};
  for (size_t i = 0; i < kTable.size(); ++i) ids[i] = kTable[i].id;
  return ids;
}();

}  // namespace

// The span views the static array itself, so it stays valid for the whole program and nothing is
// copied.
std::span<const HandlerEntry> WorldHandlerTable() { return kTable; }

// Same ids and same order as WorldHandlerTable, one byte each.
std::span<const uint8_t> WorldMessageIds() { return kIds; }

}  // namespace kv::world::handlers
