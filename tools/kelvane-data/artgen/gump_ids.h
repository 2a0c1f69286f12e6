#pragma once
// Gump art numbers of the demo install: those the client's windows name, and the
// numbers this generator chose for pictures whose numbers the windows leave open
// (login screens, skills window, hit-point bars, buttons). Sizes in the comments.
#include <cstdint>

namespace kv::artgen {

// Nine-part backgrounds (n + 0..8: corners, edges, centre; see gump_backgrounds.cpp).
constexpr uint16_t kGumpBackParchment = 2600;  // parchment in a wooden frame
constexpr uint16_t kGumpBackGrey = 3000;       // grey stone dialog (0x0BB8)
constexpr uint16_t kGumpBackStone = 5054;      // dark slate in a stone frame
constexpr uint16_t kGumpBackDark = 9200;       // plain dark panel
constexpr uint16_t kGumpBackWood = 9250;       // parchment in a dark wood frame
constexpr uint16_t kGumpBackGold = 9270;       // dark panel, gold frame with rivets
constexpr uint16_t kGumpBackLeather = 9300;    // paper in a leather frame
constexpr uint16_t kGumpDeathMenu = 0x13EC;    // the death menu's background set

// Message boxes and their buttons (up, pressed, hover).
constexpr uint16_t kGumpMessage = 0x816;        // 170 x 110, button at (65, 75)
constexpr uint16_t kGumpMessageCancel = 0x817;  // 0x817..0x819 "CANCEL", 40 x 22
constexpr uint16_t kGumpMessageOkay = 0x81A;    // 0x81A..0x81C "OKAY", 40 x 22
constexpr uint16_t kGumpMessageTall = 0x474;    // 398 x 276, button at (161, 190)
constexpr uint16_t kGumpTallCancel = 0x478;     // 0x478..0x47A "CANCEL", 76 x 26
constexpr uint16_t kGumpTallOkay = 0x47B;       // 0x47B..0x47D "OKAY", 76 x 26

// Controls.
constexpr uint16_t kGumpScrollUp = 0x983;    // 0x983 up arrow, 0x984 hover, 14 x 14
constexpr uint16_t kGumpScrollDown = 0x985;  // 0x985 down arrow, 0x986 hover
constexpr uint16_t kGumpField = 0x98B;       // 210 x 24 text field; 0x98C while active
constexpr uint16_t kGumpFieldActive = 0x98C;

// Paperdoll.
constexpr uint16_t kGumpPaperdoll = 2000;       // 262 x 324; 2001 the same for others
constexpr uint16_t kGumpProfileScroll = 0x7D2;  // 24 x 30 at (27, 196)
constexpr uint16_t kGumpBodyMale = 12;          // 180 x 250, drawn at (8, 19)
constexpr uint16_t kGumpBodyFemale = 13;
constexpr uint16_t kGumpEquipmentBase = 50000;  // + animId; female variants at 60000 + animId
constexpr uint16_t kGumpFemaleBase = 60000;
constexpr uint16_t kGumpGmRobe = 0xC72B;

// Containers: the corpse's flies (two frames, 56 x 28, drawn at (45, 30)).
constexpr uint16_t kGumpCorpseFlies = 0x960;  // 0x960, 0x961

// Status.
constexpr uint16_t kGumpStatus = 0x802;           // 272 x 140 full sheet
constexpr uint16_t kGumpStatusBarPlayer = 0x803;  // 170 x 48
constexpr uint16_t kGumpStatusBarOther = 0x804;   // 170 x 48
constexpr uint16_t kGumpHitBarEmpty = 0x805;      // 109 x 9 hit-point bar: its empty groove
constexpr uint16_t kGumpHitBarBlue = 0x806;       // the same size, filled: normal
constexpr uint16_t kGumpHitBarGreen = 0x807;      // poisoned
constexpr uint16_t kGumpHitBarYellow = 0x808;     // invulnerable
constexpr uint16_t kGumpHitBarRed = 0x809;        // low

// Skills window.
constexpr uint16_t kGumpSkills = 0x830;       // 320 x 420 scroll, title baked in
constexpr uint16_t kGumpGroupClosed = 0x831;  // 10 x 10 arrow pointing right
constexpr uint16_t kGumpGroupOpen = 0x832;    // 10 x 10 arrow pointing down
constexpr uint16_t kGumpNewGroup = 0x833;     // 0x833..0x835 "NEW GROUP", 90 x 22
constexpr uint16_t kGumpUseSkill = 0x836;     // 0x836 gem, 0x837 pressed, 14 x 14

// Spellbook, trade, shop.
constexpr uint16_t kGumpSpellbook = 0x8AC;           // 384 x 228 open book
constexpr uint16_t kGumpSpellbookMinimized = 0x8BA;  // 44 x 38
constexpr uint16_t kGumpPageCornerLeft = 0x8BB;      // 24 x 24 at (50, 8)
constexpr uint16_t kGumpPageCornerRight = 0x8BC;     // 24 x 24 at (320, 8)
constexpr uint16_t kGumpTrade = 0x866;               // 316 x 200
constexpr uint16_t kGumpTradeBoxClear =
    0x867;                             // 0x867 clear, 0x868 hover, 0x869 ticked, 0x86A hover
constexpr uint16_t kGumpShop = 0x870;  // 258 x 292, list (30, 58)..(228, 236)
constexpr uint16_t kGumpBill = 0x871;  // 250 x 256: bottom on screen at the shop's default place

// Options and radar.
constexpr uint16_t kGumpOptions = 0x1388;        // 460 x 380
constexpr uint16_t kGumpOptionsTabs = 0x1389;    // 460 x 40 tab strip
constexpr uint16_t kGumpOptionsOkay = 0x138A;    // 0x138A..0x138C, 80 x 26
constexpr uint16_t kGumpOptionsCancel = 0x138D;  // 0x138D..0x138F
constexpr uint16_t kGumpOptionsTab = 0x1390;     // 0x1390 tab, 0x1391 selected tab, 90 x 28
constexpr uint16_t kGumpRadarSmall = 5010;       // 160 x 160
constexpr uint16_t kGumpRadarLarge = 5011;       // 320 x 320

// Death menu button.
constexpr uint16_t kGumpDeathButton = 0x13BA;  // 0x13BA up, 0x13BB pressed, 20 x 20

// The sign window's board: 300 x 200, its writing panel 18 pixels in from the edges,
// over the item area (30, 30)..(270, 170) that the client's container table gives gump 7.
constexpr uint16_t kGumpSign = 7;

// Login and character screens.
constexpr uint16_t kGumpLoginBackground = 5500;  // 640 x 480 with the title
constexpr uint16_t kGumpArrowNext = 5501;        // 5501..5503 round button with an arrow, 40 x 40
constexpr uint16_t kGumpArrowBack = 5504;        // 5504..5506
constexpr uint16_t kGumpQuit = 5507;             // 5507..5509 round button with a cross
constexpr uint16_t kGumpLoginPanel = 5510;       // 360 x 260 framed panel
constexpr uint16_t kGumpListScroll = 5511;       // 420 x 360 parchment scroll for lists
constexpr uint16_t kGumpSlot = 5512;             // 5512..5514 character slot, 280 x 26
constexpr uint16_t kGumpButton = 5515;           // 5515..5517 blank button, 110 x 26
constexpr uint16_t kGumpCheckOff = 5518;         // 16 x 16; 5519 ticked
constexpr uint16_t kGumpRadioOff = 5520;         // 16 x 16; 5521 chosen
constexpr uint16_t kGumpScrollTrack = 5522;      // 14 x 200 vertical track
constexpr uint16_t kGumpScrollThumb = 5523;      // 14 x 20
constexpr uint16_t kGumpSliderTrack = 5524;      // 200 x 12 horizontal track
constexpr uint16_t kGumpSliderThumb = 5525;      // 12 x 18
constexpr uint16_t kGumpCreationPanel = 5526;    // 440 x 400 character creation panel
constexpr uint16_t kGumpCityMap = 5527;          // 400 x 300 map of the starting cities

}  // namespace kv::artgen
