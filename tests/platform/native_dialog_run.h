// native_dialog_run.h - the layer's side of the native dialog test: runs one
// of the intro's templates through DialogBoxParamA with a procedure that only
// closes it. Plain types, so that the test's Win32 side can include it.
#pragma once

#include <cstdint>

// Shows template 101 or 102 modally; the result (0 when closed), -1 when not shown.
intptr_t RunIntroTemplate(int template_id);
