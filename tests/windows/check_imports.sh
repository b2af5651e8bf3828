#!/usr/bin/env bash
# Fails unless every given Windows program imports only DLLs that Windows
# itself ships (no libstdc++, libgcc, winpthread, SDL2, zlib or openmpt DLL).
# The intro (zemlo99.exe) must be a GUI program, which Explorer starts without
# a console window; the tools are console programs.
#   check_imports.sh OBJDUMP PROGRAM.exe...
set -u
objdump=$1
shift
allowed=" kernel32.dll user32.dll gdi32.dll winmm.dll imm32.dll ole32.dll oleaut32.dll shell32.dll
 advapi32.dll setupapi.dll version.dll msvcrt.dll comdlg32.dll comctl32.dll ws2_32.dll dwmapi.dll "
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
  if [ -z "$dlls" ]; then
    echo "$exe: no import table found"
    status=1
    continue
  fi
  for dll in $dlls; do
    case "$allowed" in
      *" $dll "* | *" $dll"$'\n'*) ;;
      *) echo "$(basename "$exe"): imports $dll, which Windows does not ship"; status=1 ;;
    esac
  done
  subsystem=$("$objdump" -p "$exe" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p')
  want="(Windows CUI)"
  [ "$(basename "$exe")" = zemlo99.exe ] && want="(Windows GUI)"
  if [ "$subsystem" != "$want" ]; then
    echo "$(basename "$exe"): subsystem $subsystem, not $want"
    status=1
  fi
  echo "$(basename "$exe"): $subsystem ${dlls//$'\n'/ }"
done
exit $status
