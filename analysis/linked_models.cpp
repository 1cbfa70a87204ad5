// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The models' images, written at build time by pack_models into
// TAINOGRAF_MODEL_IMAGES and put into the program's read-only data as they
// are: the system maps them with the program and reads in only the pages a
// search touches. (An initializer list of their 14 MB would cost every build
// minutes of compiling.)
#include "analysis/linked_models.h"

#include "models/digest.h"

// Global only for the linker of this program; 64-aligned, for the doubles
// and for whole cache lines.
#define TAINOGRAF_LINK_IMAGE(name)                                                                 \
    ".pushsection .rodata.tainograf_models,\"a\",@progbits\n"                                      \
    ".balign 64\n"                                                                                 \
    ".globl tainograf_model_" name "\n"                                                            \
    ".hidden tainograf_model_" name "\n"                                                           \
    "tainograf_model_" name ":\n"                                                                  \
    ".incbin \"" TAINOGRAF_MODEL_IMAGES "/" name ".bin\"\n"                                        \
    ".globl tainograf_model_" name "_end\n"                                                        \
    ".hidden tainograf_model_" name "_end\n"                                                       \
    "tainograf_model_" name "_end:\n"                                                              \
    ".popsection\n"

asm(TAINOGRAF_LINK_IMAGE("russian_spaced") TAINOGRAF_LINK_IMAGE("russian_letters")
        TAINOGRAF_LINK_IMAGE("english_spaced") TAINOGRAF_LINK_IMAGE("english_letters")
            TAINOGRAF_LINK_IMAGE("identification"));

extern "C" {
#define TAINOGRAF_DECLARE_IMAGE(name)                                                              \
    extern const std::byte tainograf_model_##name[];                                               \
    extern const std::byte tainograf_model_##name##_end[];
TAINOGRAF_DECLARE_IMAGE(russian_spaced)
TAINOGRAF_DECLARE_IMAGE(russian_letters)
TAINOGRAF_DECLARE_IMAGE(english_spaced)
TAINOGRAF_DECLARE_IMAGE(english_letters)
TAINOGRAF_DECLARE_IMAGE(identification)
}

namespace analysis {
namespace {

// The images' digest, kept in the preprocessed source: a compiler cache, which
// cannot see into .incbin, sees a new image through it.
[[maybe_unused]] constexpr unsigned long long images_digest = TAINOGRAF_MODEL_DIGEST;

std::span<const std::byte> image_between(const std::byte *start, const std::byte *end) {
    return {start, static_cast<std::size_t>(end - start)};
}

} // namespace

std::span<const std::byte> linked_language_image(Language language, Spacing spacing) {
    const bool spaced = spacing == Spacing::spaced;
    if (language == Language::russian)
        return spaced ? image_between(tainograf_model_russian_spaced,
                                      tainograf_model_russian_spaced_end)
                      : image_between(tainograf_model_russian_letters,
                                      tainograf_model_russian_letters_end);
    return spaced
               ? image_between(tainograf_model_english_spaced, tainograf_model_english_spaced_end)
               : image_between(tainograf_model_english_letters,
                               tainograf_model_english_letters_end);
}

std::span<const std::byte> linked_identification_image() {
    return image_between(tainograf_model_identification, tainograf_model_identification_end);
}

} // namespace analysis
