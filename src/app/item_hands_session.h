#pragma once
// The item windows' hands in the world: looks, uses and target answers for items,
// lifting (the lift request, the drag record, the item out of its place, the drag
// picture), drops into windows and onto the world view, wearing, and the paperdoll's
// buttons.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/speech_texts.h"
#include "app/world_pointer.h"
#include "app/world_session.h"
#include "gumps/gump_manager.h"
#include "gumps/item_gumps.h"
#include "gumps/item_hands.h"

namespace kv::app {

class ItemHandsSession final : public gumps::ItemHands,
                               public gumps::PaperdollCommands,
                               public ItemLifter,
                               public TargetQuestions {
 public:
  // How far a drop may go, and how near a container or mobile must be to take one.
  static constexpr int kReach = 3;

  ItemHandsSession(WorldSession& world, WorldPointerSession& pointer, gumps::GumpManager& manager,
                   gumps::ItemGumps& windows)
      : world_(world), pointer_(pointer), manager_(manager), windows_(windows) {
    pointer_.SetQuestions(this);
  }
  ~ItemHandsSession() override;
  ItemHandsSession(const ItemHandsSession&) = delete;
  ItemHandsSession& operator=(const ItemHandsSession&) = delete;

  // Leaves the client (the log-out question's yes).
  void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }
  // Raises the chat window or asks for chat (the chat button).
  void SetOpenChat(std::function<void()> open) { openChat_ = std::move(open); }
  // Asks for popup help on an object (a single click on its bark outside targeting).
  void SetRequestHelp(std::function<void(uint32_t serial)> ask) { requestHelp_ = std::move(ask); }
  // Where the paperdoll's barks and system lines go; null: nowhere.
  void SetTexts(SpeechTexts* texts);

  // ItemHands
  bool Targeting() const override;
  void Target(const world::ItemObject& item) override;
  void Look(uint32_t serial) override;
  void Use(uint32_t serial) override;
  bool PlayerIsGhost() const override;
  bool IsPlayer(const world::MobileObject& mobile) const override;
  bool Lift(world::ItemObject& item, int x, int y) override;
  const gumps::HeldItem* Held() const override { return held_ ? &*held_ : nullptr; }
  void DropHeld(uint16_t x, uint16_t y, int8_t z, uint32_t container) override;
  void EquipHeld(uint8_t layer, uint32_t mobile) override;
  bool DropOnWorld(int x, int y, int w, int h) override;
  bool InReach(const world::ItemObject& object) const override;
  void DragEnded() override { held_.reset(); }
  void ErrorSound() override;
  void PlaySound(uint16_t id) override;
  world::ItemObject* FindItem(uint32_t serial) const override;
  void ContainerClosed(world::ContainerObject& container) override;
  uint8_t LayerOf(uint16_t graphic) const override;
  uint32_t FlagsOf(uint16_t graphic) const override;
  uint16_t GumpNumberOf(uint16_t graphic) const override;

  // PaperdollCommands
  void OpenStatus(uint32_t serial) override;
  void RequestSkills() override;
  void ToggleWarMode() override;
  void OpenJournal() override;
  void OpenOptions() override;
  void RequestHelp() override;
  bool WarMode() const override;
  bool ChatAvailable() const override;
  void OpenChat() override {
    if (openChat_) openChat_();
  }
  void AskLogOut() override;
  void RequestProfile(uint32_t serial) override;
  void ProfileBark(gumps::CGump& paperdoll, int x, int y) override;
  void DeadCannot() override;

  // ItemLifter
  void LiftFromWorld(uint32_t serial, int x, int y) override;

  // TargetQuestions
  void Ask(std::string_view question, std::function<void(bool yes)> answer) override;

 private:
  void Send(Bytes message) { world_.context().Send(message); }
  // A single click on a mobile's bark: a target cursor takes the mobile; otherwise popup
  // help is asked for it.
  void BarkClicked(uint32_t serial);
  // Within reach on both axes and in the player's sight.
  bool NearPlayer(int x, int y, int z) const;

  WorldSession& world_;
  WorldPointerSession& pointer_;
  gumps::GumpManager& manager_;
  gumps::ItemGumps& windows_;
  std::optional<gumps::HeldItem> held_;
  std::function<void()> quit_;
  std::function<void()> openChat_;
  std::function<void(uint32_t)> requestHelp_;
  SpeechTexts* texts_ = nullptr;
};

}  // namespace kv::app
