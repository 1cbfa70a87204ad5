#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tainograf developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The units of analysis/ (NAME.h with NAME.cpp) stand in layers: none
# includes a unit that includes it back, directly or through others. tsort
# fails, naming the units, when the includes loop.
# Usage: analysis_layers.sh ANALYSIS_DIR
set -eu
cd "$1"
for file in *.h *.cpp; do
    unit=${file%.*}
    sed -n 's|^#include "analysis/\([a-z_0-9]*\)\.h".*|\1|p' "$file" |
        while read -r included; do
            [ "$included" = "$unit" ] || echo "$unit $included"
        done
done | tsort >/dev/null
