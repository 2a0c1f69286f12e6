/*
 * Implements thirteen handler event interfaces in one object and hands that object out for each of
 * them through Events(). Every action method is meant to append one text line to the public log.
 * The query methods answer from public fields that a test sets before dispatching a message, such
 * as loginOpen, mapOpen, character, server and obscenityWords. Nothing is reset between messages
 * except by Clear, so a test reads log after one or more handler calls and clears it before the
 * next case. The object must outlive the HandlerEvents it returns, because every slot points back
 * at it.
 */
#pragma once
// Stands in for every handler event interface until the real screens, gumps, movement,
// speech, animation, weather and targeting exist: it writes down what it was asked, one
// line per call, so that tests (and a debug dump) can see it. Speech and journal lines
// also reach the system line sink, so the player still reads them.
#include <string>
#include <vector>

#include "common/system_lines.h"
#include "world/handlers/handler_events.h"

namespace kv::world::handlers {

class RecordingHandlerEvents final : public SessionEvents,
                                     public GumpListEvents,
                                     public ViewEvents,
                                     public MovementEvents,
                                     public StatusEvents,
                                     public SpeechEvents,
                                     public AnimationEvents,
                                     public EnvironmentEvents,
                                     public TargetEvents,
                                     public ContainerGumpEvents,
                                     public DialogEvents,
                                     public BookMapEvents,
                                     public TradeEvents {
 public:
  // `echo` receives the journal form of speech; it may be null.
  explicit RecordingHandlerEvents(SystemLineSink* echo = nullptr) : echo_(echo) {}

  // Each of the thirteen slots gets this object converted to the base class of that slot's
  // interface, so one recorder stands behind every event group.
  HandlerEvents Events() {
    return {this, this, this, this, this, this, this, this, this, this, this, this, this};
  }
  // Empties only the log; loginOpen, mapOpen, the names and the word lists keep what a test set,
  // so set-up survives between cases.
  void Clear() { log.clear(); }

  // SessionEvents
  void SetWindowTitle(std::string_view title) override;
  void CloseWaitingGumps() override;
  void CloseLoginGumps() override;
  // Answers straight from the loginOpen field, which defaults to false.
  bool loginGumpOpen() const override { return loginOpen; }
  void EnterWorldMode() override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void ForgetPlayedCharacter() override;
  void ExitClient() override;
  void OpenWebPage(std::string_view address) override;
  // Returns a view into character, so the view is valid only until that string is assigned again
  // or the object is destroyed.
  std::string_view characterName() const override { return character; }
  std::string_view serverName() const override { return server; }

  // GumpListEvents
  void CloseTransientGump() override;
  void CloseDragGump() override;
  void CloseDeathGump() override;
  void CloseSecondaryGumps() override;
  void RefreshLightGump() override;

  // ViewEvents
  void CenterView(int x, int y, int z, int viewMode) override;
  void SetViewMode(int viewMode) override;

  // MovementEvents
  void ResetWalk(int x, int y, int z) override;
  void AcknowledgeStep(uint8_t sequence) override;
  void ForcedStep(uint8_t direction) override;
  void SetServerFollow(bool following) override;
  void RequestPath(int x, int y, int z) override;

  // StatusEvents
  void ShowStatus(const MobileStatus& status) override;
  void ShowPlayerGold(uint32_t gold) override;
  void ShowAttributes(const MobileAttributes& attributes) override;
  void RedrawStatus(uint32_t serial) override;
  void SkillListArrived() override;
  void OpenSkills(int x, int y) override;
  void RefreshSkills() override;

  // SpeechEvents
  void ShowSpeech(const GameObject& speaker, const SpeechLine& line, bool secondFlag) override;
  void ShowLabel(const GameObject& speaker, const SpeechLine& line) override;
  void JournalLine(std::string_view text, uint16_t hue, uint16_t font) override;
  bool IsIgnored(std::string_view name) const override;
  // The span points into obscenityWords, so it becomes invalid if a test grows or replaces the
  // vector while a handler still holds it.
  std::span<const std::u16string> ObscenityWords() const override { return obscenityWords; }

  // AnimationEvents
  void StartAction(MobileObject& mobile, const ActionRequest& request) override;

  // EnvironmentEvents
  void SetTime(int hour, int minute, int second) override;
  void SetWeather(uint8_t type, uint8_t count, int8_t temperature) override;

  // TargetEvents
  void BeginTargeting(uint8_t type, uint32_t cursorId, uint8_t flag) override;
  void ShowMultiPreview(uint16_t multi, int dx, int dy, int dz) override;
  void ShowPartsPreview(int x, int y, int z, std::span<const PreviewPart> parts) override;

  // ContainerGumpEvents
  void OpenSpellbook(ContainerObject& book) override;
  void RefreshContainerGump(const ContainerObject& container) override;
  void CloseGumpOfArt(uint16_t art) override;
  void CloseShopGumpsOf(const ItemObject& owner) override;

  // DialogEvents
  void OpenMenu(const MenuSpec& menu) override;
  void OpenGenericGump(const GenericGumpSpec& gump) override;
  void OpenTextEntry(const TextEntrySpec& entry) override;
  void OpenHuePicker(uint32_t serial, uint16_t value, uint16_t graphic) override;
  void OpenSign(const SignSpec& sign) override;
  void OpenTip(const TipSpec& tip) override;
  void ShowHelpText(const ItemObject& object, std::u16string_view text) override;
  void OpenProfile(const ProfileSpec& profile) override;
  void ShowRegion(const RegionRecord& region) override;
  void NameReplyArrived() override;

  // BookMapEvents
  void OpenMap(ItemObject& map, const MapDetails& details) override;
  // The map item is ignored: every map gets the same answer from mapOpen.
  bool mapGumpOpen(const ItemObject&) const override { return mapOpen; }
  void MapCommandArrived(ItemObject& map, const MapCommand& command) override;
  void FillBookPages(uint32_t book, std::span<const BookPage> pages) override;
  void ShowBookHeader(const BookHeader& header) override;

  // TradeEvents
  void SetShopPrices(ContainerObject& container, std::span<const ShopPrice> prices) override;
  void OpenSellList(uint32_t vendor, std::span<const SellEntry> entries) override;
  void ShopClosed(uint32_t vendor, bool reset) override;
  void TradeChanged(const TradeAction& action) override;
  void OpenBoard(ItemObject& board, std::string_view name) override;
  void AddBoardSummary(ContainerObject& board, ItemObject& message,
                       const BoardSummary& summary) override;
  void OpenBoardMessage(ItemObject& message, const BoardMessage& body) override;

  // One line per call, e.g. "message-box Error: Z change received for non-player object".
  std::vector<std::string> log;
  // What the queries answer.
  bool loginOpen = false;
  // Starts true, unlike loginOpen, so a handler asking about any map sees an open map gump until a
  // test clears it.
  bool mapOpen = true;
  std::string character;
  std::string server;
  std::vector<std::string> ignoredNames;
  // The words handed out by ObscenityWords, in UTF-16; the speech filter compares them
  // case-insensitively only for ASCII letters.
  std::vector<std::u16string> obscenityWords;

 private:
  void Echo(std::string_view text);

  // The recorder declares no destructor that frees it, so a sink that is passed in must outlive
  // the recorder.
  SystemLineSink* echo_;
};

}  // namespace kv::world::handlers
