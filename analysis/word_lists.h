// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Word lists whose words the grid-cipher search tries as code words: the ones
// Debian's hunspell-ru and wamerican packages install, and any list of one's
// own. A hunspell dictionary holds stems and affix rules; its word forms
// («крепости», «ключом») come from hunspell's own expansion, the `unmunch`
// program of Debian's hunspell-tools, so no rule of a language is written here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// Where the packages install their lists; read at run time.
inline constexpr std::string_view russian_word_list_path = "/usr/share/hunspell/ru_RU.dic";
inline constexpr std::string_view english_word_list_path = "/usr/share/dict/american-english";

// The program that writes every word form of a hunspell dictionary, where
// hunspell-tools installs it: run by this path, never looked up on the PATH,
// so that another program of that name is not run in its place.
inline constexpr std::string_view word_form_expander = "/usr/bin/unmunch";

// The lists the grid-cipher search reads when given no other: the Russian and
// the English one.
std::vector<std::string> standard_word_lists();

// The words of a UTF-8 list, one a line, lower-cased. A hunspell dictionary's
// first line (the word count) and each entry's "/flags" are dropped; blank
// lines and bytes that are not UTF-8 are skipped. Empty when the file cannot
// be read.
std::optional<std::vector<std::u32string>> read_word_list(const std::string &path);

// The affix file of a hunspell dictionary ("ru_RU.dic" has "ru_RU.aff" beside
// it); nullopt for a plain list.
std::optional<std::string> affix_file_of(const std::string &path);

// Lower-case words in the order they were first added, packed as UTF-8 so
// that a million word forms take tens of megabytes. A listed word is held
// once; a word form is dropped when it is a listed word or one of the last
// few forms: hunspell writes a stem's forms together, and remembering every
// form would cost a cache miss each (a form of two stems far apart in the
// dictionary, one in a thousand, is held twice).
class Words {
  public:
    // False, and nothing added, when the word is already held or empty.
    bool add(std::u32string_view lower_word);
    bool add_form(std::u32string_view lower_form);
    std::size_t size() const { return ends_.size(); }
    std::u32string word(std::size_t index) const;
    std::string_view utf8(std::size_t index) const;

  private:
    static constexpr std::size_t recent_forms = 32;
    std::string utf8_;
    std::vector<std::uint32_t> ends_; // of each word in utf8_
    // Hashes of the listed words, open addressing; 0 marks a free slot.
    std::vector<std::uint64_t> hashes_;
    std::size_t listed_ = 0;
    std::array<std::uint64_t, recent_forms> recent_{}; // hashes of the last forms, in a ring
    std::size_t next_recent_ = 0;

    // Appends the word; its hash, or nullopt (and nothing appended) when held.
    std::optional<std::uint64_t> append(std::u32string_view word, bool listed);
    bool holds_listed(std::uint64_t hash) const;
    void remember_listed(std::uint64_t hash);
};

// How much of a list, and of the word forms made of a dictionary, is read:
// many times what the lists of the packages hold (3.5 MB, and 29 MB of forms).
inline constexpr std::size_t word_list_bytes_read = std::size_t{64} << 20;

struct WordListsRead {
    std::vector<std::string> unreadable; // lists that could not be read, in order
    std::vector<std::string> cut;        // lists longer than word_list_bytes_read
    // Hunspell dictionaries whose word forms were longer than word_list_bytes_read.
    std::vector<std::string> forms_cut;
    // Hunspell dictionaries whose word forms could not be had (no `unmunch`).
    std::vector<std::string> forms_missing;
    bool complete = true; // false: `keep_going` ended the reading
};

// Reads the lists into `words`: every list's own words first, in order, then
// the word forms of the hunspell dictionaries among them. `keep_going` is
// asked every few thousand words and every few hundredths of a second while
// the forms are being made; reading stops, and the expansion is ended, when it
// says no. `progress` (may be empty) is told the share read, by bytes.
WordListsRead read_word_lists(const std::vector<std::string> &paths, Words &words,
                              const std::function<bool()> &keep_going,
                              const std::function<void(double)> &progress = {});

} // namespace analysis
