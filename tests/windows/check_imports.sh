#!/bin/sh
# The Windows program needs only DLLs that every Windows 10 and 11 has: its
# import table names nothing else (no C++ runtime, no winpthreads, no SDL).
#
# usage: check_imports.sh PATH/TO/vorlanx.exe [OBJDUMP]
set -eu
exe=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
allowed="kernel32.dll user32.dll gdi32.dll ole32.dll shell32.dll winmm.dll msvcrt.dll advapi32.dll"
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "FAIL: no import table read from $exe"; exit 1; }
status=0
for dll in $imports; do
  case " $allowed " in
    *" $dll "*) ;;
    *) echo "FAIL: $exe imports $dll"; status=1 ;;
  esac
done
echo "imports of $(basename "$exe"):" $imports
exit $status
