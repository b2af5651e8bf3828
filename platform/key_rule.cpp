// key_rule.cpp - the one key rule of every console backend (backend/key_rule.h).
#include "key_rule.h"

namespace zemlo99 {

// Sorts one key event into quit, press or nothing; Ctrl+C quits, while C without Ctrl can count as
// a press.
KeyEffect KeyRuleApply(KeyName key, unsigned modifiers, bool repeat) {
  if (key == KeyName::Escape || (key == KeyName::F4 && (modifiers & kKeyModAlt)) ||
      (key == KeyName::C && (modifiers & kKeyModCtrl))) {
    return KeyEffect::Quit;
  }
  // Tested after the quit keys, so a held Escape still quits while other held keys press once.
  if (repeat) return KeyEffect::None;
  switch (key) {
    case KeyName::Shift:
    case KeyName::Ctrl:
    case KeyName::Alt:
    case KeyName::AltGr:
    case KeyName::Meta:
    case KeyName::CapsLock:
    case KeyName::NumLock:
    case KeyName::ScrollLock:
      return KeyEffect::None;
    default:
      return KeyEffect::Press;
  }
}

}  // namespace zemlo99
