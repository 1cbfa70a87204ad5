// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ciphers/vigenere.h"

#include "ciphers/engine_parts.h"

#include "ciphers/alphabets.h"
#include "ciphers/char_table.h"
#include "ciphers/letter_forms.h"
#include "ciphers/preparation.h"
#include "ciphers/shift_groups.h"
#include "ciphers/text.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ciphers {
namespace {

const ShiftGroups &shift_groups() {
    static const ShiftGroups groups{alphabets::russian_lower, alphabets::latin_lower,
                                    alphabets::vigenere_symbol_cycle};
    return groups;
}

// A key letter's value is its index in its own alphabet.
const CharTable &key_letter_values() {
    static const CharTable values = [] {
        CharTable table = CharTable::indexes_of(alphabets::russian_lower);
        for (std::size_t i = 0; i < alphabets::latin_lower.size(); ++i)
            table.set(alphabets::latin_lower[i], static_cast<int>(i));
        return table;
    }();
    return values;
}

// The values of the key's letters in order. Every character that is not a
// Russian or Latin lower-case letter after lower-casing is skipped, so the
// result is empty when the key holds no letter.
std::vector<std::uint8_t> key_values(std::u32string_view code_word) {
    const CharTable &values = key_letter_values();
    std::vector<std::uint8_t> key;
    for (char32_t c : lower_case(without_final_line_break(code_word))) {
        const int value = values.get(c);
        if (value != CharTable::absent)
            key.push_back(static_cast<std::uint8_t>(value));
    }
    return key;
}

// The key's steps in one direction, forward (direction 1) or back (-1), and
// the place in the key reached so far, so that a message can be moved in
// pieces: each group member moves by the next key letter's value; other
// characters stay and use no key letter.
class KeyWalk {
  public:
    KeyWalk(const ShiftGroups &groups, const std::vector<std::uint8_t> &key, int direction)
        : groups_(groups), key_length_(key.size()), steps_(key.size() + block) {
        // Written on for a block past the key's end, so that a block whose
        // characters all move reads its steps without wrapping round.
        for (std::size_t i = 0; i < steps_.size(); ++i)
            steps_[i] = direction * key[i % key.size()];
    }

    void move(char32_t *text, std::size_t length) {
        // A key letter's value is below the longest alphabet's length: a short move.
        static_assert(alphabets::russian_lower.size() < ShiftGroups::max_short_move);
        const ShiftGroups &groups = groups_;
        std::size_t key_index = key_index_;
        const auto move_one = [&](char32_t &c, int place) {
            if (place == CharTable::absent)
                return;
            c = groups.short_move(place, steps_[key_index]);
            key_index = key_index + 1 == key_length_ ? 0 : key_index + 1;
        };
        std::size_t i = 0;
        for (; i + block <= length; i += block) {
            int places[block];
            bool all_move = true;
            for (std::size_t j = 0; j < block; ++j) {
                places[j] = groups.wheel_place(text[i + j]);
                all_move &= places[j] != CharTable::absent;
            }
            if (!all_move) {
                for (std::size_t j = 0; j < block; ++j)
                    move_one(text[i + j], places[j]);
                continue;
            }
            for (std::size_t j = 0; j < block; ++j)
                text[i + j] = groups.short_move(places[j], steps_[key_index + j]);
            key_index = (key_index + block) % key_length_;
        }
        for (; i < length; ++i)
            move_one(text[i], groups.wheel_place(text[i]));
        key_index_ = key_index;
    }

  private:
    static constexpr std::size_t block = 8;
    const ShiftGroups &groups_;
    std::size_t key_length_;
    std::vector<int> steps_;
    std::size_t key_index_ = 0; // the key letter the next group member takes
};

std::optional<std::u32string> moved_by_key(std::optional<std::u32string> text,
                                           const std::vector<std::uint8_t> &key, int direction) {
    if (text)
        KeyWalk(shift_groups(), key, direction).move(text->data(), text->size());
    return text;
}

// Encryption prepares each piece first; decryption takes the message as it is.
class VigenereInPieces final : public PieceByPiece {
  public:
    VigenereInPieces(const std::vector<std::uint8_t> &key, int direction)
        : walk_(shift_groups(), key, direction), encrypting_(direction > 0) {}

