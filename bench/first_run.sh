#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How long a new user waits on a fresh Debian 12, from starting scripts/run
# until the main window «ТАЙНОГРАФ» is shown.
#
#   bench/first_run.sh [REVISION...]        (default: HEAD; run as root)
#
# For each revision: unpack a fresh minimal Debian 12 root (made once with
# debootstrap and cached as a tarball), copy a clean `git archive` of the
# revision into /root/tainograf, run scripts/run there in a chroot as root on
# an Xvfb display of this machine, and stop the clock when a window titled
# «ТАЙНОГРАФ» exists. Prints one line per revision: seconds to the window,
# how they split between apt, the build and the start, nproc and the load
# average before and after. The full log of each run stays in /tmp.
#
# Environment: FIRST_RUN_CACHE (where the root tarball is kept), FIRST_RUN_MIRROR
# (Debian mirror; default: the one this machine's apt uses), FIRST_RUN_TIMEOUT
# (seconds, default 900).
set -euo pipefail

readonly title='ТАЙНОГРАФ'
readonly cache_dir=${FIRST_RUN_CACHE:-/var/cache/tainograf-first-run}
readonly root_tarball=$cache_dir/bookworm-minbase.tar.gz
readonly timeout_seconds=${FIRST_RUN_TIMEOUT:-900}
readonly poll_interval=0.2
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
readonly repo

# State the EXIT trap cleans up; empty when there is nothing to clean.
root=''
mounted=()
xvfb_pid=''
display=''

say() { printf '== %s\n' "$*" >&2; }
die() {
    printf 'first_run: %s\n' "$*" >&2
    exit 1
}

now_us() { echo "${EPOCHREALTIME/./}"; }

# Microseconds as seconds with one decimal.
seconds() { printf '%d.%d' $(($1 / 1000000)) $(($1 % 1000000 / 100000)); }

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# The Debian mirror this machine's apt already uses, so the chroot downloads
# from the same place; deb.debian.org when none is found.
host_mirror() {
    local found
    found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -v '^\s*#' | grep -oE '(^deb|^URIs:)\s+[^ ]+/debian/?(\s|$)' |
        awk '{print $2}' | head -n1 || true)
    echo "${found:-http://deb.debian.org/debian}"
}

