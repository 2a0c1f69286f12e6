/*
 * Declares the recorder as one object deriving from nine event interfaces, so BindTo can hand the
 * same instance to every slot of an EventBindings. Tests build it, optionally with an echo sink,
 * bind it, drive the world and then compare log, calling Clear between phases. Query answers live
 * in public fields that a test sets before the call that reads them. The string and span queries
 * hand out views into those fields rather than copies.
 */
#pragma once
// Stands in for every world event interface in tests: it writes down what it was asked,
// one line per call, and answers the queries from its fields. Speech, journal and system
// lines also reach the echo sink, as the client's journal shows them.
#include <optional>
#include <string>
#include <vector>

#include "common/system_lines.h"
#include "world/events/event_bindings.h"

namespace kv::world::testing {

// The class is final and keeps all its state public, so tests read log and set the query answers
// directly without accessors.
class RecordingEvents final : public GumpEvents,
                              public TextEvents,
                              public SoundEvents,
                              public ViewEvents,
                              public MovementEvents,
                              public EnvironmentEvents,
                              public TradeEvents,
                              public DialogEvents,
                              public SessionEvents {
 public:
  // `echo` receives the journal form of speech; it may be null.
  explicit RecordingEvents(SystemLineSink* echo = nullptr) : echo_(echo) {}

  // Binds every slot to this recorder.
  void BindTo(EventBindings& bindings);
  // Drops what was recorded so far.
  void Clear() { log.clear(); }

  // GumpEvents
  void CloseGumpsOf(const ItemObject& object) override;
  void RefreshGumpsOf(const ItemObject& object) override;
  void ItemAdded(const ContainerObject& container, const ItemObject& item) override;
  void OpenContainer(ItemObject* object, uint16_t art, bool withObject) override;
  void OpenSpellbook(ContainerObject& book) override;
  void RefreshContainerGump(const ContainerObject& container) override;
  void CloseGumpOfArt(uint16_t art) override;
  void CloseShopGumpsOf(const ItemObject& owner) override;
  void CloseTransientGump() override;
  void CloseDragGump() override;
  void CloseDeathGump() override;
  void OpenDeathMenu() override;
  void CloseSecondaryGumps() override;
  void RefreshLightGump() override;
  void CloseGumpsAfterStep() override;
  void ShowStatus(const MobileStatus& status) override;
  void ShowPlayerGold(uint32_t gold) override;
  void ShowAttributes(const MobileAttributes& attributes) override;
  void RedrawStatus(uint32_t serial) override;
  void SkillListArrived() override;
  void OpenSkills(int x, int y) override;
  void RefreshSkills() override;

  // TextEvents
  void ShowOverhead(const GameObject& object, std::string_view text, uint16_t hue,
                    uint16_t font) override;
  void ShowSpeech(const GameObject& speaker, const SpeechLine& line, bool secondFlag) override;
  void ShowLabel(const GameObject& speaker, const SpeechLine& line) override;
  void SystemLine(std::string_view text) override;
  void JournalLine(std::string_view text, uint16_t hue, uint16_t font) override;
  bool IsIgnored(std::string_view name) const override;
  // The span views obscenityWords directly, so it stays valid only while that vector is not
  // resized or replaced.
  std::span<const std::u16string> ObscenityWords() const override { return obscenityWords; }

  // SoundEvents
  void PlaySound(uint16_t id, int x, int y, int z, float volume) override;
  void PlayNonPositional(uint16_t id) override;
  void SetBackgroundSound(uint16_t id) override;
  void Footstep(int x, int y, int z) override;
  void PlayMusic(uint16_t number, bool force) override;

  // ViewEvents
  void CenterView(int x, int y, int z, int viewMode) override;
  void SetViewMode(int viewMode) override;
  void RequestFullRepaint() override;
  void StartAction(MobileObject& mobile, const ActionRequest& request) override;
  std::optional<CursorOffset> CursorFromViewCentre() const override;

  // MovementEvents
  void ResetWalk(int x, int y, int z) override;
  void AcknowledgeStep(uint8_t sequence) override;
  void ForcedStep(uint8_t direction) override;
  void SetServerFollow(bool following) override;
  void RequestPath(int x, int y, int z) override;
  bool WalkPathTo(int x, int y, int z, int maxNodes) override;
  void StopPathWalk() override;

  // EnvironmentEvents
  void SetTime(int hour, int minute, int second) override;
  void SetWeather(uint8_t type, uint8_t count, int8_t temperature) override;
  void SetGlobalLight(int level) override;
  void AddPersonalLight(int delta) override;

  // TradeEvents
  void SetShopPrices(ContainerObject& container, std::span<const ShopPrice> prices) override;
  void OpenSellList(uint32_t vendor, std::span<const SellEntry> entries) override;
  void ShopClosed(uint32_t vendor, bool reset) override;
  void TradeChanged(const TradeAction& action) override;
  void OpenBoard(ItemObject& board, std::string_view name) override;
  void AddBoardSummary(ContainerObject& board, ItemObject& message,
                       const BoardSummary& summary) override;
  void OpenBoardMessage(ItemObject& message, const BoardMessage& body) override;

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
  void OpenMap(ItemObject& map, const MapDetails& details) override;
  // The item is ignored: every map gets the same mapOpen answer.
  bool MapGumpOpen(const ItemObject&) const override { return mapOpen; }
  void MapCommandArrived(ItemObject& map, const MapCommand& command) override;
  void FillBookPages(uint32_t book, std::span<const BookPage> pages) override;
  void ShowBookHeader(const BookHeader& header) override;
  void BeginTargeting(uint8_t type, uint32_t cursorId, uint8_t flag) override;
  void ShowMultiPreview(uint16_t multi, int dx, int dy, int dz) override;
  void ShowPartsPreview(int x, int y, int z, std::span<const PreviewPart> parts) override;

  // SessionEvents
  void SetWindowTitle(std::string_view title) override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void ExitClient() override;
  void OpenWebPage(std::string_view address) override;
  void CloseWaitingGumps() override;
  void CloseLoginGumps() override;
  bool LoginGumpOpen() const override { return loginOpen; }
  void EnterWorldMode() override;
  void ForgetPlayedCharacter() override;
  bool InWorld() const override { return inWorld; }
  bool PlayerDead() const override { return playerDead; }
  bool Privileged() const override { return privileged; }
  // Both names are returned as views of the string fields, so reassigning character or server
  // invalidates a view already handed out.
  std::string_view CharacterName() const override { return character; }
  std::string_view ServerName() const override { return server; }

  // One line per call, e.g. "close-gumps 40000001", "message-box Error: Z change ...".
  std::vector<std::string> log;
  // What the queries answer.
  bool pathExists = true;  // WalkPathTo
  int personalLight = 0;   // the sum of AddPersonalLight
  // With these defaults the session looks like a living, unprivileged player already in the world,
  // with no login gump open and a map gump open.
  bool loginOpen = false;
  bool mapOpen = true;
  bool inWorld = true;
  bool playerDead = false;
  bool privileged = false;
  // Empty by default, so CursorFromViewCentre returns no offset until a test sets one.
  std::optional<CursorOffset> cursor;
  std::string character;
  std::string server;
  // IsIgnored is true only for a name that matches an entry exactly.
  std::vector<std::string> ignoredNames;
  std::vector<std::u16string> obscenityWords;

 private:
  void Echo(std::string_view text);

  // The recorder does not own the sink and never deletes it, so the sink must outlive every call
  // that echoes.
  SystemLineSink* echo_;
};

}  // namespace kv::world::testing