    void take(std::u32string_view piece, std::u32string &result) override {
        const std::size_t start = result.size();
        if (encrypting_)
            preparation_.take(piece, result);
        else
            result += piece;
        walk_.move(result.data() + start, result.size() - start);
    }

    bool finish(std::u32string &result) override {
        if (!encrypting_)
            return true;
        const std::size_t start = result.size();
        if (!preparation_.finish(result))
            return false;
        walk_.move(result.data() + start, result.size() - start);
        return true;
    }

  private:
    KeyWalk walk_;
    bool encrypting_;
    EncryptionPreparation preparation_;
};

std::unique_ptr<PieceByPiece> in_pieces(std::u32string_view code_word, int direction) {
    const std::vector<std::uint8_t> key = key_values(code_word);
    if (key.empty())
        return nullptr;
    return std::make_unique<VigenereInPieces>(key, direction);
}

// The textbook form's key: each letter's index in its own alphabet of the set,
// either case; a key without letters (Gronsfeld) gives its digits' values.
// Other characters of the key count for nothing.
std::vector<std::uint8_t> textbook_key_values(const LetterSet &set, std::u32string_view code_word) {
    const std::u32string key = with_yo_read(set, without_final_line_break(code_word));
    std::vector<std::uint8_t> letters, digits;
    for (char32_t c : key) {
        for (std::u32string_view cycle : set.cycles())
            if (const std::size_t index = cycle.find(c); index != cycle.npos)
                letters.push_back(static_cast<std::uint8_t>(index));
        if (c >= U'0' && c <= U'9')
            digits.push_back(static_cast<std::uint8_t>(c - U'0'));
    }
    return letters.empty() ? digits : letters;
}

// The textbook form takes the message as it is, «ё» read as the set reads it.
class TextbookInPieces final : public PieceByPiece {
  public:
    TextbookInPieces(const LetterSet &set, const std::vector<std::uint8_t> &key, int direction)
        : set_(set), walk_(set.groups(), key, direction) {}

    void take(std::u32string_view piece, std::u32string &result) override {
        const std::size_t start = result.size();
        result += with_yo_read(set_, piece);
        walk_.move(result.data() + start, result.size() - start);
    }

    bool finish(std::u32string &) override { return true; }

  private:
    const LetterSet &set_;
    KeyWalk walk_;
};

} // namespace

std::optional<std::u32string> Vigenere_on(const LetterSet &set, std::u32string_view message,
                                          std::u32string_view code_word, int direction) {
    const std::vector<std::uint8_t> key = textbook_key_values(set, code_word);
    if (key.empty())
        return std::nullopt;
    std::u32string text = with_yo_read(set, message);
    KeyWalk(set.groups(), key, direction).move(text.data(), text.size());
    return text;
}

std::unique_ptr<PieceByPiece> Vigenere_on_in_pieces(const LetterSet &set,
                                                    std::u32string_view code_word, int direction) {
    const std::vector<std::uint8_t> key = textbook_key_values(set, code_word);
    if (key.empty())
        return nullptr;
    return std::make_unique<TextbookInPieces>(set, key, direction);
}

// The message is prepared (or copied) only once the key is known to have letters.

std::optional<std::u32string> encrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view code_word) {
    const std::vector<std::uint8_t> key = key_values(code_word);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(prepare_for_encryption(message), key, 1);
}

std::optional<std::u32string> decrypt_Vigenere(std::u32string_view message,
                                               std::u32string_view code_word) {
    const std::vector<std::uint8_t> key = key_values(code_word);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(std::u32string(message), key, -1);
}

std::optional<std::u32string> encrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view code_word) {
    const std::vector<std::uint8_t> key = key_values(code_word);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(prepare_for_encryption(std::move(message)), key, 1);
}

std::optional<std::u32string> decrypt_Vigenere_reusing(std::u32string &&message,
                                                       std::u32string_view code_word) {
    const std::vector<std::uint8_t> key = key_values(code_word);
    if (key.empty())
        return std::nullopt;
    return moved_by_key(std::move(message), key, -1);
}

std::unique_ptr<PieceByPiece> encrypt_Vigenere_in_pieces(std::u32string_view code_word) {
    return in_pieces(code_word, 1);
}

std::unique_ptr<PieceByPiece> decrypt_Vigenere_in_pieces(std::u32string_view code_word) {
    return in_pieces(code_word, -1);
}

} // namespace ciphers
