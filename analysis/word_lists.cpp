// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading word lists: one word a line, UTF-8 decoded leniently, lower-cased as
// the engines lower-case a code word. The word forms of a hunspell dictionary
// are read from `unmunch` through a pipe, polled, so that a stop request ends
// the expansion at once.
#include "analysis/word_lists.h"
#include "analysis/source_reading.h"

#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace analysis {
namespace {

// A hunspell dictionary starts with the number of its entries.
bool is_count_line(std::string_view line) {
    return !line.empty() &&
           std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The entry without its hunspell flags ("слово/ABC"), and without a carriage
// return left by a list written on another system.
std::string_view entry_word(std::string_view line) {
    line = line.substr(0, line.find('/'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

std::u32string lower_word(std::string_view entry) {
    return ciphers::lower_case(ciphers::decoded_leniently(entry, ciphers::IllFormed::skip));
}

// No code word is longer: a longer line (a file that is no word list, say) is skipped.
constexpr std::size_t longest_line_bytes = 1024;

// Splits bytes that come piece by piece into lines and hands each word on.
class EntryReader {
  public:
    explicit EntryReader(std::function<void(std::u32string_view)> take) : take_(std::move(take)) {}

    void read(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::string_view part = bytes.substr(0, end);
            if (!too_long_ && pending_.size() + part.size() > longest_line_bytes) {
                too_long_ = true;
                pending_.clear();
            }
            if (!too_long_)
                pending_.append(part);
            if (end == std::string_view::npos)
                return;
            end_line();
            bytes.remove_prefix(end + 1);
        }
    }
    void finish() {
        if (!pending_.empty() || too_long_)
            end_line();
    }

  private:
    std::function<void(std::u32string_view)> take_;
    std::string pending_;
    bool first_ = true;
    bool too_long_ = false; // the line read is past longest_line_bytes

    void end_line() {
        const bool first = std::exchange(first_, false);
        if (!std::exchange(too_long_, false) && !(first && is_count_line(pending_)))
            if (const std::string_view word = entry_word(pending_); !word.empty())
                take_(lower_word(word));
        pending_.clear();
    }
};

constexpr std::size_t chunk_bytes = 64 * 1024;

enum class ListRead { done, unreadable, cut, stopped };

// Reads a list through `reader`, up to word_list_bytes_read bytes of it.
ListRead read_list(const std::string &path, EntryReader &reader,
                   const std::function<bool()> &keep_going,
                   const std::function<void(std::size_t)> &bytes_read) {
    std::size_t total = 0;
    const SourceRead read = read_source(path, keep_going, [&](std::string_view piece) {
        const std::size_t room = word_list_bytes_read - total;
        reader.read(piece.substr(0, room));
        total += std::min(piece.size(), room);
        bytes_read(piece.size());
        return piece.size() <= room;
    });
    reader.finish();
    if (read.end == SourceEnd::failed)
        return ListRead::unreadable;
    if (read.end == SourceEnd::stopped)
        return keep_going() ? ListRead::cut : ListRead::stopped;
    return ListRead::done;
}

// How the expansion of a dictionary ended.
enum class Expansion { done, no_program, cut, stopped };

// Runs `unmunch DIC AFF` and reads its output; its error output is dropped.
Expansion read_word_forms(const std::string &dictionary, const std::string &affixes,
                          EntryReader &reader, const std::function<bool()> &keep_going,
                          const std::function<void(std::size_t)> &bytes_read) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
        return Expansion::no_program;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program(word_form_expander);
    char *const arguments[] = {const_cast<char *>(program.c_str()),
                               const_cast<char *>(dictionary.c_str()),
                               const_cast<char *>(affixes.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        return Expansion::no_program;
    }
    Expansion outcome = Expansion::done;
    std::array<char, chunk_bytes> chunk;
    std::size_t total = 0;
    for (;;) {
        if (!keep_going() || total > word_list_bytes_read) {
            outcome = total > word_list_bytes_read ? Expansion::cut : Expansion::stopped;
            ::kill(child, SIGTERM);
            break;
        }
        pollfd waiting{pipe_ends[0], POLLIN, 0};
        if (::poll(&waiting, 1, 20) == 0)
            continue;
        const ssize_t got = ::read(pipe_ends[0], chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const std::size_t count = static_cast<std::size_t>(got);
        reader.read({chunk.data(), std::min(count, word_list_bytes_read - total)});
        total += count;
        bytes_read(count);
    }
    ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    reader.finish();
    // A child that could not run the program exits 127; the expansion gave nothing.
    if (outcome == Expansion::done && WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return Expansion::no_program;
    return outcome;
}

std::uint64_t hash_of(std::string_view utf8) {
    const std::uint64_t hash = std::hash<std::string_view>{}(utf8);
    return hash == 0 ? 1 : hash;
}

// A dictionary's forms take about eight times its own bytes (hunspell-ru's do).
constexpr std::size_t forms_per_dictionary_byte = 8;

std::size_t file_size(const std::string &path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

} // namespace

std::vector<std::string> standard_word_lists() {
    return {std::string(russian_word_list_path), std::string(english_word_list_path)};
}

std::optional<std::vector<std::u32string>> read_word_list(const std::string &path) {
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::vector<std::u32string> words;
    EntryReader reader([&](std::u32string_view word) { words.emplace_back(word); });
    std::string line;
    while (std::getline(file, line))
        reader.read(line + '\n');
    reader.finish();
    return words;
}

std::optional<std::string> affix_file_of(const std::string &path) {
    if (!path.ends_with(".dic"))
        return std::nullopt;
    std::string affixes = path.substr(0, path.size() - 4) + ".aff";
    std::error_code error;
    if (!std::filesystem::is_regular_file(affixes, error))
        return std::nullopt;
    return affixes;
}

bool Words::add(std::u32string_view lower_word) {
    const std::optional<std::uint64_t> hash = append(lower_word, true);
    if (hash)
        remember_listed(*hash);
    return hash.has_value();
}

bool Words::add_form(std::u32string_view lower_form) {
    const std::optional<std::uint64_t> hash = append(lower_form, false);
    if (hash)
        recent_[next_recent_++ % recent_forms] = *hash;
    return hash.has_value();
}

std::optional<std::uint64_t> Words::append(std::u32string_view word, bool listed) {
    if (word.empty())
        return std::nullopt;
    const std::size_t start = utf8_.size();
    ciphers::append_encoded(word, utf8_);
    const std::uint64_t hash = hash_of(std::string_view(utf8_).substr(start));
    // Two words of a million share a 64-bit hash far too rarely to matter.
    if (holds_listed(hash) ||
        (!listed && std::find(recent_.begin(), recent_.end(), hash) != recent_.end())) {
        utf8_.resize(start);
        return std::nullopt;
    }
    ends_.push_back(static_cast<std::uint32_t>(utf8_.size()));
    return hash;
}

bool Words::holds_listed(std::uint64_t hash) const {
    if (hashes_.empty())
        return false;
    const std::size_t mask = hashes_.size() - 1;
    for (std::size_t slot = hash & mask; hashes_[slot] != 0; slot = (slot + 1) & mask)
        if (hashes_[slot] == hash)
            return true;
    return false;
}

void Words::remember_listed(std::uint64_t hash) {
    if (2 * (listed_ + 1) > hashes_.size()) {
        std::vector<std::uint64_t> old = std::move(hashes_);
        hashes_.assign(std::max<std::size_t>(1024, 2 * old.size()), 0);
        listed_ = 0;
        for (std::uint64_t kept : old)
            if (kept != 0)
                remember_listed(kept);
    }
    const std::size_t mask = hashes_.size() - 1;
    std::size_t slot = hash & mask;
    while (hashes_[slot] != 0)
        slot = (slot + 1) & mask;
    hashes_[slot] = hash;
    ++listed_;
}

std::string_view Words::utf8(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(utf8_).substr(start, ends_[index] - start);
}

std::u32string Words::word(std::size_t index) const {
    std::u32string word;
    ciphers::append_decoded(utf8(index), word);
    return word;
}

WordListsRead read_word_lists(const std::vector<std::string> &paths, Words &words,
                              const std::function<bool()> &keep_going,
                              const std::function<void(double)> &progress) {
    WordListsRead outcome;
    std::size_t expected_bytes = 0, read_bytes = 0;
    for (const std::string &path : paths)
        expected_bytes +=
            file_size(path) * (affix_file_of(path) ? 1 + forms_per_dictionary_byte : 1);
    const auto bytes_read = [&](std::size_t count) {
        read_bytes += count;
        if (progress)
            progress(
                std::min(1.0, static_cast<double>(read_bytes) /
                                  static_cast<double>(std::max<std::size_t>(expected_bytes, 1))));
    };
    const auto take = [&](std::u32string_view word) { words.add(word); };
    std::vector<std::pair<std::string, std::string>> dictionaries;
    for (const std::string &path : paths) {
        EntryReader reader(take);
        std::error_code error;
        const ListRead read = std::filesystem::is_directory(path, error)
                                  ? ListRead::unreadable
                                  : read_list(path, reader, keep_going, bytes_read);
        if (read == ListRead::stopped) {
            outcome.complete = false;
            return outcome;
        }
        if (read == ListRead::unreadable) {
            outcome.unreadable.push_back(path);
            continue;
        }
        if (read == ListRead::cut)
            outcome.cut.push_back(path);
        if (std::optional<std::string> affixes = affix_file_of(path))
            dictionaries.emplace_back(path, std::move(*affixes));
    }
    for (const auto &[dictionary, affixes] : dictionaries) {
        EntryReader reader([&](std::u32string_view form) { words.add_form(form); });
        switch (read_word_forms(dictionary, affixes, reader, keep_going, bytes_read)) {
        case Expansion::done:
            break;
        case Expansion::no_program:
            outcome.forms_missing.push_back(dictionary);
            break;
        case Expansion::cut:
            outcome.forms_cut.push_back(dictionary);
            break;
        case Expansion::stopped:
            outcome.complete = false;
            return outcome;
        }
    }
    return outcome;
}

} // namespace analysis
