#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Drovana developers
#
# The Linux launcher, run from an installation in a folder whose path has
# blanks in it, with a stand-in program that records where and with what it
# was started. Usage: test-launcher.sh <path of dist/linux/drovana>
set -eu
launcher=$1
root=$(mktemp -d)
trap 'rm -rf -- "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$root/my prefix"
mkdir -p "$prefix/bin" "$prefix/libexec/drovana" "$prefix/share/drovana/images"
cp -- "$launcher" "$prefix/bin/drovana"
chmod +x "$prefix/bin/drovana"
: > "$prefix/share/drovana/drovana_ru.qm"
cat > "$prefix/libexec/drovana/drovana" <<'PROG'
#!/bin/sh
pwd > "$RECORD"
for a in "$@"; do printf '%s\n' "$a" >> "$RECORD"; done
PROG
chmod +x "$prefix/libexec/drovana/drovana"

export RECORD="$root/record"
export HOME="$root/home dir"
mkdir -p "$HOME"

# 1. With XDG_DATA_HOME: runs in its drovana folder, arguments unchanged.
export XDG_DATA_HOME="$root/data home"
"$prefix/bin/drovana" "two words" '$HOME' '' '*' || fail "launcher exit status $?"
work="$XDG_DATA_HOME/drovana"
expected=$(printf '%s\n' "$work" "two words" '$HOME' '' '*')
[ "$(cat "$RECORD")" = "$expected" ] || fail "working folder or arguments: $(cat "$RECORD")"
[ "$(readlink -- "$work/images")" = "$prefix/share/drovana/images" ] || fail "images link"
[ "$(readlink -- "$work/drovana_ru.qm")" = "$prefix/share/drovana/drovana_ru.qm" ] || fail "translation link"

# 2. Started through a symbolic link elsewhere, without XDG_DATA_HOME.
unset XDG_DATA_HOME
mkdir -p "$root/links"
ln -s "$prefix/bin/drovana" "$root/links/drovana"
"$root/links/drovana" || fail "launcher through a link"
[ "$(head -n 1 "$RECORD")" = "$HOME/.local/share/drovana" ] || fail "default working folder: $(head -n 1 "$RECORD")"
[ "$(readlink -- "$HOME/.local/share/drovana/images")" = "$prefix/share/drovana/images" ] || fail "images link (default)"

# 3. A folder of the user's own in place of the link is left alone, and a
#    stale link (the installation moved) is renewed.
rm "$HOME/.local/share/drovana/images"
mkdir "$HOME/.local/share/drovana/images"
ln -sfn "$root/gone" "$HOME/.local/share/drovana/drovana_ru.qm"
"$prefix/bin/drovana" || fail "launcher with a user's folder"
[ -d "$HOME/.local/share/drovana/images" ] && [ ! -L "$HOME/.local/share/drovana/images" ] || fail "user's folder replaced"
[ ! -e "$HOME/.local/share/drovana/images/images" ] || fail "link made inside the user's folder"
[ "$(readlink -- "$HOME/.local/share/drovana/drovana_ru.qm")" = "$prefix/share/drovana/drovana_ru.qm" ] || fail "stale link kept"

echo "launcher: all checks passed"
