#!/bin/sh
# The Windows program needs only DLLs that every Windows 10 and 11 has: its
# import table names nothing else (no C++ runtime, no winpthreads, no SDL).
# It also carries its icon, its version and its manifest as resources.
#
# usage: check_program.sh PATH/TO/vorlanx.exe [OBJDUMP]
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
# The resource types at the top of the resource table: 0xe an icon group,
# 0x10 the version, 0x18 the manifest.
types=$("$objdump" -p "$exe" | sed -n '/The .rsrc Resource Directory section/,$p' |
  sed -n 's/^0[0-9a-f]\{2\}   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p')
for type in e 10 18; do
  case " $(echo $types) " in
    *" $type "*) ;;
    *) echo "FAIL: $exe has no resource of type 0x$type (resources: $(echo $types))"; status=1 ;;
  esac
done
[ $status -ne 0 ] || echo "resources of $(basename "$exe"): icon, version, manifest"
exit $status
