// native_dialog_run.h - the layer's side of the native dialog test: runs the
// intro's templates through DialogBoxParamA with procedures of the test's
// own. Plain types, so that the test's Win32 side can include it.
#pragma once

#include <cstdint>

// Shows template 101 or 102 modally; the result (0 when closed), -1 when not shown.
intptr_t RunIntroTemplate(int template_id);
// Shows template 101 with its sound device list (id ListChoiceId()) filled with
// three entries, the first chosen. A new choice in it ends the dialog with 100
// plus the entry the layer then holds; Escape and the close box with 0.
intptr_t RunListChoice();
int ListChoiceId();
