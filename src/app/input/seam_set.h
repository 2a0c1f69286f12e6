#pragma once
// The seams the input works through, with a do-nothing default for each one missing.
#include "app/input/input_seams.h"

namespace kv::app::input {

class SeamSet {
 public:
  explicit SeamSet(const InputSeams& seams)
      : walk(seams.walk ? *seams.walk : defaultWalk_),
        session(seams.session ? *seams.session : defaultSession_),
        gumps(seams.gumps ? *seams.gumps : defaultGumps_),
        macros(seams.macros ? *seams.macros : defaultMacros_),
        speech(seams.speech ? *seams.speech : defaultSpeech_),
        world(seams.world ? *seams.world : defaultWorld_),
        app(seams.app ? *seams.app : defaultApp_) {}
  SeamSet(const SeamSet&) = delete;
  SeamSet& operator=(const SeamSet&) = delete;

 private:
  WalkControl defaultWalk_;
  SessionControl defaultSession_;
  GumpInput defaultGumps_;
  MacroInput defaultMacros_;
  SpeechInput defaultSpeech_;
  WorldPointer defaultWorld_;
  AppCommands defaultApp_;

 public:
  WalkControl& walk;
  SessionControl& session;
  GumpInput& gumps;
  MacroInput& macros;
  SpeechInput& speech;
  WorldPointer& world;
  AppCommands& app;
};

// Sends 0x72 with the new war state (-1 toggles the current one) and the combat
// settings the server last gave.
void ToggleWarMode(SessionControl& session, int mode);

}  // namespace kv::app::input
