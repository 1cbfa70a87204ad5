#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree, unpacks it with dpkg -x into a
# temporary root and checks what it holds: the programs, the desktop entry, the
# icon, the AppStream metadata, the manual pages, the copyright file and the
# changelog, dependencies (computed, and what the windows need at run time),
# lintian's verdict, and the command-line program running from there.
# Usage: package_test.sh BUILD_DIR with-app|without-app
set -euo pipefail
build=$1
with_app=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package_test: $*" >&2; exit 1; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
fi
packages=("$work"/out/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one .deb, found: ${packages[*]}"
package=${packages[0]}

depends=$(dpkg-deb --field "$package" Depends)
grep -q 'libicu' <<<"$depends" || fail "dependencies not computed (Depends: $depends)"
grep -q 'libstdc++' <<<"$depends" || fail "dependencies not computed (Depends: $depends)"
# What the programs need at run time that no library link reveals: the word
# lists of the key searches and the program that makes the word forms, and
# for the windows their font, translations and icon plugins.
needs=(hunspell-ru hunspell-tools wamerican)
[ "$with_app" = with-app ] && needs+=(fonts-dejavu-core qt6-translations-l10n libqt6svg6)
for needed in "${needs[@]}"; do
    grep -qE "(^|, )$needed(,|$| )" <<<"$depends" || fail "does not depend on $needed (Depends: $depends)"
done

root="$work/root"
dpkg -x "$package" "$root"
expected=(
    usr/bin/tainograf-cli
    usr/share/applications/tainograf.desktop
    usr/share/icons/hicolor/scalable/apps/tainograf.svg
    usr/share/metainfo/tainograf.metainfo.xml
    usr/share/man/man1/tainograf-cli.1.gz
    usr/share/man/ru/man1/tainograf-cli.1.gz
    usr/share/locale/ru/LC_MESSAGES/tainograf.mo
    usr/share/doc/tainograf/copyright
    usr/share/doc/tainograf/changelog.gz
)
[ "$with_app" = with-app ] && expected+=(usr/bin/tainograf usr/share/man/man1/tainograf.1.gz)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing from the package: $file"
done

# Software centres find the desktop entry through the metainfo's launchable.
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
    "$root/usr/share/metainfo/tainograf.metainfo.xml")
[ -f "$root/usr/share/applications/$launchable" ] || fail "metainfo launches '$launchable', not in the package"

# Debian's own checks: no error and no warning that the package does not
# override with its reason (packaging/lintian-overrides).
if ! lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian found errors or warnings"
fi

cli="$root/usr/bin/tainograf-cli"
secret=$(printf 'Тайнограф, 2024!' | "$cli" caesar encrypt --key 5)
[ "$secret" = 'Чеотузхещ, 7579!' ] || fail "unexpected cipher text: $secret"
back=$(printf '%s\n' "$secret" | "$cli" caesar decrypt --key 5)
[ "$back" = 'Тайнограф, 2024!' ] || fail "round trip gave: $back"
# The installed program finds its Russian catalogue beside it.
if grep -qx 'ru_RU.utf8' <<<"$(locale -a)"; then
    # Read whole: grep -q would stop reading early and fail the pipe with SIGPIPE.
    help=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$cli" --help)
    grep -q '^Вызов: ' <<<"$help" ||
        fail "the packaged tainograf-cli does not speak Russian under LANG=ru_RU.UTF-8"
fi
echo "package_test: $(basename "$package") holds ${#expected[@]} checked files; round trip passed"
