#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Encryption and decryption of texts that are hard to stream, as whole
# processes: the time and peak memory of every cipher's encrypt and decrypt on
# 100 MiB of spaces, of emoji and of random letters without spaces (the
# commands that hold the whole message also on 16 MiB, all they read), and a
# check that time grows linearly: 1 MiB against 8 MiB of spaces.
#   bench/streaming.sh [TAINOGRAF_CLI]   (default: build/cli/tainograf-cli)
# Prints Markdown tables with each goal, its figure and whether it is met.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/cli/tainograf-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mebi=$((1 << 20))

# The inputs: spaces, emoji (four bytes each) and random Russian and Latin
# letters run together, each cut to its size in bytes.
make_input() { # kind size file
    case $1 in
    spaces) head -c "$2" /dev/zero | tr '\0' ' ' >"$3" ;;
    emoji) (set +o pipefail; yes '😀' | tr -d '\n' | head -c "$2" >"$3") ;;
    letters) python3 -c '
import random, sys
random.seed(1)
alphabet = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz"
size, out = int(sys.argv[1]), open(sys.argv[2], "w", encoding="utf-8")
written = 0
while written < size:
    chunk = "".join(random.choices(alphabet, k=1 << 16)).encode()
    # Cut between characters: the text stays UTF-8 (a byte short at most).
    chunk = chunk[: size - written].decode(errors="ignore").encode()
    if not chunk:
        break
    out.buffer.write(chunk)
    written += len(chunk)
' "$2" "$3" ;;
    esac
}

key_of() {
    case $1 in
    caesar) echo --key 3 ;;
    atbash) ;;
    *) echo --key ключ ;;
    esac
}

# Runs one command; prints "status wall_seconds cpu_seconds peak_MiB": the
# CPU time to the microsecond (the shell's time gives hundredths), the peak
# under /usr/bin/time (a child forked by Python would count Python's memory).
measure() { # cipher operation file
    # shellcheck disable=SC2046
    python3 - "$work" "$cli" "$1" "$2" $(key_of "$1") "$3" <<'PYTHON'
import resource, subprocess, sys, time
work, command = sys.argv[1], sys.argv[2:]
before = resource.getrusage(resource.RUSAGE_CHILDREN)
start = time.monotonic()
with open(f"{work}/stderr", "w") as stderr:
    status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", f"{work}/peak"] + command,
                            stdout=subprocess.DEVNULL, stderr=stderr).returncode
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = usage.ru_utime + usage.ru_stime - before.ru_utime - before.ru_stime
kib = int(open(f"{work}/peak").read().split()[-1])
print(f"{status} {wall:.3f} {cpu:.3f} {kib / 1024:.1f}")
PYTHON
}

echo "tainograf-cli: $cli"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

ciphers=(caesar atbash vigenere playfair polybius)
missed=0
verdict() { # figure limit
    if awk -v f="$1" -v l="$2" 'BEGIN { exit !(f <= l) }'; then echo yes; else
        echo NO
        missed=$((missed + 1))
    fi
}

echo
echo "### Linear time: 8 MiB of spaces against 1 MiB (CPU time; goal at most 10x)"
echo
echo "| command | 1 MiB, s | 8 MiB, s | ratio | met |"
echo "|---|---|---|---|---|"
# Between two letters, so that every space is written (trailing ones are trimmed).
for size in 1 8; do
    make_input spaces $((size * mebi)) "$work/run"
    { printf a; cat "$work/run"; printf 'b\n'; } >"$work/spaces$size"
done
for cipher in "${ciphers[@]}"; do
    for operation in encrypt decrypt; do
        read -r _ _ one _ < <(measure "$cipher" "$operation" "$work/spaces1")
        read -r _ _ eight _ < <(measure "$cipher" "$operation" "$work/spaces8")
        ratio=$(awk -v a="$one" -v b="$eight" 'BEGIN { printf "%.1f", b / a }')
        echo "| $cipher $operation | $one | $eight | $ratio | $(verdict "$ratio" 10) |"
    done
done
rm -f "$work/run" "$work/spaces1" "$work/spaces8"

echo
echo "### 100 MiB (peak memory goal: under 200 MB, that is 190.7 MiB)"
echo
echo "| input | command | status | wall s | cpu s | peak MiB | met |"
echo "|---|---|---|---|---|---|---|"
for kind in spaces emoji letters; do
    make_input "$kind" $((100 * mebi)) "$work/$kind"
    make_input "$kind" $((16 * mebi)) "$work/$kind-16"
    for cipher in "${ciphers[@]}"; do
        for operation in encrypt decrypt; do
            read -r status wall cpu peak < <(measure "$cipher" "$operation" "$work/$kind")
            echo "| $kind | $cipher $operation | $status | $wall | $cpu | $peak | $(verdict "$peak" 190.7) |"
            if [ "$status" -eq 2 ] && grep -q '16 MiB' "$work/stderr"; then
                # Refused: it holds the whole message; so the most it reads.
                read -r status wall cpu peak < <(measure "$cipher" "$operation" "$work/$kind-16")
                echo "| $kind, 16 MiB | $cipher $operation | $status | $wall | $cpu | $peak | $(verdict "$peak" 190.7) |"
            fi
        done
    done
    rm -f "$work/$kind" "$work/$kind-16"
done
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "($missed goal(s) not met)"
