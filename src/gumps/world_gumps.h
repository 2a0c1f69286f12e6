#pragma once
// The windows the world asks for: signs, the death menu and its choice, the server's
// help texts for objects. The rest of the world's gump requests (containers, status,
// skills, menus, books ...) keep the null behaviour until those windows exist.
#include <cstdint>
#include <string_view>

#include "gumps/gump_manager.h"
#include "net/outbox.h"
#include "world/events/null_events.h"

namespace kv::gumps {

struct GumpReply;

class WorldGumps final : public world::NullEvents {
 public:
  WorldGumps(GumpManager& manager, const net::Outbox& outbox)
      : manager_(manager), outbox_(outbox) {}

  // GumpEvents
  void OpenDeathMenu() override;
  void CloseDeathGump() override;
  // DialogEvents
  void OpenSign(const world::SignSpec& sign) override;
  void ShowHelpText(const world::ItemObject& object, std::u16string_view text) override;
  void OpenGenericGump(const world::GenericGumpSpec& gump) override;

  // The popup tooltip on screen, or null.
  CGump* popupTip() const;
  // The popup tooltip goes once the pointer has left it, with no button held and the
  // capture not inside it.
  void DropPopupTipIfLeft(int mouseX, int mouseY, bool buttonHeld);

 private:
  void SendDeathChoice(int choice);
  void SendGumpReply(const GumpReply& reply);

  GumpManager& manager_;
  const net::Outbox& outbox_;
};

}  // namespace kv::gumps
