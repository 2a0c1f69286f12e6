/*
 * Finds a window already open for a world object by walking the gump tree depth first, and raises
 * and restores it; otherwise it builds the window for the requested kind. The status, skills and
 * radar kinds go to their own openers before that search, and those openers also ask the server
 * for fresh data where needed. Kinds whose windows do not exist yet return null. Any other kind
 * opens a CArtGump of that art number at the top right of the screen.
 */
#include "gumps/gump_opener.h"

#include "gumps/gump_manager.h"
#include "gumps/options_gump.h"
#include "gumps/radar_gump.h"
#include "gumps/skill_gump.h"
#include "gumps/status_gump.h"
#include "gumps/text_gump.h"

namespace kv::gumps {
namespace {

bool Shows(const CGump& gump, const GumpObject& object, bool wantPaperdoll, bool wantShop) {
  // Serial 0 means no object, so it never matches; a closing gump never matches either.
  if (object.serial == 0 || gump.owner != object.serial || gump.closing()) return false;
  // Words over a head belong to the speaker but are no window of theirs: taking one would
  // raise the bark in place of the journal or the options a macro opens.
  if (gump.IsBark()) return false;
  if (gump.IsCourse() || gump.IsStack()) return true;
  // A container's gump counts only when neither a paperdoll nor a shop is wanted.
  if (object.isContainer && !wantPaperdoll && !wantShop && gump.IsContainer()) return true;
  if (!object.isMobile) return false;
  if (wantPaperdoll) return gump.IsPaperdoll();
  if (wantShop) return gump.IsShop();
  // For a mobile with neither wanted, any of its gumps matches except its paperdoll or shop.
  return !gump.IsPaperdoll() && !gump.IsShop();
}

CGump* FindIn(const std::vector<std::unique_ptr<CGump>>& list, const GumpObject& object,
              bool wantPaperdoll, bool wantShop) {
  // Each gump is tested before its children, so a matching parent wins over a matching child.
  for (const auto& gump : list) {
    if (Shows(*gump, object, wantPaperdoll, wantShop)) return gump.get();
    if (CGump* found = FindIn(gump->children(), object, wantPaperdoll, wantShop)) return found;
  }
  return nullptr;
}

CGump* Raise(CGump& gump) {
  gump.BringToFront(true);
  gump.Restore();
  return &gump;
}

}  // namespace

CGump* OpenJournal(GumpManager& manager) {
  for (const auto& gump : manager.gumps()) {
    // Only top-level gumps are checked, matched by their kind string.
    if (gump->kind() == "CTextGump" && !gump->closing()) return Raise(*gump);
  }
  const GumpContext& context = manager.context();
  if (!context.journal) return nullptr;
  return manager.AddGump(std::make_unique<CTextGump>(
      context, *context.journal, CTextGump::kDefaultX, CTextGump::kDefaultY,
      CTextGump::kDefaultWidth, CTextGump::kDefaultHeight));
}

CArtGump::CArtGump(int x0, int y0, int art, const Bitmap& picture, uint32_t owner0)
    : CGump(x0, y0, picture.width, picture.height, 0) {
  gumpArtId = art;
  owner = owner0;
}

CGump* FindExistingGump(const GumpManager& manager, const GumpObject& object, bool wantPaperdoll,
                        bool wantShop) {
  return FindIn(manager.gumps(), object, wantPaperdoll, wantShop);
}

CGump* OpenGump(GumpManager& manager, const GumpObject& object, int kind, CGump* parent,
                bool asContainer) {
  GumpRequests* requests = manager.context().requests;
  // These kinds skip the search for an existing gump below and go to their own openers.
  if (kind == kKindStatus) {
    // The sheet for the player, a bar for any other mobile; the numbers are asked anew.
    if (object.serial == 0) return nullptr;
    const bool isPlayer = requests && object.serial == requests->PlayerSerial();
    CStatusGump* gump = OpenStatusGump(manager, object.serial, isPlayer, !isPlayer);
    if (requests) requests->RequestStatus(object.serial);
    return gump;
  }
  if (kind == kKindSkills) {
    CGump* open = RaiseSkillGump(manager);
    if (requests) requests->RequestSkills();
    return open;
  }
  if (kind == kKindRadarSmall || kind == kKindRadarLarge) return OpenRadarGump(manager, kind);
  if (CGump* open = FindExistingGump(manager, object, kind == kKindPaperdoll, kind == kKindShop)) {
    return Raise(*open);
  }
  const GumpContext& context = manager.context();
  switch (kind) {
    case kKindOptions:
      // Both art entries must load; otherwise an error box is shown if a box service is set, and
      // nothing opens.
      if (!context.Art(0x1388) || !context.Art(0x1389)) {
        if (context.boxes) {
          context.boxes->Show("Missing ClientCfg GUMP art!", "Error", platform::MessageIcon::Error);
        }
        return nullptr;
      }
      return OpenOptionsGump(manager);
    case kKindText:
      return OpenJournal(manager);
    case kKindPaperdoll:
    case kKindShop:
    case kKindStack:
      return nullptr;  // each opens here once its window exists
    default:
      break;
  }
  // Container gumps open here (cascaded, with OffsetGumps) once they exist.
  if (asContainer) return nullptr;
  const Bitmap* picture = context.Art(kind);
  if (!picture) return nullptr;
  // Right-aligned at the top: a 200-pixel-wide picture on a 640-pixel screen opens at x 440.
  const int x = manager.screenWidth() - picture->width;
  return manager.AddGump(std::make_unique<CArtGump>(x, 0, kind, *picture, object.serial), parent);
}

}  // namespace kv::gumps
