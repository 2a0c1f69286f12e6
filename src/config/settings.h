#pragma once
// Every setting of "kv.cfg" and the login file, with the defaults that hold when a
// key is absent. Colours are 15-bit (5-5-5) values; addresses are IPv4 in host order.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::config {

// Numeric form: address and port stored, name empty. Host-name form: the address is
// resolved at connect time from `text` ("host,port"); `name` holds the host part.
// `text` always keeps the value as written.
struct LoginServerEntry {
  std::string name;
  std::string text;
  uint32_t address = 0;
  uint16_t port = 0;
  bool numeric = false;
};

inline constexpr uint32_t kLocalHostAddress = 0x7F000001;
inline constexpr uint16_t kDefaultTranslationServerPort = 28888;

struct Settings {
  std::string cdRomDataPath;
  int cacheSize = 0;
  bool hdUsage = false;
  std::string playerName = "KV Player";
  std::string password;  // decoded
  bool sound = true;
  int soundVol = 255;
  bool music = true;
  int musicVol = 255;
  bool obscenityFilter = true;
  std::string filterPassword;  // decoded
  bool pageFlip = true;
  bool gdiFullScreen = false;
  bool frameCounter = false;
  bool savePassword = false;
  bool fullScreen = false;
  std::string fullScreenRes = "640x480";
  std::string userLanguageCodeString;  // empty: the system's language
  uint32_t userCentralAddress = 0;
  uint16_t userCentralPort = 0;
  bool showIntroAnim = true;
  bool use565 = false;
  bool autoLogIn = false;
  bool orderCacheOnStartup = false;
  bool rememberAcctPW = false;
  std::string loginServerFile;  // empty: "login.cfg"
  std::string acctID;
  std::string acctLastName;
  std::string acctPassword;  // decoded
  uint8_t nextLoginKey = 0;
  int defaultChar = 0;  // character slot 0..4
  bool mouseThread = true;
  bool useVerData = true;
  bool chestOpening = true;
  bool saveJournal = false;
  std::string journalSaveFile;
  bool journalSaveUnicode = false;
  bool notorietyQuery = false;
  bool useCircleTrans = false;
  int circleTransRadius = 64;
  int circleTransPosX = 0;
  int circleTransPosY = 0;
  bool filterPWOn = false;
  bool footsteps = true;
  bool showTips = true;
  int lastTip = -1;
  int currentVer = -1;
  int barkTimeModifier = 100;
  bool scaleBarkTimes = true;
  uint16_t combatHueColor = 0;
  bool frameSkipping = false;
  bool allowPathfind = true;
  bool holdTabForCombat = true;
  bool offsetGumps = true;
  bool autoArrangeMinimized = true;
  bool unicodeSpeech = false;
  int altKeyModNum = -1;
  bool sound8Bit = false;
  bool reverseSpeakers = false;

  uint16_t chatColorSelfText = 0x7FFF;
  uint16_t chatColorSelfName = 0x3DEF;
  uint16_t chatColorOpsText = 0x7C1F;
  uint16_t chatColorOpsName = 0x3C0F;
  uint16_t chatColorMutedText = 0x001F;
  uint16_t chatColorMutedName = 0x000F;
  uint16_t chatColorText = 0x7FE0;
  uint16_t chatColorName = 0x3DE0;
  uint16_t chatColorMenuOption = 0x7FE0;
  uint16_t chatColorInput = 0x7BDE;
  uint16_t chatColorSystemMessage = 0x03E0;
  uint16_t chatColorConferenceMenuBackground = 0x0C63;
  uint16_t chatColorCommandMenuBackground = 0x0C63;
  uint16_t chatColorUserListBackground = 0;
  uint16_t chatColorTextBackground = 0;
  uint16_t chatColorInputBackground = 0;
  uint16_t chatColorDialogBackground = 0;
  int chatFontNumber = 2;
  int chatSpaceWidth = 6;
  bool chatAntiAlias = false;
  int barkFontNumber = 0;
  uint16_t profileColor1 = 0x0860;
  uint16_t profileColor2 = 0x0860;

  // Hue numbers; 0 stands for the notoriety hue of the kind.
  uint16_t highlightColorInnocent = 0;
  uint16_t highlightColorFriend = 0;
  uint16_t highlightColorCanAttack = 0;
  uint16_t highlightColorCriminal = 0;
  uint16_t highlightColorEnemy = 0;
  uint16_t highlightColorMurderer = 0;

  bool assumePlayAsGhost = false;
  bool useToolTips = true;
  int toolTipFont = 1;
  int toolTipPreDelay = 1000;
  uint16_t toolTipTextColor = 0x0058;
  bool popupHelpEnabled = true;
  int popupHelpPreDelay = 1000;
  uint16_t popupHelpTextColor = 0x03FF;
  int popupHelpTextFont = 1;
  bool popupHelpSticky = false;
  bool popupHelpPersistant = true;
  bool censorFlesh = false;
  bool censorBlood = false;
  uint16_t censoredBloodColor = 0x03E0;
  bool translationServer = false;
  uint32_t translationServerAddress = kLocalHostAddress;
  uint16_t translationServerPort = kDefaultTranslationServerPort;
  std::string translationServerTranslatorName;
  std::string translationServerSystranNFWMarker;
  std::string translationServerSystranTopicalGlossaries;
  std::string translationServerSystranDocumentType;
  bool translationServerAutomatic = true;
  int spamLimit = 30;
  bool allowWindowResize = true;

  // Window scale factor of this port; 0 picks one from the screen size.
  int windowScale = 0;

  std::vector<LoginServerEntry> loginServers;
  std::vector<LoginServerEntry> backupLoginServers;
  int currentLoginServer = -1;  // -1 while there is no entry

  // Standalone mode: the first login server was written as a numeric address.
  bool standalone() const { return !loginServers.empty() && loginServers.front().numeric; }
};

}  // namespace kv::config
