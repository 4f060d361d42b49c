#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Drovana developers
#
# The launcher runs the player in a folder of its own; files named relative
# to where the user was must still be found, so it passes that folder on.
# Usage: test-launcher-start-dir.sh <path of dist/linux/drovana>
set -eu
root=$(mktemp -d)
trap 'rm -rf -- "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$root/prefix"
mkdir -p "$prefix/bin" "$prefix/libexec/drovana" "$prefix/share/drovana/images"
cp -- "$1" "$prefix/bin/drovana"
chmod +x "$prefix/bin/drovana"
cat > "$prefix/libexec/drovana/drovana" <<'PROG'
#!/bin/sh
printf '%s\n%s\n%s\n' "$(pwd)" "$DROVANA_START_DIR" "$1" > "$RECORD"
PROG
chmod +x "$prefix/libexec/drovana/drovana"
export RECORD="$root/record" HOME="$root/home" XDG_DATA_HOME="$root/data"
mkdir -p "$HOME" "$root/user's card/DCIM"

cd "$root/user's card"
"$prefix/bin/drovana" DCIM/MOVI0001.MOV || fail "launcher exit status $?"
expected=$(printf '%s\n' "$XDG_DATA_HOME/drovana" "$root/user's card" "DCIM/MOVI0001.MOV")
[ "$(cat "$RECORD")" = "$expected" ] || fail "start folder or argument: $(cat "$RECORD")"
echo "launcher start folder: passed"