ensure_host_tools() {
    local missing=()
    command -v debootstrap >/dev/null || missing+=(debootstrap)
    command -v Xvfb >/dev/null || missing+=(xvfb)
    command -v xwininfo >/dev/null || missing+=(x11-utils)
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing on this machine: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# The minimal Debian 12 root, made once. Nothing the project needs is put in:
# installing it is part of what we measure. apt inside uses plain http, so it
# needs no ca-certificates.
ensure_root_tarball() {
    [ -f "$root_tarball" ] && return 0
    local mirror staging
    mirror=${FIRST_RUN_MIRROR:-$(host_mirror)}
    mkdir -p "$cache_dir"
    staging=$(mktemp -d "$cache_dir/debootstrap.XXXXXX")
    say "making a minimal Debian 12 root from $mirror (once)"
    if ! debootstrap --variant=minbase bookworm "$staging" "$mirror" >"$cache_dir/debootstrap.log" 2>&1; then
        tail -n 30 "$cache_dir/debootstrap.log" >&2
        remove_tree "$staging"
        die "debootstrap failed; log in $cache_dir/debootstrap.log"
    fi
    # Drop the downloaded .debs: a fresh system has an empty apt cache.
    rm -f "$staging"/var/cache/apt/archives/*.deb
    tar -C "$staging" --numeric-owner -czf "$root_tarball.partial" .
    mv "$root_tarball.partial" "$root_tarball"
    remove_tree "$staging"
}

# Never deletes through a mount: refuses while anything is mounted below $1.
remove_tree() {
    local dir=$1
    if findmnt -rn -o TARGET | grep -q "^$dir\(/\|$\)"; then
        say "still mounted under $dir, not deleting it"
        return 1
    fi
    rm -rf --one-file-system "$dir"
}

start_xvfb() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    display=:$n
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"/tmp/first_run_xvfb$n.log" 2>&1 &
    xvfb_pid=$!
    local tries=0
    until xwininfo -display "$display" -root >/dev/null 2>&1; do
        kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start: $(cat "/tmp/first_run_xvfb$n.log")"
        tries=$((tries + 1))
        [ $tries -lt 100 ] || die "Xvfb on $display does not answer"
        sleep 0.1
    done
}

mount_into_root() {
    local kind=$1 source=$2 target=$root$3
    mkdir -p "$target"
    if [ "$kind" = proc ]; then
        mount -t proc proc "$target"
    else
        mount --bind "$source" "$target"
    fi
    mounted+=("$target")
}

prepare_root() {
    local revision=$1
    root=$(mktemp -d /var/tmp/tainograf-first-run.XXXXXX)
    tar -C "$root" --numeric-owner -xzf "$root_tarball"
    mkdir -p "$root/root/tainograf"
    git -C "$repo" archive --format=tar "$revision" | tar -C "$root/root/tainograf" -x
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    mount_into_root proc proc /proc
    mount_into_root bind /sys /sys
    mount_into_root bind /dev /dev
    mount_into_root bind /dev/pts /dev/pts
    mount_into_root bind /tmp/.X11-unix /tmp/.X11-unix
}

# Processes whose root directory is the chroot: everything scripts/run started.
processes_in_root() {
    local proc pid
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && echo "$pid"
    done
    return 0
}

stop_processes_in_root() {
    local pids tries
    for signal in TERM KILL; do
        pids=$(processes_in_root)
        [ -z "$pids" ] && return 0
        # shellcheck disable=SC2086
        kill -s "$signal" $pids 2>/dev/null || true
        for tries in 1 2 3 4 5 6 7 8 9 10; do
            [ -z "$(processes_in_root)" ] && return 0
            sleep 0.3
        done
    done
    [ -z "$(processes_in_root)" ] || say "processes still running in $root: $(processes_in_root | xargs)"
}

cleanup_root() {
    [ -n "$root" ] || return 0
    stop_processes_in_root
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || { sleep 1 && umount "${mounted[i]}"; } ||
            say "could not unmount ${mounted[i]}"
    done
    mounted=()
    remove_tree "$root" || return 1
    root=''
}

# Runs on exit, also after a failure or Ctrl-C.
# shellcheck disable=SC2317
cleanup() {
    local status=$?
    set +e
    cleanup_root
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if findmnt -rn -o TARGET | grep -q '^/var/tmp/tainograf-first-run\.'; then
        say "mounts left behind:"
        findmnt -rn -o TARGET | grep '^/var/tmp/tainograf-first-run\.' >&2
        status=1
    fi
    exit "$status"
}

# Prefixes each line with the seconds since the start of the run, so the log
# shows when apt ended and the build began.
timestamp_lines() {
    local start_us=$1 line elapsed
    while IFS= read -r line || [ -n "$line" ]; do
        elapsed=$(($(now_us) - start_us))
        printf '%s %s\n' "$(printf '%d.%06d' $((elapsed / 1000000)) $((elapsed % 1000000)))" "$line"
    done
}

window_shown() {
    LC_ALL=C.UTF-8 xwininfo -display "$display" -root -tree 2>/dev/null | grep -qF "\"$title\": ("
}

# Seconds (as microseconds) at which the first / last log line matching $2
# was written; empty when none.
first_stamp() { { grep -E "^[0-9.]+ $2" "$1" || true; } | head -n1 | cut -d' ' -f1 | tr -d .; }
last_stamp() { { grep -E "^[0-9.]+ $2" "$1" || true; } | tail -n1 | cut -d' ' -f1 | tr -d .; }

# The build's steps by time, from ninja's log in the chroot: kept beside the
# run's log, the slowest listed, so that a run shows where its build went.
keep_build_times() {
    local ninja_log=$root/root/tainograf/build/.ninja_log times=${1%.log}_steps.txt
    [ -f "$ninja_log" ] || return 0
    # Lines after the header: start and end in ms, mtime, output, hash.
    awk '!/^#/ { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$ninja_log" | sort -rn >"$times"
    say "slowest build steps (of $(wc -l <"$times"), $(awk '{ s += $1 } END { printf "%.0f", s }' "$times") s in all; all in $times):"
    head -n 12 "$times" >&2
}

measure() {
    local revision=$1 short log load_before load_after start_us elapsed_us run_pid
    short=$(git -C "$repo" rev-parse --short "$revision^{commit}")
    log=/tmp/first_run_${short}_$(date +%Y%m%d-%H%M%S).log
    say "$short: preparing a fresh root"
    prepare_root "$short"

    load_before=$(load_average)
    say "$short: scripts/run started, log in $log"
    start_us=$(now_us)
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DISPLAY="$display" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c 'cd /root/tainograf && exec scripts/run' </dev/null \
        > >(timestamp_lines "$start_us" >"$log") 2>&1 &
    run_pid=$!

    local status=waiting
    while [ $status = waiting ]; do
        elapsed_us=$(($(now_us) - start_us))
        if window_shown; then
            status=shown
        elif ! kill -0 "$run_pid" 2>/dev/null; then
            status=exited
        elif [ $elapsed_us -ge $((timeout_seconds * 1000000)) ]; then
            status=timeout
        else
            sleep "$poll_interval"
        fi
    done
    load_after=$(load_average)
    keep_build_times "$log"
    cleanup_root
    wait "$run_pid" 2>/dev/null || true
    sleep 0.5 # lets the timestamping finish the log

    if [ $status != shown ]; then
        tail -n 40 "$log" >&2
        if [ $status = exited ]; then
            die "$short: scripts/run ended without showing «$title» after $(seconds "$elapsed_us") s; log in $log"
        fi
        die "$short: no «$title» window after $timeout_seconds s; log in $log"
    fi

    # apt: until scripts/run announces the build; build: until the last ninja
    # step; start: from there until the window is shown.
    local build_us last_step_us split
    build_us=$(first_stamp "$log" '== building')
    last_step_us=$(last_stamp "$log" '\[[0-9]+/[0-9]+\] ')
    if [ -n "$build_us" ] && [ -n "$last_step_us" ]; then
        split="apt $(seconds "$build_us") s, build $(seconds $((last_step_us - build_us))) s,"
        split+=" start $(seconds $((elapsed_us - last_step_us))) s"
    else
        split="no split: build markers not found in the log"
    fi
    printf '%s  first window after %s s  (%s)  nproc %s  load %s -> %s  log %s\n' \
        "$short" "$(seconds "$elapsed_us")" "$split" "$(nproc)" "$load_before" "$load_after" "$log"
}

main() {
    [ "$(id -u)" -eq 0 ] || die "run as root (debootstrap, chroot and mounts need it)"
    [ $# -gt 0 ] || set -- HEAD
    local revision
    for revision in "$@"; do
        git -C "$repo" rev-parse --verify --quiet "$revision^{commit}" >/dev/null ||
            die "not a revision: $revision"
    done
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    ensure_host_tools
    ensure_root_tarball
    mkdir -p /tmp/.X11-unix
    chmod 1777 /tmp/.X11-unix
    start_xvfb
    for revision in "$@"; do
        measure "$revision"
    done
}

# On one line with exit, so that editing this file during a run is harmless.
main "$@"; exit
