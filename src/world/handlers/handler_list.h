#pragma once
// Every world message handler, by family. Each takes the whole message, id first.
#include "common/bytes.h"
#include "world/handlers/world_context.h"

namespace kv::world::handlers {

using MessageHandler = void (*)(WorldContext& context, Bytes message);

// Player and connection.
void OnLoginConfirm(WorldContext& c, Bytes m);   // 0x1B
void OnServerChange(WorldContext& c, Bytes m);   // 0x76
void OnPlayerUpdate(WorldContext& c, Bytes m);   // 0x20
void OnLoginComplete(WorldContext& c, Bytes m);  // 0x55
void OnErrorPopup(WorldContext& c, Bytes m);     // 0x53
void OnWebPage(WorldContext& c, Bytes m);        // 0xA5
void OnFeatureFlags(WorldContext& c, Bytes m);   // 0xB9

// Objects.
void OnWorldItem(WorldContext& c, Bytes m);        // 0x1A
void OnMobileMoving(WorldContext& c, Bytes m);     // 0x77
void OnMobileIncoming(WorldContext& c, Bytes m);   // 0x78
void OnDeleteObject(WorldContext& c, Bytes m);     // 0x1D
void OnCorpseEquipment(WorldContext& c, Bytes m);  // 0x89
void OnDeath(WorldContext& c, Bytes m);            // 0xAF

// Containers, equipment, dragging.
void OnOpenContainer(WorldContext& c, Bytes m);      // 0x24
void OnAddToContainer(WorldContext& c, Bytes m);     // 0x25
void OnContainerContents(WorldContext& c, Bytes m);  // 0x3C
void OnEquipItem(WorldContext& c, Bytes m);          // 0x2E
void OnLiftRejected(WorldContext& c, Bytes m);       // 0x27
void OnDropCleared(WorldContext& c, Bytes m);        // 0x28
void OnDropAccepted(WorldContext& c, Bytes m);       // 0x29

// Movement.
void OnWalkRejected(WorldContext& c, Bytes m);      // 0x21
void OnWalkAcknowledged(WorldContext& c, Bytes m);  // 0x22
void OnPlayerStep(WorldContext& c, Bytes m);        // 0x97
void OnPathRequest(WorldContext& c, Bytes m);       // 0x38
void OnFollow(WorldContext& c, Bytes m);            // 0x15

// Status.
void OnMobileStatus(WorldContext& c, Bytes m);      // 0x11
void OnMobileAttributes(WorldContext& c, Bytes m);  // 0x2D
void OnHits(WorldContext& c, Bytes m);              // 0xA1
void OnMana(WorldContext& c, Bytes m);              // 0xA2
void OnStamina(WorldContext& c, Bytes m);           // 0xA3
void OnSkills(WorldContext& c, Bytes m);            // 0x3A
void OnWarMode(WorldContext& c, Bytes m);           // 0x72

// Combat.
void OnSwing(WorldContext& c, Bytes m);            // 0x2F
void OnAttackerSet(WorldContext& c, Bytes m);      // 0x30
void OnAttackerCleared(WorldContext& c, Bytes m);  // 0x31
void OnAttackTarget(WorldContext& c, Bytes m);     // 0xAA
void OnDeathScreen(WorldContext& c, Bytes m);      // 0x2C

// Speech.
void OnSpeech(WorldContext& c, Bytes m);         // 0x1C
void OnUnicodeSpeech(WorldContext& c, Bytes m);  // 0xAE
void OnGroup(WorldContext& c, Bytes m);          // 0x39
void OnTextPrompt(WorldContext& c, Bytes m);     // 0x9A

// Conference chat.
void OnChatNotice(WorldContext& c, Bytes m);  // 0xB2
void OnChatText(WorldContext& c, Bytes m);    // 0xB3

// Effects, sound and music.
void OnDragEffect(WorldContext& c, Bytes m);       // 0x23
void OnGraphicEffect(WorldContext& c, Bytes m);    // 0x70
void OnMobileAnimation(WorldContext& c, Bytes m);  // 0x6E
void OnSound(WorldContext& c, Bytes m);            // 0x54
void OnSequence(WorldContext& c, Bytes m);         // 0x7B
void OnMusic(WorldContext& c, Bytes m);            // 0x6D

// Light, time and weather.
void OnGlobalLight(WorldContext& c, Bytes m);    // 0x4F
void OnPersonalLight(WorldContext& c, Bytes m);  // 0x4E
void OnTimeOfDay(WorldContext& c, Bytes m);      // 0x5B
void OnWeather(WorldContext& c, Bytes m);        // 0x65

// Targets.
void OnTargetCursor(WorldContext& c, Bytes m);     // 0x6C
void OnPlacementTarget(WorldContext& c, Bytes m);  // 0x99
void OnMultiTarget(WorldContext& c, Bytes m);      // 0xB4

// Gumps.
void OnMenu(WorldContext& c, Bytes m);           // 0x7C
void OnGenericGump(WorldContext& c, Bytes m);    // 0xB0
void OnTextEntryGump(WorldContext& c, Bytes m);  // 0xAB
void OnHuePicker(WorldContext& c, Bytes m);      // 0x95
void OnMapDetails(WorldContext& c, Bytes m);     // 0x90
void OnMapCommand(WorldContext& c, Bytes m);     // 0x56
void OnBookPages(WorldContext& c, Bytes m);      // 0x66
void OnBookHeader(WorldContext& c, Bytes m);     // 0x93
void OnSignGump(WorldContext& c, Bytes m);       // 0x8B
void OnTipNotice(WorldContext& c, Bytes m);      // 0xA6
void OnHelpText(WorldContext& c, Bytes m);       // 0xB7
void OnProfile(WorldContext& c, Bytes m);        // 0xB8
void OnNameReply(WorldContext& c, Bytes m);      // 0x98
void OnRegionRecord(WorldContext& c, Bytes m);   // 0x57

// Shops, trade and bulletin boards.
void OnShopPrices(WorldContext& c, Bytes m);     // 0x74
void OnSellList(WorldContext& c, Bytes m);       // 0x9E
void OnShopClosed(WorldContext& c, Bytes m);     // 0x3B
void OnSecureTrade(WorldContext& c, Bytes m);    // 0x6F
void OnBulletinBoard(WorldContext& c, Bytes m);  // 0x71

// Editing mode: decoded and dropped.
void OnBlockVersions(WorldContext& c, Bytes m);  // 0x3E
void OnStaticsData(WorldContext& c, Bytes m);    // 0x3F
void OnTerrainData(WorldContext& c, Bytes m);    // 0x40
void OnTileData(WorldContext& c, Bytes m);       // 0x41
void OnArtData(WorldContext& c, Bytes m);        // 0x42
void OnAnimationData(WorldContext& c, Bytes m);  // 0x43
void OnHuesData(WorldContext& c, Bytes m);       // 0x44
void OnEditingPing(WorldContext& c, Bytes m);    // 0x45
void OnMultiData(WorldContext& c, Bytes m);      // 0x92
void OnSkillData(WorldContext& c, Bytes m);      // 0x94

// No action.
void OnIgnored(WorldContext& c, Bytes m);  // 0x5C, 0x69, 0xB5

}  // namespace kv::world::handlers
