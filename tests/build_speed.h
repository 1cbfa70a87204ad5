// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How much slower the searches run in this build than in an optimised one,
// for tests whose time limits must hold in both: the sanitizer build is
// unoptimised and checks every access, and takes up to ten times as long.
#pragma once

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr double build_slowness = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double build_slowness = 10;
#else
inline constexpr double build_slowness = 1;
#endif
#else
inline constexpr double build_slowness = 1;
#endif

} // namespace test_support
