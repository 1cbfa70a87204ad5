#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it with dpkg -x into a
# temporary root and checks what it holds: the programs, the desktop entry, the
# icon, the manual page, computed dependencies, and the command-line program
# running from there.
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

root="$work/root"
dpkg -x "$package" "$root"
expected=(
    usr/bin/tainograf-cli
    usr/share/applications/tainograf.desktop
    usr/share/icons/hicolor/scalable/apps/tainograf.svg
    usr/share/man/man1/tainograf-cli.1
)
[ "$with_app" = with-app ] && expected+=(usr/bin/tainograf)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing from the package: $file"
done

cli="$root/usr/bin/tainograf-cli"
secret=$(printf 'Тайнограф, 2024!' | "$cli" caesar encrypt --key 5)
[ "$secret" = 'Чеотузхещ, 7579!' ] || fail "unexpected cipher text: $secret"
back=$(printf '%s\n' "$secret" | "$cli" caesar decrypt --key 5)
[ "$back" = 'Тайнограф, 2024!' ] || fail "round trip gave: $back"
echo "package_test: $(basename "$package") holds ${#expected[@]} checked files; round trip passed"
