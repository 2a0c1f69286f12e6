// A server's window message (0xB0) as a hostile server may send it: the window is built,
// every element shown is clicked, text is typed and the window closed, its picture painted
// while each press is held and after the last release. The picture never passes its limit and a
// reply never carries a longer text than an entry may hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gumps/generic_gump.h"
#include "gumps/gump_manager.h"
#include "world/handlers/message_fields.h"

namespace {

using kv::gumps::Bitmap;
using kv::gumps::GenericGump;
using kv::gumps::GumpReply;

struct Fixture {
  Fixture() {
    // Small arts for the low ids, a nine-part set at 0.
    for (int id = 0; id < 16; ++id) {
      Bitmap b(4 + id, 3 + id);
      std::fill(b.pixels.begin(), b.pixels.end(), uint16_t(0x100 + id));
      art.Put(id, b);
      art.PutItem(id, b);
    }
    context.art = &art;
    manager = std::make_unique<kv::gumps::GumpManager>(context);
  }
  kv::gumps::MemoryGumpArtSource art;
  kv::gumps::GumpContext context;
  std::unique_ptr<kv::gumps::GumpManager> manager;
};

void CheckReply(const GumpReply& reply) {
  for (const auto& entry : reply.content.entries) {
    if (entry.text.size() > kv::gumps::kMaxEntryLength) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture f;
  namespace h = kv::world::handlers;
  auto r = h::OpenFields({data, size});
  if (!r) return 0;
  const uint32_t serial = r->U32();
  const uint32_t gumpId = r->U32();
  r->I32();
  r->I32();
  const std::string layout = h::ReadLongText(*r);
  std::vector<std::u16string> lines;
  const uint16_t count = r->U16();
  for (int i = 0; i < count && r->ok(); ++i) {
    const uint16_t length = r->U16();
    lines.push_back(h::ReadUtf16(*r, length));
  }
  if (!r->ok()) return 0;

  GenericGump* gump = f.manager->Add(
      std::make_unique<GenericGump>(f.context, 0, 0, layout, lines, serial, gumpId, CheckReply));
  if (gump->width > kv::gumps::kMaxGumpSide || gump->height > kv::gumps::kMaxGumpSide) {
    std::abort();
  }
  std::vector<std::pair<int, int>> points;
  for (const auto& e : gump->layout().elements) points.emplace_back(e.x + 1, e.y + 1);
  for (auto [x, y] : points) {
    if (f.manager->gumps().empty()) break;
    f.manager->LeftDown(x, y);
    for (char c : {'a', 'b'}) f.manager->Char(uint32_t(c));
    f.manager->Char(kv::gumps::kKeyBackspace);
    gump->UpdatePicture();
    f.manager->LeftUp(x, y);
  }
  if (!f.manager->gumps().empty()) gump->UpdatePicture();
  f.manager->RightDown(1, 1);
  f.manager->RightUp(1, 1);
  f.manager->CloseAll();
  return 0;
}
