// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/origins.h"

namespace analysis {

std::optional<ciphers::CipherId> cipher_of(Origin origin) {
    if (origin == Origin::plain || origin == Origin::unknown)
        return std::nullopt;
    return static_cast<ciphers::CipherId>(origin);
}

std::string_view name_of(Origin origin) {
    if (const auto cipher = cipher_of(origin))
        return ciphers::cipher(*cipher).name;
    return origin == Origin::plain ? "plain" : "unknown";
}

} // namespace analysis
