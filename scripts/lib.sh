# Shared by the scripts in this folder.

# Everything the build, the tests and the program need on Debian 12.
packages=(
    cmake ninja-build g++ pkg-config
    libicu-dev libgtest-dev libbenchmark-dev libcli11-dev
    qt6-base-dev libgl-dev fonts-dejavu-core x11-common
    clang libclang-rt-14-dev
    desktop-file-utils dpkg-dev file
)

install_missing_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE_ARGS...]
configure_and_build() {
    local dir=$1
    shift
    echo "== building in $dir"
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
