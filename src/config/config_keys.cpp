/*
 * Maps each recognised configuration key to the handler that applies its value, and looks keys up
 * by name for both the reader and the writer. Each entry pairs the spelling that
 * RewriteConfigValue writes back with a function pointer; generic handlers are template instances
 * bound to one Settings field, so one template serves many keys. The table's order does not decide
 * which value wins: lines are applied in file order, so a later line of a key overrides an earlier
 * one. Keys mapped to Ignore are still recognised, so their lines are accepted but change nothing.
 * The static_assert pins the entry count, so adding or removing a key means updating it.
 */
#include "config/config_keys.h"

#include <array>

#include "config/key_handlers.h"

namespace kv::config {
namespace {

using S = Settings;
namespace h = handlers;

// Spelling as written back into "kv.cfg".
constexpr std::array kKeys = std::to_array<KeyEntry>({
    {"CdRomDataPath", h::CdRomDataPath},
    {"CacheSize", h::Int<&S::cacheSize>},
    {"HdUsage", h::HdUsage},
    {"PlayerName", h::String<&S::playerName>},
    {"Password", h::Coded<&S::password>},
    {"Sound", h::Bool<&S::sound>},
    {"SoundVol", h::Int<&S::soundVol>},
    {"Music", h::Bool<&S::music>},
    {"MusicVol", h::Int<&S::musicVol>},
    {"ObscenityFilter", h::Bool<&S::obscenityFilter>},
    {"ObsceneWord", h::Ignore},
    {"FilterPassword", h::Coded<&S::filterPassword>},
    {"PageFlip", h::PageFlip},
    {"GDIFullScreen", h::GdiFullScreen},
    {"FrameCounter", h::Bool<&S::frameCounter>},
    {"SavePassword", h::Bool<&S::savePassword>},
    {"FullScreen", h::Bool<&S::fullScreen>},
    {"FullScreenRes", h::String<&S::fullScreenRes>},
    {"UserLanguageCodeString", h::String<&S::userLanguageCodeString>},
    {"UserCentral", h::UserCentral},
    {"ShowIntroAnim", h::Bool<&S::showIntroAnim>},
    {"use565", h::Bool<&S::use565>},
    {"autoLogIn", h::Bool<&S::autoLogIn>},
    {"OrderCacheOnStartup", h::Bool<&S::orderCacheOnStartup>},
    {"OrderCache", h::OrderCache},
    {"RememberAcctPW", h::Bool<&S::rememberAcctPW>},
    {"LoginServerFile", h::String<&S::loginServerFile>},
    {"LoginServer", h::LoginServer},
    {"BackupLoginServer", h::BackupLoginServer},
    {"AcctID", h::String<&S::acctID>},
    {"AcctLastName", h::String<&S::acctLastName>},
    {"AcctPassword", h::Coded<&S::acctPassword>},
    {"NextLoginKey", h::NextLoginKey},
    {"DefaultChar", h::DefaultChar},
    {"MouseThread", h::MouseThread},
    {"Mouse", h::Mouse},
    {"UseVerData", h::Bool<&S::useVerData>},
    {"ChestOpening", h::Bool<&S::chestOpening>},
    {"SaveJournal", h::Bool<&S::saveJournal>},
    {"JournalSaveFile", h::JournalSaveFile},
    {"JournalSaveUnicode", h::Bool<&S::journalSaveUnicode>},
    {"NotorietyQuery", h::Bool<&S::notorietyQuery>},
    {"UseCircleTrans", h::Bool<&S::useCircleTrans>},
    {"CircleTransRadius", h::Int<&S::circleTransRadius>},
    {"CircleTransPos", h::CircleTransPos},
    {"FilterPWOn", h::Bool<&S::filterPWOn>},
    {"Footsteps", h::Bool<&S::footsteps>},
    {"ShowTips", h::Bool<&S::showTips>},
    {"LastTip", h::Int<&S::lastTip>},
    {"CurrentVer", h::Int<&S::currentVer>},
    {"BarkTimeModifier", h::Int<&S::barkTimeModifier>},
    {"ScaleBarkTimes", h::Bool<&S::scaleBarkTimes>},
    {"CombatHueColor", h::Colour<&S::combatHueColor>},
    {"FrameSkipping", h::Bool<&S::frameSkipping>},
    {"AllowPathfind", h::Bool<&S::allowPathfind>},
    {"HoldTabForCombat", h::Bool<&S::holdTabForCombat>},
    {"OffsetGumps", h::Bool<&S::offsetGumps>},
    {"AutoArrangeMinimized", h::Bool<&S::autoArrangeMinimized>},
    {"UnicodeSpeech", h::Bool<&S::unicodeSpeech>},
    {"AltKeyModNum", h::Int<&S::altKeyModNum>},
    {"Sound8Bit", h::Bool<&S::sound8Bit>},
    {"ReverseSpeakers", h::Bool<&S::reverseSpeakers>},
    {"ChatColorSelfText", h::Colour<&S::chatColorSelfText>},
    {"ChatColorSelfName", h::Colour<&S::chatColorSelfName>},
    {"ChatColorOpsText", h::Colour<&S::chatColorOpsText>},
    {"ChatColorOpsName", h::Colour<&S::chatColorOpsName>},
    {"ChatColorMutedText", h::Colour<&S::chatColorMutedText>},
    {"ChatColorMutedName", h::Colour<&S::chatColorMutedName>},
    {"ChatColorText", h::Colour<&S::chatColorText>},
    {"ChatColorName", h::Colour<&S::chatColorName>},
    {"ChatColorMenuOption", h::Colour<&S::chatColorMenuOption>},
    {"ChatColorInput", h::Colour<&S::chatColorInput>},
    {"ChatColorSystemMessage", h::Colour<&S::chatColorSystemMessage>},
    {"ChatColorConferenceMenuBackground", h::Colour<&S::chatColorConferenceMenuBackground>},
    {"ChatColorCommandMenuBackground", h::Colour<&S::chatColorCommandMenuBackground>},
    {"ChatColorUserListBackground", h::Colour<&S::chatColorUserListBackground>},
    {"ChatColorTextBackground", h::Colour<&S::chatColorTextBackground>},
    {"ChatColorInputBackground", h::Colour<&S::chatColorInputBackground>},
    {"ChatColorDialogBackground", h::Colour<&S::chatColorDialogBackground>},
    {"ChatFontNumber", h::Int<&S::chatFontNumber>},
    {"ChatSpaceWidth", h::Int<&S::chatSpaceWidth>},
    {"ChatAntiAlias", h::Bool<&S::chatAntiAlias>},
    {"BarkFontNumber", h::Int<&S::barkFontNumber>},
    {"ProfileColor1", h::Colour<&S::profileColor1>},
    {"ProfileColor2", h::Colour<&S::profileColor2>},
    {"HighlightColorInnocent", h::Highlight<&S::highlightColorInnocent>},
    {"HighlightColorFriend", h::Highlight<&S::highlightColorFriend>},
    {"HighlightColorCanAttack", h::Highlight<&S::highlightColorCanAttack>},
    {"HighlightColorCriminal", h::Highlight<&S::highlightColorCriminal>},
    {"HighlightColorEnemy", h::Highlight<&S::highlightColorEnemy>},
    {"HighlightColorMurderer", h::Highlight<&S::highlightColorMurderer>},
    {"AssumePlayAsGhost", h::Bool<&S::assumePlayAsGhost>},
    {"UseToolTips", h::Bool<&S::useToolTips>},
    {"ToolTipFont", h::SmallFont<&S::toolTipFont>},
    {"ToolTipPreDelay", h::Delay<&S::toolTipPreDelay>},
    {"ToolTipTextColor", h::Colour<&S::toolTipTextColor>},
    {"PopupHelpEnabled", h::Bool4<&S::popupHelpEnabled>},
    {"PopupHelpPreDelay", h::Delay<&S::popupHelpPreDelay>},
    {"PopupHelpTextColor", h::Colour<&S::popupHelpTextColor>},
    {"PopupHelpTextFont", h::SmallFont<&S::popupHelpTextFont>},
    {"PopupHelpSticky", h::Bool4<&S::popupHelpSticky>},
    {"PopupHelpPersistant", h::PopupHelpPersistant},
    {"CensorFlesh", h::Bool<&S::censorFlesh>},
    {"CensorBlood", h::Bool<&S::censorBlood>},
    {"CensoredBloodColor", h::Colour<&S::censoredBloodColor>},
    {"TranslationServer", h::Bool4<&S::translationServer>},
    {"TranslationServerIPAddress", h::TranslationServerAddress},
    {"TranslationServerTranslatorName", h::String<&S::translationServerTranslatorName>},
    {"TranslationServerSystranNFWMarker", h::String<&S::translationServerSystranNFWMarker>},
    {"TranslationServerSystranTopicalGlossaries",
     h::String<&S::translationServerSystranTopicalGlossaries>},
    {"TranslationServerSystranDocumentType", h::String<&S::translationServerSystranDocumentType>},
    {"TranslationServerAutomatic", h::Bool4<&S::translationServerAutomatic>},
    {"SpamLimit", h::Int<&S::spamLimit>},
    {"AllowWindowResize", h::Tri<&S::allowWindowResize>},
    {"WindowScale", h::WindowScale},
});
// The keys of the original files plus `WindowScale`.
static_assert(kKeys.size() == 115);

}  // namespace

// Exposes the whole table as a read-only view over a constant array with static storage, so the
// span stays valid for the life of the program and callers may iterate every key.
std::span<const KeyEntry> KeyTable() { return kKeys; }

// Matches without regard to case, so "pagefLIP" finds the PageFlip entry; the returned pointer
// refers into the static table and never dangles. Writers use the entry's own name, which restores
// the table's spelling.
const KeyEntry* FindKey(std::string_view name) {
  // Each call walks up to all 115 entries, so reading a file costs one full walk for every
  // unrecognised line.
  for (const KeyEntry& entry : kKeys) {
    // The first match wins; if two names ever compared equal ignoring case, the later one would be
    // unreachable.
    if (EqualsIgnoreCase(entry.name, name)) return &entry;
  }
  // A null result makes ApplyConfigValue skip the line and makes RewriteConfigValue fall back to
  // the caller's own spelling of the key.
  return nullptr;
}

}  // namespace kv::config
