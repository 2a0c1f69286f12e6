// Every world message id with a valid sample: each sample does something, and every
// shorter cut of it (with its length field telling the truth or not) does nothing.
#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>

#include "world/handlers/handler_fixture.h"

namespace kv::world::handlers::testing {
namespace {

// These serials match the objects MakeScene places, so the samples have something to act on.
constexpr uint32_t kMobile = 0x21;
constexpr uint32_t kBag = 0x40000010;
constexpr uint32_t kCorpse = 0x40000020;
constexpr uint32_t kMap = 0x40000030;

// A player, a mobile, a bag, a corpse and a map around it; an item being dragged; the
// mobile as the player's opponent. The recorder starts empty.
std::unique_ptr<HandlerScene> MakeScene() {
  // Each call builds a new scene, so one sample's effects never reach another's.
  auto scene = std::make_unique<HandlerScene>();
  scene->EnterWorld(100, 100);
  scene->Send(HandlerScene::MobileIncoming(kMobile, 101, 101));
  scene->Send(HandlerScene::PlainItem(kBag, kBackpackGraphic, 102, 102));
  scene->Send(HandlerScene::PlainItem(kCorpse, kCorpseGraphic, 103, 103));
  scene->Send(HandlerScene::PlainItem(kMap, kMapGraphic, 104, 104));
  // A drag and an opponent are set so that messages which clear them make a visible change.
  scene->context.state.drag =
      DragRecord{.serial = 0x40000040, .graphic = 0x0EED, .x = 105, .y = 105};
  scene->world.player().opponent = scene->world.FindObject(kMobile);
  scene->events().Clear();
  scene->lines.lines.clear();
  return scene;
}

// Everything a handler could change, as text.
std::string Snapshot(HandlerScene& s) {
  // The first line counts log lines, journal lines and effects and records the world-entered flag
  // and the last tip.
  std::ostringstream out;
  out << s.events().log.size() << ' ' << s.lines.lines.size() << ' '
      << s.world.lists().effects.size() << ' ' << s.net.worldEntered << ' '
      << s.context.settings.lastTip << '\n';
  // One line for every object with its position, hue, amount, holder, layer, flags, direction and
  // light. Mobiles add notoriety, step count and war mode.
  s.world.lists().all.ForEach([&](ItemObject* o) {
    out << std::hex << o->serial << std::dec << ' ' << o->graphic << ' ' << o->x << ',' << o->y
        << ',' << o->z << " h" << o->hue << " a" << o->amount << " p"
        << (o->parent ? o->parent->serial : 0) << " l" << int(o->layer) << " f"
        << int(o->statusFlags) << " d" << int(o->direction) << " L" << o->light;
    if (o->IsMobile()) {
      auto* m = static_cast<MobileObject*>(o);
      out << " n" << m->notoriety << " s" << m->stepCount << " w" << m->warMode;
    }
    if (o->IsCorpse()) {
      const auto& layers = static_cast<CorpseObject*>(o)->layerSerials;
      // The sum of the layer serials fingerprints a corpse's layer list in one number.
      out << " c" << std::accumulate(layers.begin(), layers.end(), uint64_t(0));
    }
    out << '\n';
  });
  const PlayerObject& p = s.world.player();
  out << p.hits << ' ' << p.maxHits << ' ' << p.mana << ' ' << p.stamina << ' '
      << (p.opponent ? p.opponent->serial : 0) << '\n';
  const WorldHandlerState& st = s.context.state;
  // A sequence reads -1 when none is open, so opening an empty one still changes the text.
  out << st.drag.has_value() << ' ' << (st.sequence ? int(st.sequence->size()) : -1) << ' '
      << st.lastSwingTarget << ' ' << st.attackTarget << ' ' << st.serverFollow << ' ' << st.dead
      << ' ' << st.targeting.active << ' ' << st.prompt.pending << ' ' << st.mapRect.x << ' '
      << st.mapRect.width << ' ' << st.viewMode << ' ' << st.paperdollFeature << ' '
      << int(st.combatSettings[1]) << ' ' << std::accumulate(st.skills.begin(), st.skills.end(), 0)
      << ' ' << st.skillNames.size() << ' ' << st.globalLight << ' ' << s.gameClock.hour << ' '
      << st.loadingContents;
  return out.str();
}

struct Sample {
  ByteVector message;
  // An observable sample must change the snapshot; a quiet one must only leave it alone when cut.
  bool observable = true;  // editing-mode and no-action messages leave no trace
};

Sample Quiet(ByteVector message) { return {std::move(message), false}; }

// One valid sample per world id, shaped to touch the objects MakeScene places.
std::vector<Sample> Samples() {
  return {
      {Wire(0x11)
           .U32(kMobile)
           .Fixed("Bob", 30)
           .U16(5)
           .U16(10)
           .U8(0)
           .U8(1)
           .U8(0)
           .U16(10)
           .U16(11)
           .U16(12)
           .U16(13)
           .U16(14)
           .U16(15)
           .U16(16)
           .U32(100)
           .U16(4)
           .U16(50)},
      {Wire(0x15).U32(kPlayer).U32(kMobile)},
      {Wire(0x1A)
           .U32(0xC0000006)
           .U16(0x8EED)
           .U8(2)
           .U16(500)
           .U16(0x8000 | 103)
           .U16(0xC000 | 104)
           .U8(5)
           .U8(0)
           .U16(33)
           .U8(0x20)},
      {HandlerScene::LoginConfirm(110, 110)},
      {Wire(0x1C).U32(0xFFFFFFFF).U16(0).U8(1).U16(0).U16(3).Fixed("", 30).Text0("Hello")},
      {Wire(0x1D).U32(kBag)},
      {Wire(0x20).U32(kPlayer).U16(0x190).U8(0).U16(0).U8(0).U16(99).U16(99).U16(0).U8(2).U8(0)},
      {Wire(0x21).U8(0).U16(100).U16(100).U8(4).U8(0)},
      {Wire(0x22).U8(1).U8(5)},
      {Wire(0x23)
           .U16(0x0F51)
           .U8(0)
           .U16(0)
           .U16(0)
           .U32(kMobile)
           .U16(101)
           .U16(101)
           .U8(0)
           .U32(kPlayer)
           .U16(100)
           .U16(100)
           .U8(0)},
      {Wire(0x24).U32(kBag).U16(0x3C)},
      {Wire(0x25).U32(0x40000070).U16(0x0EED).U8(0).U16(1).U16(5).U16(5).U32(kBag).U16(0)},
      {Wire(0x27).U8(0)},
      {Wire(0x28).U16(0).U16(0)},
      {Wire(0x29)},
      {Wire(0x2C).U8(0)},
      {Wire(0x2D).U32(kPlayer).U16(60).U16(50).U16(40).U16(30).U16(20).U16(10)},
      {Wire(0x2E).U32(0x40000071).U16(0x1517).U8(0).U8(5).U32(kMobile).U16(0)},
      {Wire(0x2F).U8(0).U32(kMobile).U32(kPlayer)},
      {Wire(0x30).U32(kCorpse)},
      {Wire(0x31)},
      {Wire(0x38).U16(105).U16(105).U16(0)},
      {Wire(0x39).U32(0).U32(0)},
      {Wire(0x3A).U8(0).U16(1).U16(100).U16(0)},
      {Wire(0x3B).U32(kMobile).U8(0)},
      {Wire(0x3C).U16(1).U32(0x40000072).U16(0x0EED).U8(0).U16(3).U16(5).U16(6).U32(kBag).U16(0)},
      Quiet(Wire(0x3E).Zeros(36)),
      Quiet(Wire(0x3F).U32(0).U32(1).U32(0).Zeros(7)),
      Quiet(Wire(0x40).Zeros(200)),
      Quiet(Wire(0x41).U32(0).U32(0).Zeros(32 * 26)),
      Quiet(Wire(0x42).U32(0).U32(0).U32(0xFFFFFFFF)),
      Quiet(Wire(0x43).Zeros(552)),
      Quiet(Wire(0x44).Zeros(712)),
      Quiet(Wire(0x45).U32(0)),
      {Wire(0x4E).U32(kPlayer).U8(3)},
      {Wire(0x4F).U8(5)},
      {Wire(0x53).U8(2)},
      {Wire(0x54).U8(1).U16(5).U16(0).U16(1).U16(2).U16(3)},
      {Wire(0x55)},
      {Wire(0x56).U32(kMap).U8(1).U8(0).U16(10).U16(10)},
      {Wire(0x57)
           .Fixed("Town", 40)
           .U32(0)
           .U16(1)
           .U16(2)
           .U16(3)
           .U16(4)
           .U16(5)
           .U16(6)
           .U32(0)
           .Fixed("Welcome", 40)
           .U16(7)
           .U16(8)
           .U16(9)
           .U8(1)
           .Zeros(2)},
      {Wire(0x5B).U8(12).U8(30).U8(0)},
      Quiet(Wire(0x5C).U8(0)),
      {Wire(0x65).U8(1).U8(10).U8(20)},
      {Wire(0x66).U32(kMap).U16(1).U16(1).U16(1).Text0("line")},
      Quiet(Wire(0x69).U8(0)),
      {Wire(0x6C).U8(1).U32(7).U8(0).Zeros(12)},
      {Wire(0x6D).U16(3)},
      {Wire(0x6E).U32(kMobile).U16(12).U16(5).U16(1).U8(0).U8(0).U8(2)},
      {Wire(0x6F).U8(1).U32(kMobile).U32(0).U32(0).U8(0)},
      {Wire(0x70)
           .U8(0)
           .U32(kMobile)
           .U32(kPlayer)
           .U16(0x36D4)
           .U16(101)
           .U16(101)
           .U8(0)
           .U16(100)
           .U16(100)
           .U8(0)
           .U8(5)
           .U8(10)
           .U8(0)
           .U8(0)
           .U8(0)
           .U8(0)},
      {Wire(0x71).U8(0).U32(kBag)},
      {Wire(0x72).U8(1).U8(0).U8(9).U8(0)},
      {Wire(0x74).U32(kBag).U8(1).U32(5).U8(3).Fixed("Axe", 3)},
      {Wire(0x76).U16(0).U16(0).U16(0).U8(1).U16(0).U16(0).U16(5120).U16(4096)},
      {HandlerScene::MobileMoving(kMobile, 102, 101)},
      {HandlerScene::MobileIncoming(0x22, 101, 102)},
      {Wire(0x7B).U8(0)},
      {Wire(0x7C)
           .U32(kMobile)
           .U16(1)
           .U8(5)
           .Fixed("Title", 5)
           .U8(1)
           .U16(0)
           .U16(0)
           .U8(3)
           .Fixed("Yes", 3)},
      {Wire(0x89).U32(kCorpse).U8(5).U32(0x40000073).U8(0)},
      {Wire(0x8B).U32(kBag).U16(100).U16(2).Fixed("Hi", 2).U16(4).Fixed("Sign", 4)},
      {Wire(0x90).U32(kMap).U16(5021).U16(0).U16(0).U16(100).U16(100).U16(200).U16(200)},
      Quiet(Wire(0x92).U32(0).U32(0)),
      {Wire(0x93).U32(kMap).U8(1).U16(5).Fixed("Title", 60).Fixed("Me", 30)},
      Quiet(Wire(0x94).U8(0).U32(0)),
      {Wire(0x95).U32(kBag).U16(0).U16(0x0EED)},
      {Wire(0x97).U8(3)},
      {Wire(0x98).U32(0)},
      {Wire(0x99).U8(1).U32(7).U32(0).Zeros(8).U16(0x10).U16(0).U16(0).U16(0)},
      {Wire(0x9A).U32(kMobile).U32(5).U32(0)},
      {Wire(0x9E)
           .U32(kMobile)
           .U16(1)
           .U32(kBag)
           .U16(kBackpackGraphic)
           .U16(0)
           .U16(1)
           .U16(10)
           .U16(3)
           .Fixed("Bag", 3)},
      {Wire(0xA1).U32(kPlayer).U16(50).U16(40)},
      {Wire(0xA2).U32(kPlayer).U16(50).U16(40)},
      {Wire(0xA3).U32(kPlayer).U16(50).U16(40)},
      {Wire(0xA5).Fixed("x", 1)},
      {Wire(0xA6).U8(0).U32(0).U16(3).U16(2).Fixed("Hi", 2)},
      {Wire(0xAA).U32(kMobile)},
      {Wire(0xAB).U32(kBag).U16(1).U16(2).Fixed("Hi", 2).U8(1).U8(0).U32(10).U16(3).Fixed("Max",
                                                                                          3)},
      {Wire(0xAE)
           .U32(0xFFFFFFFF)
           .U16(0)
           .U8(1)
           .U16(0)
           .U16(3)
           .Fixed("ENU", 4)
           .Fixed("", 30)
           .Utf16(u"Hi")
           .U16(0)},
      {Wire(0xAF).U32(kMobile).U32(0x40000074).U32(1)},
      {Wire(0xB0).U32(kMobile).U32(9).U32(10).U32(20).U16(4).Fixed("{x}", 4).U16(1).U16(2).Utf16(
          u"ab")},
      Quiet(Wire(0xB2).U16(37).Fixed("ENU", 4).Utf16(u"0Ann").U16(0).Utf16(u"hi").U16(0)),
      Quiet(Wire(0xB3).Fixed("ENU", 4).U16(5).Utf16(u"hi").U16(0)),
      {Wire(0xB4).U8(1).U32(7).U16(100).U16(100).U16(0).U16(1).U16(0x10).U16(0).U16(0).U16(0).U16(
          0)},
      Quiet(Wire(0xB5).Zeros(63)),
      {Wire(0xB7).U32(kBag).Utf16(u"A")},
      {Wire(0xB8).U32(kMobile).Text0("Title").Utf16(u"x").U16(0).Utf16(u"y").U16(0)},
      {Wire(0xB9).U16(1)},
  };
}

TEST(WorldHandlerTable, EveryWorldIdHasASampleAndAHandler) {
  std::set<uint8_t> sampled;
  for (const Sample& s : Samples()) {
    // insert reports false for an id it has already seen, which flags a second sample for that id.
    EXPECT_TRUE(sampled.insert(s.message[0]).second) << "two samples of " << int(s.message[0]);
  }
  const std::span<const uint8_t> ids = WorldMessageIds();
  // The sampled ids must equal the registered world ids exactly: none missing and none extra.
  EXPECT_EQ(sampled, std::set<uint8_t>(ids.begin(), ids.end()));
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  HandlerScene scene;
  // A dispatcher handler must exist for every id in the table.
  for (uint8_t id : ids) EXPECT_TRUE(scene.dispatcher.HasHandler(id)) << int(id);
}

TEST(WorldHandlerTable, ShortAndLyingMessagesAreDroppedForEveryId) {
  for (const Sample& sample : Samples()) {
    const ByteVector& full = sample.message;
    const uint8_t id = full[0];
    SCOPED_TRACE(::testing::Message() << "id 0x" << std::hex << int(id));
    // The scene is kept across every cut of one sample, so any partial effect from an earlier cut
    // would still show in a later snapshot.
    auto scene = MakeScene();
    const std::string before = Snapshot(*scene);
    for (size_t length = 1; length < full.size(); ++length) {
      ByteVector cut(full.begin(), full.begin() + long(length));
      scene->Send(cut);  // a variable message's length field still claims the full size
      // Once the cut holds the whole header, it is sent again with a length field that tells the
      // truth, so the truncation cannot be caught by the length alone.
      if (net::IsVariableMessage(id) && length >= net::kVariableHeaderSize) {
        StoreBE16(cut.data() + 1, uint16_t(length));
        scene->Send(cut);
      }
      // Each cut is compared with the untouched snapshot, and ASSERT stops at the first cut that
      // changed something.
      ASSERT_EQ(Snapshot(*scene), before) << "cut to " << std::dec << length;
    }
    ByteVector padded = full;  // longer than its table entry or its length field
    padded.push_back(0);
    scene->Send(padded);
    ASSERT_EQ(Snapshot(*scene), before) << "padded";
    // The full sample is sent last, so its change is measured against the snapshot taken before
    // every rejected cut.
    scene->Send(full);
    if (sample.observable) {
      EXPECT_NE(Snapshot(*scene), before) << "the full sample did nothing";
    }
  }
}

}  // namespace
}  // namespace kv::world::handlers::testing
