/*
 * Builds the gump manager around fonts, art, help texts, a busy count and pictures that the
 * session owns. It loads the fonts and skill data, and registers itself as the manager's observer
 * and WorldGumps as its request handler. AttachTo binds the manager to a renderer's buffer and
 * overlay. Each tick keeps the screen size in step, runs popup help (which may send a help-tip
 * request), then the mouse and gump updates. Entering and leaving the world loads and saves the
 * window layout, and every opened or closed window except barks and speech lines is reported to
 * the echo.
 */
#include "app/gump_session.h"

#include <array>

#include "gumps/bitmap_text.h"
#include "gumps/waiting_gump.h"
#include "net/requests/other_requests.h"
#include "platform/files.h"
#include "world/item_objects.h"

namespace kv::app {
namespace {

// Every pointer refers to a session member declared before manager_. Each target is therefore
// built before the manager receives it and destroyed after the manager.
gumps::GumpContext ContextFor(const GumpSession::Services& s, const data::AsciiFonts& fonts,
                              data::UnicodeFonts& unicodeFonts, gumps::GumpArtSource& art,
                              const gumps::HelpTexts& help, gumps::BusyCount& busy,
                              gumps::PictureStore& pictures) {
  gumps::GumpContext context;
  context.art = &art;
  context.fonts = &fonts;
  context.unicodeFonts = &unicodeFonts;
  context.hues = &s.hues;
  context.boxes = &s.boxes;
  context.clock = &s.clock;
  context.settings = &s.settings;
  context.help = &help;
  context.busy = &busy;
  context.journal = s.journal;
  context.pictures = &pictures;
  return context;
}

// The popup-help request's kind and language.
constexpr uint8_t kHelpRequestKind = 1;
constexpr std::array<uint8_t, 3> kHelpLanguage = {'E', 'N', 'U'};

// The install's skills list, one record per skill, up to the first missing one.
std::vector<std::vector<uint8_t>> SkillRecords(data::FileManager& files) {
  std::vector<std::vector<uint8_t>> records;
  // Stops at kMaxSkills or at the first empty entry. If entries 0 to 49 exist and 50 is empty, 50
  // records come back and any later entries are not read.
  for (uint32_t i = 0; i < uint32_t(gumps::kMaxSkills); ++i) {
    const data::Entry entry = files.GetEntry(data::FileId::SkillsIdx, data::FileId::Skills, i);
    if (entry.bytes.empty()) break;
    records.emplace_back(entry.bytes.begin(), entry.bytes.end());
  }
  return records;
}

}  // namespace

std::optional<std::string> LanguageHelpTexts::HelpTextFor(int gumpArtId) const {
  // Without a language manager, no gump art has help text.
  if (!languages_) return std::nullopt;
  const std::optional<std::u16string> text = languages_->HelpTextFor(gumpArtId);
  if (!text) return std::nullopt;
  // The ASCII fonts draw Latin-1, so the UTF-16 text is converted first.
  return gumps::Latin1FromUtf16(*text);
}

GumpSession::GumpSession(Services services)
    : services_(std::move(services)),
      art_(services_.files),
      manager_(ContextFor(services_, fonts_, unicodeFonts_, art_, help_, busy_, pictures_)),
      desktop_(services_.installDir) {
  // A missing font file says "Missing Font!" and the texts stay blank; not fatal.
  fonts_.LoadFonts(platform::JoinPath(services_.installDir, "fonts.mul"), services_.boxes);
  unicodeFonts_.LoadUnicodeFonts();
  unicodeFonts_.UnicodeSetSpaceWidth(services_.settings.chatSpaceWidth, services_.boxes);
  manager_.SetObserver(this);
  manager_.SetRequests(&worldGumps_);
  // Skill data is loaded once, when the session is built.
  worldGumps_.LoadSkillData(services_.installDir, SkillRecords(services_.files));
}

GumpSession::~GumpSession() {
  // Detaching first removes the manager from the renderer's overlay. The requests and observer are
  // then cleared before CloseAll, so the remaining gumps close without this session as observer.
  Detach();
  manager_.SetRequests(nullptr);
  manager_.SetObserver(nullptr);
  manager_.CloseAll();
}

void GumpSession::AttachTo(render::WorldRenderer& renderer) {
  renderer_ = &renderer;
  render::BackBuffer& buffer = renderer.buffer();
  manager_.SetScreenSize(buffer.width(), buffer.height());
  manager_.SetBuffer(&buffer);
  renderer.SetOverlay(&manager_);
  // The input handler gets the world view's offset from the renderer's layout.
  input_.SetOrigin(renderer.layout().viewOffsetX, renderer.layout().viewOffsetY);
}

void GumpSession::Detach() {
  // Returns at once when not attached, so the destructor can call it after an explicit Detach.
  if (!renderer_) return;
  renderer_->SetOverlay(nullptr);
  manager_.SetBuffer(nullptr);
  renderer_ = nullptr;
}

void GumpSession::Update(TickContext& tick) {
  if (renderer_) {
    const render::BackBuffer& buffer = renderer_->buffer();
    // Follows a back buffer whose size changed since the last tick.
    if (buffer.width() != manager_.screenWidth() || buffer.height() != manager_.screenHeight()) {
      manager_.SetScreenSize(buffer.width(), buffer.height());
    }
  }
  // Popup help runs before the mouse tick and the gump updates of the same tick.
  UpdatePopupHelp(tick.now);
  manager_.MouseTick(input_.pointerX(), input_.pointerY());
  manager_.UpdateGumps();
}

uint32_t GumpSession::ObjectUnderPointer() {
  const int x = input_.pointerX(), y = input_.pointerY();
  // No object counts as under the pointer without a renderer or while the pointer is over a gump.
  if (!renderer_ || manager_.FindGumpAt(x, y, nullptr, false)) return 0;
  render::WorldView& view = renderer_->view();
  const PointerPick& last = lastPick_;
  // Reuses the last pick while the pointer stays at the same point and the view has not drawn
  // since, so a resting pointer does not pick again each tick.
  if (last.valid && last.x == x && last.y == y && last.drawCount == view.drawCount()) {
    return last.serial;
  }
  world::CellObject* object = view.PickObject(x, y, true);
  // Items and mobiles have serials; statics (game objects that cannot be contained) do not.
  const bool hasSerial = object && object->IsGameObject() && object->CanBeContained();
  const uint32_t serial = hasSerial ? static_cast<const world::ItemObject*>(object)->serial : 0;
  lastPick_ = {x, y, view.drawCount(), true, serial};
  return serial;
}

void GumpSession::UpdatePopupHelp(uint32_t now) {
  const config::Settings& settings = services_.settings;
  gumps::PopupHelp::Tick tick;
  tick.now = now;
  tick.mouseX = input_.pointerX();
  tick.mouseY = input_.pointerY();
  tick.inWorld = inWorld_;
  tick.enabled = settings.popupHelpEnabled;
  // A negative pre-delay setting counts as 0.
  tick.preDelay = uint32_t(std::max(0, settings.popupHelpPreDelay));
  tick.persistent = settings.popupHelpPersistant;
  tick.tipShown = worldGumps_.popupTip() != nullptr;
  // The pointer is picked only in the world with popup help on; otherwise the object is 0.
  tick.object = inWorld_ && tick.enabled ? ObjectUnderPointer() : 0;
  // A request is sent only when PopupHelp::Update returns a serial.
  if (auto serial = popupHelp_.Update(tick)) {
    std::array<uint8_t, 16> message{};
    services_.outbox.Send(
        net::BuildHelpTipRequest(message, *serial, kHelpRequestKind, kHelpLanguage));
  }
  // Runs every tick, whether or not a request went out.
  worldGumps_.DropPopupTipIfLeft(input_.pointerX(), input_.pointerY(), input_.buttonHeld());
}

void GumpSession::RequestPopupHelp(uint32_t serial) {
  // Serial 0 means no object, so nothing is sent for it.
  if (!inWorld_ || !services_.settings.popupHelpEnabled || serial == 0) return;
  std::array<uint8_t, 16> message{};
  services_.outbox.Send(net::BuildHelpTipRequest(message, serial, kHelpRequestKind, kHelpLanguage));
}

void GumpSession::ShowMessage(std::string_view text, std::string_view title) {
  // With echoMessages set, the text also goes to the message boxes, and the gump opens as well.
  if (services_.echoMessages) {
    services_.boxes.Show(text, title, platform::MessageIcon::Information);
  }
  gumps::OpenModalMessage(manager_, text);
}

void GumpSession::CloseMessages() {
  // Closes every waiting gump, which is how message gumps are found.
  manager_.CloseEvery([](const gumps::CGump& gump) { return gump.IsWaiting(); });
}

bool GumpSession::MessageShowing(std::string_view text) const {
  for (const auto& gump : manager_.gumps()) {
    // A message already closing does not count. The match is on the gump's title against the text.
    if (gump->IsWaiting() && !gump->closing() && gump->title() == text) return true;
  }
  return false;
}

void GumpSession::EnterWorld(int slot, uint32_t playerSerial) {
  inWorld_ = true;
  worldGumps_.SetPlayerSerial(playerSerial);
  // The layout stored for this slot and player serial is opened into the manager.
  desktop_.Load(slot, playerSerial, manager_);
}

void GumpSession::LeaveWorld() {
  // Returns when not in the world, so the layout is saved once per entry.
  if (!inWorld_) return;
  inWorld_ = false;
  // Saved before the world gumps close, so the layout still sees the open windows.
  desktop_.Save(manager_);
  desktop_.Forget();
  manager_.CloseWorldGumps();
}

namespace {
// Barks and the speech line come and go with speech, which the journal reports.
bool Echoed(const gumps::CGump& gump) { return !gump.IsBark() && !gump.IsSpeechLine(); }
}  // namespace

void GumpSession::Opened(const gumps::CGump& gump) {
  // Barks and speech lines are never echoed.
  if (!Echoed(gump)) return;
  const Rect box = gump.ScreenRect();
  // The echo gets the gump's screen rectangle and its owner as the serial.
  services_.echo.Opened(gump.kind(), gump.owner, box.left, box.top, box.width(), box.height(),
                        gump.title());
}

void GumpSession::Closed(const gumps::CGump& gump) {
  if (!Echoed(gump)) return;
  services_.echo.Closed(gump.kind(), gump.owner);
}

}  // namespace kv::app
