#pragma once
// Opening a window of a kind for a world object: the one already open for it is raised
// (and restored) instead; the kinds whose windows this client has are made, placed as
// each kind is placed.
#include <cstdint>
#include <memory>

#include "gumps/gump.h"

namespace kv::gumps {

class GumpManager;

// Window kinds with places and rules of their own; any other kind is a gump art number.
enum GumpKind : int {
  kKindText = 7,
  kKindStatus = 8,
  kKindPaperdoll = 10,
  kKindShop = 0x30,
  kKindStack = 0x31,
  kKindOptions = 5000,
  // The skills window: asked of the server, opened by its answer.
  kKindSkills = 5020,
  kKindRadarSmall = 5010,
  kKindRadarLarge = 5011,
};

// What the opener knows of the object a window shows.
struct GumpObject {
  uint32_t serial = 0;  // 0: no object
  bool isContainer = false;
  bool isMobile = false;
};

// The first gump, depth first from the topmost, that shows the object as asked: a course
// or stack gump; a container's container gump; a mobile's paperdoll, shop gump, or (with
// neither wanted) any other of its gumps.
CGump* FindExistingGump(const GumpManager& manager, const GumpObject& object, bool wantPaperdoll,
                        bool wantShop);

// Raises (and restores) the object's open gump of that kind, or makes one; null when the
// kind's window does not exist in this client yet, or its art is missing.
CGump* OpenGump(GumpManager& manager, const GumpObject& object, int kind, CGump* parent,
                bool asContainer);

// The journal window, raised and restored when open.
CGump* OpenJournal(GumpManager& manager);

// A gump that shows one gump art: movable, closed by a right click.
class CArtGump : public CGump {
 public:
  CArtGump(int x, int y, int art, const Bitmap& picture, uint32_t owner);
  std::string_view kind() const override { return "CArtGump"; }
  void OnLeftDown(int x, int y) override { BeginDrag(x, y); }
  void OnLeftUp(int, int) override { EndDrag(); }
  void OnRightUp(int, int) override {
    ReleaseCapture();
    Close();
  }
};

}  // namespace kv::gumps
