#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The English and the Russian manual pages of tainograf-cli document the same
# options and commands: the option names (\-\-name) and the words set in bold
# (commands, ciphers, values, variables) of one page are those of the other;
# the italic value names are each language's own. The items of the lists
# (ciphers, options, exit statuses, variables) stand in the same order.
#   tests/man_pages_agree.sh ENGLISH_PAGE RUSSIAN_PAGE
set -euo pipefail

# One name a line: each --option, and the ASCII words of the bold lines.
names() {
    {
        grep -o '\\-\\-[a-z\\-]*' "$1" | sed 's/\\-/-/g'
        grep -E '^\.(B|BR|RB) ' "$1" | grep -oE '\b[a-zA-Z][a-zA-Z0-9_]*\b'
    } | sort -u
}

# The first word of each list item, in order: "caesar", "\-\-key", "0".
items() {
    awk 'after_tp { print $2 } { after_tp = $1 == ".TP" }' "$1"
}

[ "$(items "$1")" = "$(items "$2")" ] || {
    echo "the pages' lists differ (< $1, > $2):" >&2
    diff <(items "$1") <(items "$2") >&2 || true
    exit 1
}
english=$(names "$1")
russian=$(names "$2")
for needed in --key --top --time-limit identify solve polybius; do
    grep -qx -- "$needed" <<<"$english" || { echo "$1: no $needed: the names were not read" >&2; exit 1; }
done
if [ "$english" != "$russian" ]; then
    echo "the pages name different options or commands (< $1, > $2):" >&2
    diff <(echo "$english") <(echo "$russian") >&2 || true
    exit 1
fi
