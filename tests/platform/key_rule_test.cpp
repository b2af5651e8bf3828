// The one key rule every console backend follows: which keys end a pass, which
// leave at once, which do nothing.
#include "key_rule.h"

#include <gtest/gtest.h>

using namespace zemlo99;

namespace {

// Checks the key rule against a table in which a row gives a key, the modifiers held with it,
// whether it is a repeat, and the expected effect. The rule is called afresh for each row with
// nothing kept in between, so rows can be added in any order.
struct Case {
  KeyName key;
  unsigned modifiers;
  bool repeat;
  KeyEffect effect;
};

TEST(KeyRule, ModifiersAloneDoNothingLettersEndEscapeAltF4CtrlCLeave) {
  // Quitting outranks the repeat test: Escape and Ctrl+C leave even when repeating, while another
  // held key does nothing. Alt matters for F4 and Ctrl for C, so Alt+C is an ordinary press.
  const Case cases[] = {
      {KeyName::Other, 0, false, KeyEffect::Press},  // a letter, Space, Enter, F1 ...
      {KeyName::Other, kKeyModCtrl, false, KeyEffect::Press},
      {KeyName::F4, 0, false, KeyEffect::Press},
      {KeyName::C, 0, false, KeyEffect::Press},
      {KeyName::C, kKeyModAlt, false, KeyEffect::Press},
      {KeyName::Other, 0, true, KeyEffect::None},  // a held key repeating
      {KeyName::Shift, 0, false, KeyEffect::None},
      {KeyName::Ctrl, kKeyModCtrl, false, KeyEffect::None},
      {KeyName::Alt, kKeyModAlt, false, KeyEffect::None},
      {KeyName::AltGr, kKeyModCtrl | kKeyModAlt, false, KeyEffect::None},
      {KeyName::Meta, 0, false, KeyEffect::None},
      {KeyName::CapsLock, 0, false, KeyEffect::None},
      {KeyName::NumLock, 0, false, KeyEffect::None},
      {KeyName::ScrollLock, 0, false, KeyEffect::None},
      {KeyName::Escape, 0, false, KeyEffect::Quit},
      {KeyName::Escape, 0, true, KeyEffect::Quit},
      {KeyName::F4, kKeyModAlt, false, KeyEffect::Quit},
      {KeyName::C, kKeyModCtrl, false, KeyEffect::Quit},
      {KeyName::C, kKeyModCtrl | kKeyModAlt, true, KeyEffect::Quit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyRuleApply(c.key, c.modifiers, c.repeat), c.effect)
        << "key " << static_cast<int>(c.key) << ", modifiers " << c.modifiers << ", repeat "
        << c.repeat;
  }
}

}  // namespace
