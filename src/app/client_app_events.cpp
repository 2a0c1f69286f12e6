// The application's side of the world's events: what it binds to them, the tick's
// order, and the session interface it answers itself.
#include "app/client_app.h"

namespace kv::app {

using platform::MessageIcon;

void ClientApp::BindEvents() {
  events_.BindSession(this);
  events_.BindTexts(&texts_);
  events_.BindView(&play_->viewEvents());
  events_.BindMovement(&play_->movement());
  events_.BindGumps(&gumps_->worldGumps());
  events_.BindDialogs(&gumps_->worldGumps());
  if (audio_) events_.BindSounds(audio_.get());
  gumps_->worldGumps().SetSystemLines(this);
  if (world_) gumps_->worldGumps().SetSkillState(&world_->context().state);
  // The item windows' hands: the world, the wire and the clicks on the world view.
  hands_ = std::make_unique<ItemHandsSession>(*world_, play_->worldPointer(), gumps_->manager(),
                                              gumps_->worldGumps().items());
  gumps_->worldGumps().items().SetHands(hands_.get(), hands_.get());
  gumps_->worldGumps().shops().SetHands(hands_.get());
  gumps_->worldGumps().trades().SetHands(hands_.get());
  play_->worldPointer().SetLifter(hands_.get());
  // Yes to the log-out question leaves as closing the window does (exit code 0).
  hands_->SetQuit([this] { CloseWindow(); });
  hands_->SetTexts(&texts_);
  hands_->SetRequestHelp([this](uint32_t serial) { gumps_->RequestPopupHelp(serial); });
  if (chat_) {
    events_.BindChat(chat_.get());
    hands_->SetOpenChat([this] { chat_->OpenChat(); });
  }
  // Frames are shown through the software cursor, drawn back on top of each one.
  view_->renderer().SetPresenter(&play_->cursor());
  if (environment_) events_.BindEnvironment(environment_.get());
  radar_ = std::make_unique<RadarWorldSource>(*files_, home_.path, *world_, environment_.get());
  gumps_->manager().SetRadar(radar_.get());
  events_.BindTrade(&gumps_->worldGumps());
}

// Every slot, bound or not, so it is safe to call any number of times.
void ClientApp::UnbindEvents() {
  if (view_) view_->renderer().SetPresenter(nullptr);
  if (gumps_) gumps_->worldGumps().items().SetHands(nullptr, nullptr);
  if (gumps_) gumps_->worldGumps().shops().SetHands(nullptr);
  if (gumps_) gumps_->worldGumps().trades().SetHands(nullptr);
  if (play_) play_->worldPointer().SetLifter(nullptr);
  hands_.reset();
  events_.BindChat(nullptr);
  events_.BindDialogs(nullptr);
  if (gumps_) {
    gumps_->manager().SetRadar(nullptr);
    gumps_->worldGumps().SetSystemLines(nullptr);
    gumps_->worldGumps().SetSkillState(nullptr);
  }
  radar_.reset();
  events_.BindTrade(nullptr);
  events_.BindEnvironment(nullptr);
  events_.BindMovement(nullptr);
  events_.BindView(nullptr);
  events_.BindSounds(nullptr);
  events_.BindTexts(nullptr);
  events_.BindGumps(nullptr);
  events_.BindSession(nullptr);
}

// The tick's order: the game clock, the spam meter, speech release, follow display,
// music, sound, cursor, auto-walk, movement, the world, weather, gumps, redraw, and the
// keep-alive last, after every other entry. The subsystems not built yet take their
// places in it as they come; the parts start-up builds join once they exist.
void ClientApp::BuildTick() {
  tickEntries_.clear();
  tick_.clear();
  auto own = [this](std::unique_ptr<TickSystem> entry) {
    tickEntries_.push_back(std::move(entry));
    tick_.push_back(tickEntries_.back().get());
  };
  own(MakeTickMember<&ClientApp::AdvanceGameClock>(*this));
  own(MakeTickMember<&ClientApp::DecaySpamMeter>(*this));
  if (speech_) own(MakeTickMember<&SpeechSession::ReleaseQueue>(*speech_));
  if (audio_) {
    own(MakeTickMember<&AudioSession::UpdateMusic>(*audio_));
    own(MakeTickMember<&AudioSession::UpdateSound>(*audio_));
  }
  if (play_) {
    own(MakeTickMember<&PlaySession::UpdateCursor>(*play_));
    own(MakeTickMember<&PlaySession::UpdateAutoWalk>(*play_));
    own(MakeTickMember<&PlaySession::UpdateMovement>(*play_));
  }
  if (world_) tick_.push_back(world_.get());
  if (environment_) tick_.push_back(environment_.get());
  own(MakeTickMember<&ClientApp::FollowWorldEntry>(*this));
  if (gumps_) tick_.push_back(gumps_.get());
  if (speech_) own(MakeTickMember<&SpeechSession::UpdateLine>(*speech_));
  own(MakeTickMember<&ClientApp::UpdateBarks>(*this));
  own(MakeTickMember<&ClientApp::RedrawView>(*this));
  own(MakeTickMember<&ClientApp::PollTranslationServer>(*this));
  own(MakeTickMember<&ClientApp::SendKeepAlive>(*this));
}

void ClientApp::PollTranslationServer(TickContext&) {
  if (!translation_) return;
  translation_->Poll();
  if (chat_) chat_->ShowTranslations();
}

void ClientApp::AdvanceGameClock(TickContext& tick) {
  tick.secondPassed = gameClock_.Advance(tick.now);
}

void ClientApp::DecaySpamMeter(TickContext& tick) {
  spamMeter_.Decay(tick.now, config_.settings().spamLimit);
}

void ClientApp::UpdateBarks(TickContext& tick) { texts_.UpdateBarks(tick.now); }

void ClientApp::RedrawView(TickContext& tick) {
  if (!tick.skipDraw && view_ && display_) view_->Redraw(*display_);
}

void ClientApp::SendKeepAlive(TickContext& tick) {
  if (network_) network_->UpdateKeepAlive(tick.wallSecond);
}

void ClientApp::SetWindowTitle(std::string_view title) {
  if (display_) display_->SetTitle(title);
}

void ClientApp::ShowMessageBox(std::string_view text, std::string_view title) {
  if (gumps_) {
    gumps_->ShowMessage(text, title);
  } else {
    services_.messageBoxes->Show(text, title, MessageIcon::Information);
  }
}

void ClientApp::CloseWaitingGumps() {
  if (gumps_) gumps_->CloseMessages();
}

void ClientApp::FollowWorldEntry(TickContext&) {
  if (!gumps_ || !world_) return;
  const bool inWorld = InWorld() && world_->world().hasPlayer();
  if (inWorld && !gumps_->inWorld()) {
    const int slot = network_->controller().playedSlot();
    gumps_->EnterWorld(slot, world_->world().player().serial);
    if (chat_) chat_->ReopenFromLayout();
    if (speech_ && slot >= 0 && size_t(slot) < characterHues_.speech.size()) {
      speech_->SetHues(characterHues_.speech[size_t(slot)], characterHues_.emote[size_t(slot)]);
    }
  } else if (!inWorld && gumps_->inWorld()) {
    gumps_->LeaveWorld();
  }
}

void ClientApp::CloseLoginGumps() {
  if (network_) network_->controller().OnWorldEntered();
}

bool ClientApp::PlayerDead() const { return world_ && world_->context().state.dead; }

std::string_view ClientApp::CharacterName() const {
  if (!network_) return {};
  return network_->controller().playedCharacterName();
}

std::string_view ClientApp::ServerName() const {
  if (!network_) return {};
  return network_->controller().selectedServerName();
}

}  // namespace kv::app
