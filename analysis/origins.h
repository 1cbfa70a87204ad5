// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a text may be, as identify and its model number it: the output of one
// of the catalogue's ciphers, a text that is not encrypted, or none of these.
#pragma once

#include "ciphers/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace analysis {

// Each cipher's origin is origin_of it, at the cipher's index; then plain
// text and the unknown. The ciphers' origins are named by the catalogue alone.
enum class Origin : std::uint8_t { plain = ciphers::cipher_count, unknown };
inline constexpr std::size_t origin_count = static_cast<std::size_t>(Origin::unknown) + 1;

constexpr Origin origin_of(ciphers::CipherId cipher) {
    return static_cast<Origin>(cipher);
}

// The cipher of an origin; nullopt for plain and unknown.
std::optional<ciphers::CipherId> cipher_of(Origin origin);

// An origin's name on the command line and in the model's file: the
// cipher's ("caesar"), "plain" or "unknown".
std::string_view name_of(Origin origin);

} // namespace analysis
