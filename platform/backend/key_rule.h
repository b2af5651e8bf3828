// key_rule.h - what a key press does during the show, one rule for every port.
// A backend names the key in these terms and the rule decides; the numbers are
// fixed because the browser backend passes them from the page.
//
//   const KeyEffect effect = KeyRuleApply(KeyName::Other, kKeyModCtrl, /*repeat=*/false);
//   if (effect == KeyEffect::Quit) ...;    // Escape, Alt+F4, Ctrl+C: leave at once
//   if (effect == KeyEffect::Press) ...;   // ends the pass (Key() reports it once)
//
// A modifier or lock key alone (Shift, Ctrl, Alt, AltGr, the Windows or
// Command key, Caps Lock, Num Lock, Scroll Lock) does nothing, and neither does
// a held key's repeat; every other key is a press.
#pragma once

namespace zemlo99 {

enum class KeyName : int {
  Other = 0,
  Escape = 1,
  F4 = 2,
  C = 3,
  Shift = 4,
  Ctrl = 5,
  Alt = 6,
  AltGr = 7,
  Meta = 8,  // the Windows, Command or Super key
  CapsLock = 9,
  NumLock = 10,
  ScrollLock = 11,
};

// Modifiers held with the key, or-ed together.
inline constexpr unsigned kKeyModCtrl = 1;
inline constexpr unsigned kKeyModAlt = 2;

enum class KeyEffect : int { None = 0, Press = 1, Quit = 2 };

KeyEffect KeyRuleApply(KeyName key, unsigned modifiers, bool repeat);

}  // namespace zemlo99
