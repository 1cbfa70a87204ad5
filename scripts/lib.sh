# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts in this folder.

# What building and running the program and tainograf-cli need on Debian 12:
# compiler and build tools, ICU, Qt with its Russian translations and SVG
# plugins (the icon), the font the windows are laid out for, CLI11 for the
# command line and gettext's msgfmt for its message catalogues, the word
# lists the key searches try (read at run time), and hunspell-tools, whose
# unmunch writes the word forms of the Russian list by its own affix rules.
run_packages=(
    cmake ninja-build g++ pkg-config gettext
    libicu-dev libcli11-dev
    qt6-base-dev libgl-dev qt6-translations-l10n libqt6svg6
    fonts-dejavu-core x11-common
    hunspell-ru hunspell-tools wamerican
)

# What the tests, the benchmarks, the fuzzers and the package checks add.
test_packages=(
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file time lintian locales reuse
)

# The locales the tests run the command line in, besides C.
test_locales=(ru_RU.UTF-8)

# install_missing_packages PACKAGE... installs those not yet installed, with
# sudo when not root. Without root or sudo it names them and exits 2.
install_missing_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Please install these Debian packages, then run this again:" >&2
            echo "  apt-get install ${missing[*]}" >&2
            exit 2
        fi
        sudo=(sudo)
    fi
    echo "== installing: ${missing[*]}"
    if ! "${sudo[@]}" apt-get update ||
        ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
            "${missing[@]}"; then
        echo "Could not install these Debian packages; please install them, then run this again:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 2
    fi
}

# generate_missing_locales LOCALE... makes those the system lacks (with sudo
# when not root), from the definitions of the locales package.
generate_missing_locales() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    for name in "$@"; do
        local normal=${name/UTF-8/utf8}
        grep -qx "$normal" <<<"$(locale -a)" && continue
        echo "== generating the locale $name"
        "${sudo[@]}" localedef -i "${name%%.*}" -c -f UTF-8 "$name"
    done
}

# configure_and_build DIR [CMAKE_ARGS...]
configure_and_build() {
    local dir=$1
    shift
    echo "== building in $dir"
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
