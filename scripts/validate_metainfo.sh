#!/usr/bin/env bash
# Validates an AppStream metainfo file with every check the installed
# validator has, pedantic ones included; exits as appstreamcli does.
# Usage: scripts/validate_metainfo.sh FILE
#
# Velkora has no homepage yet and none is made up: where the validator asks
# for one (AppStream 1.0 and later warn "url-homepage-missing"), that check
# is lowered to a pedantic hint, shown but not failing. Older validators
# lack the check and refuse to override it, so they run without.
set -euo pipefail
file="$1"
args=(validate --no-net --pedantic)
lower=(--override=url-homepage-missing=pedantic)
probe="$(appstreamcli validate --no-net "${lower[@]}" "$file" 2>&1 || true)"
[[ "$probe" == *"is not recognized"* ]] || args+=("${lower[@]}")
exec appstreamcli "${args[@]}" "$file"
