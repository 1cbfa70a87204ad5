// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language and identification models as the program links them: images
// of their numbers, made at build time from the tables in analysis/data
// (analysis/pack_models.cpp) and read where they lie, without parsing.
//
// An image is a run of arrays, each its element count (8 bytes) and then its
// elements, padded to 8 bytes, so that every array of an image that starts
// 8-aligned is aligned for its doubles. A reader takes the arrays in the
// order the writer put them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace analysis {

class ImageWriter {
  public:
    template <typename T> void put(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
        const std::uint64_t count = values.size();
        append(&count, sizeof count);
        append(values.data(), values.size_bytes());
        bytes_.resize((bytes_.size() + 7) / 8 * 8, '\0');
    }
    template <typename T> void put(const T &value) { put(std::span<const T>(&value, 1)); }
    const std::string &bytes() const { return bytes_; }

  private:
    void append(const void *data, std::size_t size) {
        bytes_.append(static_cast<const char *>(data), size);
    }
    std::string bytes_;
};

class ImageReader {
  public:
    explicit ImageReader(std::span<const std::byte> image) : rest_(image) {}

    // The next array, where it lies in the image; it must hold `expected`
    // elements. Throws std::logic_error for an image that does not fit.
    template <typename T> std::span<const T> take(std::size_t expected) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
        std::uint64_t count = 0;
        if (rest_.size() < sizeof count ||
            reinterpret_cast<std::uintptr_t>(rest_.data()) % alignof(std::uint64_t) != 0)
            throw std::logic_error("model image: truncated or misaligned");
        count = *reinterpret_cast<const std::uint64_t *>(rest_.data());
        const std::size_t padded = (count * sizeof(T) + 7) / 8 * 8;
        if (count != expected || rest_.size() - sizeof count < padded)
            throw std::logic_error("model image: an array of the wrong size");
        // The images are written by this build from these types: the bytes
        // are the objects.
        const auto *first = reinterpret_cast<const T *>(rest_.data() + sizeof count);
        rest_ = rest_.subspan(sizeof count + padded);
        return {first, expected};
    }
    template <typename T> T take_one() { return take<T>(1).front(); }
    bool at_end() const { return rest_.empty(); }

  private:
    std::span<const std::byte> rest_;
};

// A language model's numbers, as language_model.h describes them.
struct LanguageModelNumbers {
    std::vector<float> quadgrams;
    float floor = 0;
    std::vector<double> letter_frequencies;
    std::vector<double> letter_log_frequencies;
    std::vector<double> cycle_log_frequencies;
    std::vector<double> digit_log_probabilities;
    double mean_of_text = 0;
    double mean_of_noise = 0;
};

std::string image_of(const LanguageModelNumbers &numbers);

} // namespace analysis
