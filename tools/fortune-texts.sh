# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tools that learn from the Debian fortune packages: the
# package's fortune texts under a folder, one path a line, not the .dat
# indexes, not the .u8 links, and not the ASCII pictures.
fortune_texts() {
    dpkg -L "$1" | grep "^$2" | while read -r path; do
        [ -f "$path" ] && [ ! -L "$path" ] || continue
        case "$path" in *.dat | *.u8 | */ascii-art) continue ;; esac
        echo "$path"
    done | sort
}

package_version() { dpkg-query -W -f='${Version}' "$1"; }
