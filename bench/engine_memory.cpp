// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Peak memory of each engine operation on 16 Mi characters. Every heap
// allocation of the program, by C++ and by ICU, goes through counters here;
// an operation's peak is the most memory it held at once beyond what was
// allocated before it started (the input), its result included.
#include "bench/engine_operations.h"
#include "bench/mixed_text.h"

#include <unicode/uclean.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

void *counted_malloc(std::size_t size) {
    void *block = std::malloc(size);
    if (block) {
        live_bytes += malloc_usable_size(block);
        peak_bytes = std::max(peak_bytes, live_bytes);
    }
    return block;
}

void counted_free(void *block) {
    if (block)
        live_bytes -= malloc_usable_size(block);
    std::free(block);
}

void *counted_realloc(void *block, std::size_t size) {
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    void *moved = std::realloc(block, size);
    if (moved) {
        // The old and the new block may both exist for a moment.
        live_bytes += malloc_usable_size(moved);
        peak_bytes = std::max(peak_bytes, live_bytes);
        live_bytes -= before;
    }
    return moved;
}

void *U_CALLCONV icu_alloc(const void *, std::size_t size) {
    return counted_malloc(size);
}
void *U_CALLCONV icu_realloc(const void *, void *block, std::size_t size) {
    return counted_realloc(block, size);
}
void U_CALLCONV icu_free(const void *, void *block) {
    counted_free(block);
}

} // namespace

void *operator new(std::size_t size) {
    if (void *block = counted_malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void *block) noexcept {
    counted_free(block);
}
void operator delete[](void *block) noexcept {
    counted_free(block);
}
void operator delete(void *block, std::size_t) noexcept {
    counted_free(block);
}
void operator delete[](void *block, std::size_t) noexcept {
    counted_free(block);
}

int main() {
    // ICU takes its allocator only before its first allocation.
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, icu_alloc, icu_realloc, icu_free, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "cannot count ICU's allocations: %s\n", u_errorName(status));
        return 1;
    }

    constexpr std::size_t characters = std::size_t{16} << 20;
    constexpr double goal = 12; // bytes per character beyond the input
    const std::u32string plain = bench::mixed_text(characters);

    std::printf("%-18s %14s %14s %6s %5s\n", "operation", "peak (MiB)", "bytes/char", "goal",
                "met");
    for (const bench::EngineOperation &operation : bench::engine_operations()) {
        const std::u32string input = bench::operation_input(operation, plain);
        const std::size_t before = live_bytes;
        peak_bytes = live_bytes;
        const bool succeeded = operation.run(input).has_value();
        const double peak = static_cast<double>(peak_bytes - before);
        const double per_character = peak / static_cast<double>(characters);
        const bool met = succeeded && per_character < goal;
        std::printf("%-18.*s %14.1f %14.2f %6.0f %5s%s\n", int(operation.name.size()),
                    operation.name.data(), peak / double(1 << 20), per_character, goal,
                    met ? "yes" : "NO", succeeded ? "" : "  (the operation failed)");
    }
    std::printf("(16 Mi characters; the result, 4 bytes a character, counts towards the peak)\n");
    return 0;
}
