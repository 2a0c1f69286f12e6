#pragma once
// The gump arts of the login and character screens, and the look they share.
#include <cstdint>

namespace kv::gumps::login_art {

inline constexpr int kBackground = 5500;     // 640 x 480 title picture
inline constexpr int kArrowNext = 5501;      // up, pressed, hover: 5501..5503
inline constexpr int kArrowBack = 5504;      // 5504..5506
inline constexpr int kQuit = 5507;           // 5507..5509
inline constexpr int kPanel = 5510;          // 360 x 260 framed panel
inline constexpr int kListScroll = 5511;     // 420 x 360 parchment scroll
inline constexpr int kSlot = 5512;           // 280 x 26; 5513 chosen
inline constexpr int kButton = 5515;         // 110 x 26 blank button; 5516 pressed
inline constexpr int kCheckOff = 5518;       // 16 x 16; 5519 ticked
inline constexpr int kRadioOff = 5520;       // 16 x 16; 5521 chosen
inline constexpr int kSliderTrack = 5524;    // 200 x 12
inline constexpr int kSliderThumb = 5525;    // 12 x 18
inline constexpr int kCreationPanel = 5526;  // 440 x 400
inline constexpr int kDialogBack = 3000;     // nine-part grey dialog
inline constexpr int kOkay = 0x81A;          // 40 x 22, pressed 0x81B, hover 0x81C
inline constexpr int kCancel = 0x817;        // 0x817..0x819

inline constexpr int kFont = 1;
inline constexpr int kTitleFont = 2;
// The fonts' own light grey on the dark panels, dark ink on parchment, a bright hue for
// the entry chosen.
inline constexpr uint16_t kPanelHue = 0;
inline constexpr uint16_t kInkHue = 0x0386;
inline constexpr uint16_t kChosenHue = 0x0026;
inline constexpr uint16_t kGreyHue = 0x03C0;

}  // namespace kv::gumps::login_art
