#pragma once
// Creatures and characters, and the player's own character.
#include <array>
#include <cstdint>

#include "world/item_objects.h"

namespace kv::world {

inline constexpr int kStepQueueSize = 4;
// Status flags of a mobile.
inline constexpr uint8_t kStatusWarMode = 0x40;
inline constexpr uint8_t kStatusHidden = 0x80;
inline constexpr uint8_t kRunningBit = 0x80;
inline constexpr int kMountLayer = 25;
inline constexpr uint16_t kMobileHeight = 15;

// A position the server announced for a mobile, waiting to be walked to.
struct MobileStep {
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
  uint16_t graphic = 0;
  uint8_t direction = 0;  // bit 7: running
  uint8_t flags = 0;
};

class MobileObject : public ContainerObject {
 public:
  MobileObject(WorldManager& world, uint32_t mobileSerial, uint16_t body);

  void Destroy() override;
  void Draw(ObjectPainter& painter) const override;
  Rect ComputeBounds(ObjectPainter& painter) const override;
  void PlaceInCell() override;
  bool IsMobile() const override { return true; }
  bool IsHiddenFromView() const override;
  uint32_t GetTileFlags() const override { return 0; }
  void RemoveFromWorld() override;
  int GetHeight() const override { return kMobileHeight; }
  uint16_t GetAnimId() const override { return graphic; }
  uint32_t GetArtId() const override { return graphic; }

  // The gumps showing the mobile's worn items (the paperdoll) are refreshed.
  virtual void RefreshPaperdoll();  // 33
  // The override action, or -1 when none runs.
  virtual int GetActionOverride() const;  // 34
  // Recomputes the draw altitude after a step or placement.
  virtual void RefreshDrawAltitude();  // 35
  virtual bool HasNoWarMode() const;   // 36
  // Ends a running action override when the mobile starts to move.
  virtual void EndActionOverride();             // 37
  virtual void SetNotoriety(int value);         // 38
  virtual bool AllowsHarmfulTarget() const;     // 39
  virtual bool AllowsBeneficialTarget() const;  // 40

  // Where the mobile will stand once its queued steps are walked.
  MobileStep LastQueuedPosition() const;
  // Items on layers 1..29 (layer 0 is never worn); null when empty.
  ItemObject* WornItem(int layerIndex) const;

  ListLinks<MobileObject> mobileLinks;
  std::array<ItemObject*, kLayerCount> layers{};
  int32_t framesLeft = 0;
  int32_t animFrame = 0;
  int32_t running = 0;
  int32_t idle = 0;
  uint32_t lastUpdate = 0;  // ms
  int32_t warMode = 0;
  std::array<MobileStep, kStepQueueSize> steps{};
  int16_t prevX = 0;
  int16_t prevY = 0;
  int16_t prevZ = 0;
  int32_t stepCount = 0;
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  int32_t drawZ = 0;
  // Layer 25 (a mount) is occupied.
  int32_t mounted = 0;
  int32_t bigDrop = 0;
  int32_t bigDropZ = 0;
  // Layer 1 or 2 (the hands) is occupied.
  uint8_t holding = 0;
  uint8_t actionOverrideActive = 0;
  uint16_t actionOverride = 0;
  int32_t notoriety = 0;
};

class PlayerObject : public MobileObject {
 public:
  explicit PlayerObject(WorldManager& world) : MobileObject(world, 0, 0) {}

  void Destroy() override {}  // the player lives as long as the world
  bool IsPlayer() const override { return true; }
  // Redraws every mobile: their highlight colours depend on the player's standing.
  void SetNotoriety(int value) override;
  bool AllowsHarmfulTarget() const override { return true; }
  bool AllowsBeneficialTarget() const override { return true; }

  int32_t hits = 0;
  int32_t maxHits = 0;
  int32_t mana = 0;
  int32_t maxMana = 0;
  int32_t stamina = 0;
  int32_t maxStamina = 0;
  ItemObject* opponent = nullptr;
  int32_t following = 0;
  uint32_t followSerial = 0;
  int32_t followDx = 0;
  int32_t followDy = 0;
  int32_t reserved = 0;
};

}  // namespace kv::world
