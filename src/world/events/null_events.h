/*
 * Gathers ten event interfaces into one class whose overrides either do nothing or return a fixed
 * answer, so a single object can stand wherever any of them is expected. Events are dropped, and
 * each query returns false, an empty view or span, or no value. With these answers, callers see a
 * client that is outside the world and has an unprivileged, living player. The input interfaces
 * are not among its bases: they carry their own defaults.
 */
#pragma once
// The production default of every event interface: does nothing and answers as a client
// without that subsystem would (not in the world, nothing open, nothing ignored).
#include "world/events/chat_events.h"
#include "world/events/dialog_events.h"
#include "world/events/environment_events.h"
#include "world/events/gump_events.h"
#include "world/events/movement_events.h"
#include "world/events/session_events.h"
#include "world/events/sound_events.h"
#include "world/events/text_events.h"
#include "world/events/trade_events.h"
#include "world/events/view_events.h"

namespace kv::world {

// Derived from each interface directly, so a NullEvents reference converts to any one of them.
class NullEvents : public GumpEvents,
                   public TextEvents,
                   public SoundEvents,
                   public ViewEvents,
                   public MovementEvents,
                   public EnvironmentEvents,
                   public TradeEvents,
                   public DialogEvents,
                   public SessionEvents,
                   public ChatEvents {
 public:
  // One shared instance: it holds no state. A test may derive its own to answer a
  // query differently.
  static NullEvents& Instance();

  // GumpEvents
  void CloseGumpsOf(const ItemObject&) override {}
  void RefreshGumpsOf(const ItemObject&) override {}
  void ItemAdded(const ContainerObject&, const ItemObject&) override {}
  // A null object is accepted like any other, and the art and the flag are ignored.
  void OpenContainer(ItemObject*, uint16_t, bool) override {}
  void OpenSpellbook(ContainerObject&) override {}
  void RefreshContainerGump(const ContainerObject&) override {}
  void CloseGumpOfArt(uint16_t) override {}
  void CloseShopGumpsOf(const ItemObject&) override {}
  void CloseTransientGump() override {}
  void CloseDragGump() override {}
  void CloseDeathGump() override {}
  // No death menu opens, so under this default the choice between ghost and resurrection is never
  // offered.
  void OpenDeathMenu() override {}
  void CloseSecondaryGumps() override {}
  void RefreshLightGump() override {}
  void CloseGumpsAfterStep() override {}
  // Status, gold and attribute records are dropped, and nothing keeps a copy of them.
  void ShowStatus(const MobileStatus&) override {}
  void ShowPlayerGold(uint32_t) override {}
  void ShowAttributes(const MobileAttributes&) override {}
  void RedrawStatus(uint32_t) override {}
  void SkillListArrived() override {}
  void OpenSkills(int, int) override {}
  void RefreshSkills() override {}

  // TextEvents
  void ShowOverhead(const GameObject&, std::string_view, uint16_t, uint16_t) override {}
  void ShowSpeech(const GameObject&, const SpeechLine&, bool) override {}
  void ShowLabel(const GameObject&, const SpeechLine&) override {}
  void SystemLine(std::string_view) override {}
  void JournalLine(std::string_view, uint16_t, uint16_t) override {}
  // No name is ignored, so every speaker and every trade partner passes this test.
  bool IsIgnored(std::string_view) const override { return false; }
  // An empty span, so the obscenity filter has no word to hide.
  std::span<const std::u16string> ObscenityWords() const override { return {}; }

  // SoundEvents
  void PlaySound(uint16_t, int, int, int, float) override {}
  void PlayNonPositional(uint16_t) override {}
  // Ids 0 and 0xFFFF get no special treatment here, because every background sound is dropped.
  void SetBackgroundSound(uint16_t) override {}
  void Footstep(int, int, int) override {}
  void PlayMusic(uint16_t, bool) override {}

  // ViewEvents
  void CenterView(int, int, int, int) override {}
  void SetViewMode(int) override {}
  void RequestFullRepaint() override {}
  void StartAction(MobileObject&, const ActionRequest&) override {}
  // No cursor position is known, so automatic running gets nothing to steer by.
  std::optional<CursorOffset> CursorFromViewCentre() const override { return std::nullopt; }

  // MovementEvents
  void ResetWalk(int, int, int) override {}
  void AcknowledgeStep(uint8_t) override {}
  void ForcedStep(uint8_t) override {}
  void SetServerFollow(bool) override {}
  void RequestPath(int, int, int) override {}
  // Always reports that no path was found, and starts no walk.
  bool WalkPathTo(int, int, int, int) override { return false; }
  void StopPathWalk() override {}

  // EnvironmentEvents
  void SetTime(int, int, int) override {}
  void SetWeather(uint8_t, uint8_t, int8_t) override {}
  void SetGlobalLight(int) override {}
  void AddPersonalLight(int) override {}

  // TradeEvents
  void SetShopPrices(ContainerObject&, std::span<const ShopPrice>) override {}
  // Neither the sell list nor the vendor's old shop gump is touched.
  void OpenSellList(uint32_t, std::span<const SellEntry>) override {}
  void ShopClosed(uint32_t, bool) override {}
  // None of the trade action kinds, whether open, close or acceptance, has any effect.
  void TradeChanged(const TradeAction&) override {}
  void OpenBoard(ItemObject&, std::string_view) override {}
  void AddBoardSummary(ContainerObject&, ItemObject&, const BoardSummary&) override {}
  void OpenBoardMessage(ItemObject&, const BoardMessage&) override {}

  // DialogEvents
  void OpenMenu(const MenuSpec&) override {}
  void OpenGenericGump(const GenericGumpSpec&) override {}
  void OpenTextEntry(const TextEntrySpec&) override {}
  void OpenHuePicker(uint32_t, uint16_t, uint16_t) override {}
  void OpenSign(const SignSpec&) override {}
  void OpenTip(const TipSpec&) override {}
  void ShowHelpText(const ItemObject&, std::u16string_view) override {}
  void OpenProfile(const ProfileSpec&) override {}
  void ShowRegion(const RegionRecord&) override {}
  void NameReplyArrived() override {}
  void OpenMap(ItemObject&, const MapDetails&) override {}
  bool MapGumpOpen(const ItemObject&) const override { return false; }
  void MapCommandArrived(ItemObject&, const MapCommand&) override {}
  void FillBookPages(uint32_t, std::span<const BookPage>) override {}
  void ShowBookHeader(const BookHeader&) override {}
  // Targeting requests are dropped.
  void BeginTargeting(uint8_t, uint32_t, uint8_t) override {}
  void ShowMultiPreview(uint16_t, int, int, int) override {}
  void ShowPartsPreview(int, int, int, std::span<const PreviewPart>) override {}

  // SessionEvents
  void SetWindowTitle(std::string_view) override {}
  void ShowMessageBox(std::string_view, std::string_view) override {}
  // The client is not exited; the request is dropped.
  void ExitClient() override {}
  void OpenWebPage(std::string_view) override {}
  void CloseWaitingGumps() override {}
  void CloseLoginGumps() override {}
  bool LoginGumpOpen() const override { return false; }
  void EnterWorldMode() override {}
  void ForgetPlayedCharacter() override {}
  // Never in the world, so walk requests are refused under this default.
  bool InWorld() const override { return false; }
  // Never dead, so the player's own walk is never stopped for death.
  bool PlayerDead() const override { return false; }
  // Unprivileged, so the privileged search and walk rules stay off.
  bool Privileged() const override { return false; }
  // Both names are empty views, so the window title gets neither a character name nor a server
  // name.
  std::string_view CharacterName() const override { return {}; }
  std::string_view ServerName() const override { return {}; }

  // ChatEvents
  void ChatNoticeArrived(const ChatNotice&) override {}
  // Chat text is dropped, and so are chat notices.
  void ChatTextArrived(const ChatText&) override {}
};

}  // namespace kv::world
