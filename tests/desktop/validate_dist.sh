#!/bin/sh
# The desktop entry and the AppStream metadata pass their validators.
# usage: validate_dist.sh DIST_FOLDER
# Exit status 77 means a validator is not installed (skipped).
set -u
dist=$1
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
status=0
desktop-file-validate "$dist/vorlanx.desktop" || status=1
for metainfo in "$dist"/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || status=1
done
exit $status
