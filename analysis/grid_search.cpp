// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid-cipher key search: word lists, the dictionary pass and the
// annealing runs on worker threads, the calling thread reporting progress and
// deciding when the search has found a grid that reads as the language.
#include "analysis/grid_search.h"

#include "analysis/best_so_far.h"
#include "analysis/grid_annealing.h"
#include "analysis/grid_decryption.h"
#include "analysis/grid_keys.h"
#include "analysis/grid_scoring.h"
#include "analysis/key_searches.h"
#include "analysis/language_model.h"
#include "analysis/reading.h"
#include "analysis/search_progress.h"
#include "ciphers/text.h"
#include "ciphers/utf8.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace analysis {
namespace {

using Clock = SearchClock;

// How far a decryption of a text of `length` grid characters must read as
// the language (LanguageModel::likeness, as reading.h reads it) to be
// credible. The best wrong grid a search meets reads better the shorter the
// text and the more grids it tries: the annealing, which climbs over every
// grid, meets better ones than the words of the lists. Measured on the
// calibration corpus (bench_calibrate_reading grids: random letters and
// Vigenère cipher texts, each pass alone, 5 to 43 texts a length): the best
// words of the lists read at most 0.673 on 40 characters, 0.545 on 50, 0.58
// on 60 and 0.45 on 100 (Polybius; Playfair's far less); the annealing's best
// grids at most 0.747 on 80, 0.729 on 100, 0.611 on 150, 0.581 on 200 and 0.502
// on 400 (Polybius; 3 of 40 texts of 100 and 150 characters got a key under
// the former 7.0). So the words need 4.3 / sqrt(length), the annealing
// 7.6 / sqrt(length), both at least 0.6; the margins over the highest seen
// are a few hundredths, on few texts. Right decryptions read 0.72 and more in
// 99 % of texts of 100 characters and more.
double likeness_needed(std::size_t length, bool annealed) {
    const double spread = 1 / std::sqrt(static_cast<double>(std::max<std::size_t>(length, 1)));
    return std::max(0.6, (annealed ? 7.6 : 4.3) * spread);
}

// How many grid characters of a long text the search reads: enough to tell a
// right grid from a wrong one, so that a megabyte takes no longer than this.
// The keys found are judged on the whole text at the end.
constexpr std::size_t searched_sample = 4000;

// How many characters of a decryption each annealing step scores; each run's
// best grid is then polished and judged on the sample.
constexpr std::size_t scored_while_annealing = 1000;

// The dictionary pass scores each word's decryption this far, keeps the best
// few of each thread, and judges only those on the sample: the right word
// reads far above all others within a few dozen words of text.
constexpr std::size_t dictionary_prefix = 64;
constexpr std::size_t dictionary_shortlist = 48;

// The longest code word the annealing and the polishing build.
constexpr std::size_t longest_key = 24;

struct Candidate {
    Grid grid;
    GridScore score;
    double likeness = 0;
    Language language = Language::russian;
    std::u32string word;   // the code word of the list that lays out the grid, if any
    std::size_t order = 0; // a word's place in the lists or a run's number: ties go to the first
};

bool better(const Candidate &a, const Candidate &b) {
    if (a.likeness != b.likeness)
        return a.likeness > b.likeness;
    return a.order < b.order;
}

// The best candidates with distinct grids, best first.
std::vector<Candidate> best_distinct(std::vector<Candidate> candidates, std::size_t count) {
    std::sort(candidates.begin(), candidates.end(), better);
    std::vector<Candidate> best;
    for (Candidate &candidate : candidates) {
        if (best.size() == count)
            break;
        if (std::none_of(best.begin(), best.end(),
                         [&](const Candidate &kept) { return kept.grid == candidate.grid; }))
            best.push_back(std::move(candidate));
    }
    return best;
}

// Runs work(thread_number) on `count` threads; meanwhile the calling thread
// calls `tick` every few hundredths of a second, and once more at the end.
// When a thread cannot be started, or a worker or `tick` throws (out of
// memory), `abandon` is set for the workers to end early, and the first such
// exception goes on from here once every started thread has ended.
void run_on_threads(unsigned count, const std::function<void(unsigned)> &work,
                    const std::function<void()> &tick, std::atomic<bool> &abandon) {
    std::mutex mutex;
    std::condition_variable finished;
    unsigned started = 0, ended = 0;
    std::exception_ptr failure;
    const auto fail = [&] { // under the lock
        if (!failure)
            failure = std::current_exception();
        abandon = true;
    };
    {
        std::vector<std::jthread> workers;
        try {
            workers.reserve(count);
            for (unsigned thread = 0; thread < count; ++thread) {
                workers.emplace_back([&, thread] {
                    try {
                        work(thread);
                    } catch (...) {
                        const std::lock_guard lock(mutex);
                        fail();
                    }
                    const std::lock_guard lock(mutex);
                    ++ended;
                    finished.notify_all();
                });
                const std::lock_guard lock(mutex);
                ++started;
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            fail();
        }
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(40),
                                  [&] { return ended == started; })) {
            lock.unlock();
            try {
                tick();
            } catch (...) {
                const std::lock_guard relock(mutex);
                fail();
            }
            lock.lock();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    tick();
}

unsigned thread_count(const CrackOptions &options) {
    if (options.threads != 0)
        return options.threads;
    return std::max(1U, std::thread::hardware_concurrency());
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The languages whose model scores the decryptions. A grid that holds every
// language's letters shows nothing of the language in its cipher texts; one
// that lacks a language's letters (Playfair's has no Latin letters) leaves
// them unenciphered, so the cipher text shows its language.
std::vector<Language> languages_to_try(const GridCipher &cipher, std::u32string_view cipher_text,
                                       const CrackOptions &options) {
    if (options.language)
        return {*options.language};
    if (cipher.holds(Language::russian) && cipher.holds(Language::english))
        return cipher.languages;
    const std::u32string lower = ciphers::lower_case(cipher_text);
    std::size_t russian_letters = 0, english_letters = 0;
    for (char32_t c : lower) {
        russian_letters += lower_letter_index(Language::russian, c) != not_a_letter;
        english_letters += lower_letter_index(Language::english, c) != not_a_letter;
    }
    return {english_letters > russian_letters ? Language::english : Language::russian};
}

// Whether most of the text's letters are capitals: the engines read them as
// lower-case, and so does the search, which a note says.
bool mostly_capitals(std::u32string_view text) {
    std::size_t capitals = 0, small = 0;
    for (char32_t c : text)
        for (Language language : {Language::russian, Language::english})
            if (letter_index(language, c) != not_a_letter) {
                const bool lower = lower_letter_index(language, c) != not_a_letter;
                small += lower;
                capitals += !lower;
            }
    return capitals > small;
}

// Rough costs on one core, for the estimates before a phase has measured its
// own: reading word lists (by bytes), trying a word on the prefix (per
// language), one annealing step (per character scored).
constexpr double seconds_per_list_byte = 1.0 / 35e6;
constexpr double bytes_per_word = 24;
constexpr double seconds_per_word = 0.6e-6;
constexpr double seconds_per_scored_character = 2.5e-9;

// What every pass shares: the cipher text's symbols, its sample and a scorer
// per language.
struct Search {
    const GridCipher &cipher;
    std::u32string_view cipher_text;
    std::vector<std::uint8_t> symbols;
    std::vector<Language> languages;
    unsigned threads;
    const CrackOptions &options;
    Clock::time_point started, deadline;
    std::size_t sample_length; // of the decryptions judged while searching
    bool may_anneal;           // the text is long enough for a key that is no listed word
    mutable SearchProgress progress;

    // Set when a worker failed (out of memory, a thread not started): the others end.
    mutable std::atomic<bool> abandoned{false};

    bool out_of_time() const {
        return abandoned.load(std::memory_order_relaxed) || options.stop.stop_requested() ||
               Clock::now() >= deadline;
    }

    // The likeness a candidate's decryption needs.
    double needed(const Candidate &candidate) const {
        return likeness_needed(symbols.size(), candidate.word.empty());
    }
    bool credible(const Candidate &candidate) const {
        return candidate.likeness >= needed(candidate);
    }

    Candidate scored(GridTrial &trial, const Grid &grid, Language language) const {
        const GridScore score = trial.score(grid);
        return {grid, score, score.likeness, language, {}, 0};
    }

    std::vector<GridTrial> trials(std::size_t scored_length) const {
        std::vector<GridTrial> made;
        for (Language language : languages)
            made.emplace_back(cipher, symbols, language, scored_length);
        return made;
    }

    // Seconds an annealing run takes on one core, before one has been timed.
    double prior_run_seconds(std::uint64_t steps) const {
        return static_cast<double>(steps) *
               static_cast<double>(std::min(sample_length, scored_while_annealing)) *
               seconds_per_scored_character;
    }
};

// How many annealing runs a search of this many grid characters makes, on
// average, before one finds the key (measured on the benchmark's texts: about
// five at 200 characters, one or two from 600 on, in the text's language).
double runs_to_find(const Search &search) {
    const double shortness =
        300.0 / static_cast<double>(std::max<std::size_t>(search.symbols.size(), 1));
    return (1 + 1.8 * shortness * shortness) * static_cast<double>(search.languages.size());
}

// How many runs after the first that meets a credible grid may confirm it, by
// meeting it again, or find a better one: on a short text a run may end on a
// grid near the key that reads credibly, though less well than the key.
std::size_t runs_confirming(const Search &search) {
    return std::max<std::size_t>(4, static_cast<std::size_t>(2 * runs_to_find(search)));
}

// How many runs a search makes at most: ten times as many as find the key on
// average, from 30 to 200. A search that has found no key by then will hardly
// find one, and the wrong grids it meets read better the more of them it
// meets: the least likeness a key needs is measured for these numbers.
std::size_t run_budget(const Search &search) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(10 * runs_to_find(search)), 30, 200);
}

// The runs a search that finds its key expects to make.
double expected_runs(const Search &search) {
    return runs_to_find(search) + static_cast<double>(runs_confirming(search)) / 2;
}

double annealing_seconds_expected(const Search &search, std::uint64_t steps) {
    if (!search.may_anneal)
        return 0;
    return expected_runs(search) * search.prior_run_seconds(steps) /
           static_cast<double>(search.threads);
}

std::uint64_t steps_per_run(const GridSearchSettings &settings) {
    return settings.steps_per_run != 0 ? settings.steps_per_run : 20'000;
}

// The best candidates so far, as keys, to the caller (defined with add_keys).
void tell_best_so_far(const Search &search, const std::vector<Candidate> &best);

// The best candidates the worker threads have met, told to the caller by the
// calling thread when they have changed, at most once in best_so_far_interval.
class BestSoFar {
  public:
    explicit BestSoFar(const Search &search, std::vector<Candidate> best = {})
        : search_(search), best_(std::move(best)) {}

    bool wanted() const { return static_cast<bool>(search_.options.best_so_far); }

    // From any thread.
    void offer(const Candidate &candidate) {
        if (!wanted())
            return;
        const std::size_t top = std::max<std::size_t>(search_.options.top, 1);
        const std::lock_guard lock(mutex_);
        if (best_.size() == top && !better(candidate, best_.back()))
            return;
        best_.push_back(candidate);
        best_ = best_distinct(std::move(best_), top);
        changed_ = true;
    }

    // From the calling thread.
    void tell() {
        if (!wanted() || Clock::now() - told_ < best_so_far_interval)
            return;
        std::vector<Candidate> best;
        {
            const std::lock_guard lock(mutex_);
            if (!changed_)
                return;
            changed_ = false;
            best = best_;
        }
        told_ = Clock::now();
        tell_best_so_far(search_, best);
    }

  private:
    const Search &search_;
    std::mutex mutex_;
    std::vector<Candidate> best_; // best first
    bool changed_ = false;
    Clock::time_point told_{};
};

struct LoadedWords {
    Words words;
    bool complete = true;
};

// The words of the lists, stems first, then the forms of the hunspell
// dictionaries; a note for each list that cannot be read.
LoadedWords load_words(const Search &search, const GridSearchSettings &settings,
                       std::uint64_t steps, std::vector<CrackNote> &notes) {
    std::vector<std::string> paths = settings.word_lists;
    const std::vector<std::string> &extra = search.options.extra_word_lists;
    paths.insert(paths.end(), extra.begin(), extra.end());
    std::size_t expected_bytes = 0;
    for (const std::string &path : paths) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error)
            expected_bytes += static_cast<std::size_t>(size) * (affix_file_of(path) ? 9 : 1);
    }
    const double pass_guess = static_cast<double>(expected_bytes) / bytes_per_word *
                              seconds_per_word * static_cast<double>(search.languages.size()) /
                              static_cast<double>(search.threads);
    search.progress.begin_phase(static_cast<double>(expected_bytes) * seconds_per_list_byte,
                                pass_guess + annealing_seconds_expected(search, steps));
    Clock::time_point last_report = Clock::now();
    LoadedWords loaded;
    const WordListsRead read = read_word_lists(
        paths, loaded.words, [&] { return !search.out_of_time(); },
        [&](double share) {
            if (Clock::now() - last_report < std::chrono::milliseconds(40))
                return;
            last_report = Clock::now();
            search.progress.phase_done(share);
        });
    for (const std::string &path : read.unreadable)
        notes.push_back({CrackNoteKind::word_list_missing, path, 0});
    for (const std::string &path : read.cut)
        notes.push_back({CrackNoteKind::word_list_cut, path, 0});
    for (const std::string &path : read.forms_missing)
        notes.push_back({CrackNoteKind::word_forms_missing, path, 0});
    for (const std::string &path : read.forms_cut)
        notes.push_back({CrackNoteKind::word_forms_cut, path, 0});
    loaded.complete = read.complete;
    return loaded;
}

// Keeps the best `size` candidates by the prefix's likeness, best first;
// false when the candidate is not among them.
bool keep_if_among_best(std::vector<Candidate> &shortlist, const Candidate &candidate,
                        std::size_t size) {
    if (shortlist.size() == size && !better(candidate, shortlist.back()))
        return false;
    const auto at = std::upper_bound(shortlist.begin(), shortlist.end(), candidate, better);
    shortlist.insert(at, candidate);
    if (shortlist.size() > size)
        shortlist.pop_back();
    return true;
}

// The grid a word of the lists lays out as the code word; `word` and `key`
// are the caller's buffers, kept so that a pass over the lists allocates once.
Grid grid_of_word(const GridCipher &cipher, std::string_view utf8, std::u32string &word,
                  KeySymbols &key) {
    word.clear();
    ciphers::append_decoded(utf8, word);
    key.clear();
    for (char32_t c : word)
        if (const int symbol = cipher.symbols.get(c); symbol != ciphers::CharTable::absent)
            key.push_back(static_cast<std::uint8_t>(symbol));
    return grid_of_key_symbols(key, cipher.shape.cell_count());
}

// The threads' shortlists of the dictionary pass judged on the sample.
std::vector<Candidate> judged_on_sample(const Search &search, const Words &words,
                                        const std::vector<std::vector<Candidate>> &shortlists) {
    std::vector<GridTrial> judges = search.trials(search.sample_length);
    std::vector<Candidate> all;
    for (const auto &shortlist : shortlists)
        for (const Candidate &candidate : shortlist) {
            const std::size_t l = static_cast<std::size_t>(
                std::find(search.languages.begin(), search.languages.end(), candidate.language) -
                search.languages.begin());
            Candidate judged = search.scored(judges[l], candidate.grid, candidate.language);
            judged.order = candidate.order;
            judged.word = words.word(candidate.order);
            all.push_back(std::move(judged));
        }
    return best_distinct(std::move(all), dictionary_shortlist);
}

// Every word as a code word, spread over the threads: each word's decryption
// scored on its first characters, the best few of each thread then on the
// sample. Ends early, with what it has, when the time is up.
std::vector<Candidate> dictionary_pass(const Search &search, const Words &words,
                                       double later_seconds) {
    std::atomic<std::size_t> done{0};
    std::vector<std::vector<Candidate>> shortlists(search.threads);
    BestSoFar so_far(search);
    auto work = [&](unsigned thread) {
        std::vector<GridTrial> trials = search.trials(dictionary_prefix);
        std::vector<Candidate> &shortlist = shortlists[thread];
        std::u32string word;
        KeySymbols key;
        for (std::size_t i = thread; i < words.size(); i += search.threads) {
            if ((i / search.threads) % 256 == 0 && search.out_of_time())
                return;
            const Grid grid = grid_of_word(search.cipher, words.utf8(i), word, key);
            trials.front().score(grid);
            for (std::size_t l = 0; l < trials.size(); ++l) {
                // One decryption, scored in each language.
                const GridSymbolScorer &scorer = trials[l].scorer();
                const GridScore score = scorer.score(trials.front().last_decryption());
                Candidate candidate{grid, score, score.likeness, search.languages[l], {}, i};
                if (keep_if_among_best(shortlist, candidate,
                                       dictionary_shortlist * trials.size()) &&
                    so_far.wanted()) {
                    candidate.word = words.word(i);
                    so_far.offer(candidate);
                }
            }
            done.fetch_add(1, std::memory_order_relaxed);
        }
    };
    search.progress.begin_phase(static_cast<double>(words.size()) * seconds_per_word *
                                    static_cast<double>(search.languages.size()) /
                                    static_cast<double>(search.threads),
                                later_seconds);
    auto tick = [&] {
        search.progress.phase_done(static_cast<double>(done.load()) /
                                   static_cast<double>(std::max<std::size_t>(words.size(), 1)));
        so_far.tell();
    };
    run_on_threads(search.threads, work, tick, search.abandoned);
    return judged_on_sample(search, words, shortlists);
}

// The grids that decrypt alike: the grid itself, and for a cipher whose rows
// and columns may be turned cyclically, every turn of it.
std::vector<Grid> grids_decrypting_alike(const GridCipher &cipher, const Grid &grid) {
    if (!cipher.turns_decrypt_alike)
        return {grid};
    const GridShape shape = cipher.shape;
    std::vector<Grid> turns;
    for (int row_turn = 0; row_turn < shape.rows; ++row_turn)
        for (int column_turn = 0; column_turn < shape.columns; ++column_turn) {
            Grid turned = grid;
            for (int cell = 0; cell < grid.cell_count; ++cell) {
                const int row = (cell / shape.columns + row_turn) % shape.rows;
                const int column = (cell % shape.columns + column_turn) % shape.columns;
                const int to = row * shape.columns + column;
                turned.symbol_at[to] = grid.symbol_at[cell];
                turned.cell_of[grid.symbol_at[cell]] = static_cast<std::uint8_t>(to);
            }
            turns.push_back(turned);
        }
    return turns;
}

// Of the grids that decrypt alike, the one with the shortest code word (the
// first in symbol order among equals), so that grids that decrypt alike are
// reported once, by one key.
Grid plainest_grid(const GridCipher &cipher, const Grid &grid) {
    Grid plainest = grid;
    KeySymbols plainest_key = key_symbols_of(grid);
    for (const Grid &turned : grids_decrypting_alike(cipher, grid)) {
        KeySymbols key = key_symbols_of(turned);
        if (key.size() < plainest_key.size() ||
            (key.size() == plainest_key.size() && key < plainest_key)) {
            plainest = turned;
            plainest_key = std::move(key);
        }
    }
    return plainest;
}

// Found by trials on texts of 2 000 characters: runs of this length find a
// random code word of 6 to 10 letters within a few runs or not at all.
AnnealingPlan annealing_plan(const GridSearchSettings &settings) {
    AnnealingPlan plan;
    plan.steps = steps_per_run(settings);
    plan.start_temperature = 5;
    plan.end_temperature = 1;
    plan.longest_key = longest_key;
    plan.length_changes = 10;
    return plan;
}

struct AnnealingOutcome {
    std::vector<Candidate> candidates; // the runs that count, best first
    std::size_t runs_counted = 0;
    bool ended_by_time = false; // by the time limit or the stop token
};

// Annealing runs, numbered; run r scores in languages[r % count] and starts
// from a random grid of its own seed, run 0 (and 1 with two languages) from the
// best dictionary grid; each run's best grid is polished. The search ends at
// the first run, in run order, that reads as the language once every run
// before it has finished.
class AnnealingRuns {
  public:
    AnnealingRuns(const Search &search, const GridSearchSettings &settings,
                  const std::vector<Candidate> &dictionary_best)
        : search_(search), max_runs_(settings.max_runs.value_or(run_budget(search))),
          plan_(annealing_plan(settings)), dictionary_best_(dictionary_best) {}

    AnnealingOutcome run() {
        const Clock::time_point start = Clock::now();
        search_.progress.begin_phase(annealing_seconds_expected(search_, plan_.steps), 0);
        run_on_threads(
            search_.threads, [this](unsigned) { work(); },
            [&] {
                count_runs(start);
                so_far_.tell();
            },
            search_.abandoned);
        return outcome();
    }

  private:
    bool abandon() const { return enough_.load() || search_.out_of_time(); }

    KeySymbols start_key(std::size_t run, const GridTrial &trial, Language language,
                         SearchRandom &random) const {
        if (run < search_.languages.size())
            for (const Candidate &candidate : dictionary_best_)
                if (candidate.language == language)
                    return key_symbols_of(candidate.grid);
        const std::vector<std::uint8_t> letters = trial.scorer().letter_symbols();
        return random_key(4 + random.below(8), letters, trial.cell_count(), random);
    }

    // One thread's share: runs taken in turn until there are enough.
    void work() {
        // Runs score the start of the sample; their best grids are polished
        // and judged on all of it.
        std::vector<GridTrial> trials = search_.trials(scored_while_annealing);
        std::vector<GridTrial> judges = search_.trials(search_.sample_length);
        std::vector<std::vector<std::uint8_t>> letters;
        for (const GridTrial &trial : trials)
            letters.push_back(trial.scorer().letter_symbols());
        const std::function<bool()> should_abandon = [this] { return abandon(); };
        const std::uint64_t seed = search_.options.seed;
        for (std::size_t run; (run = next_run_.fetch_add(1)) < max_runs_ && !abandon();) {
            const std::size_t l = run % trials.size();
            SearchRandom random(derived_seed(seed, 2 * run));
            const KeySymbols start = start_key(run, trials[l], search_.languages[l], random);
            const auto annealed = anneal(trials[l], start, letters[l], plan_,
                                         derived_seed(seed, 2 * run + 1), should_abandon);
            if (!annealed)
                return;
            const auto polished =
                polish(judges[l], key_symbols_of(annealed->grid), longest_key, should_abandon);
            if (!polished)
                return;
            Candidate candidate{plainest_grid(search_.cipher, polished->grid),
                                polished->score,
                                polished->score.likeness,
                                search_.languages[l],
                                {},
                                run};
            so_far_.offer(candidate);
            const std::lock_guard lock(mutex_);
            finished_.emplace(run, std::move(candidate));
        }
    }

    // The runs that count, in order: up to the one that confirms the best
    // credible grid met, or the last that may (see runs_confirming).
    void count_runs(Clock::time_point start) {
        const std::lock_guard lock(mutex_);
        std::size_t counted = 0;
        bool found = false;
        std::optional<std::size_t> first_credible;
        const Candidate *best = nullptr;
        int best_met = 0;
        for (const auto &[run, candidate] : finished_) {
            if (run != counted)
                break;
            ++counted;
            if (search_.credible(candidate)) {
                if (!first_credible)
                    first_credible = run;
                if (best && candidate.grid == best->grid) {
                    ++best_met;
                } else if (!best || better(candidate, *best)) {
                    best = &candidate;
                    best_met = 1;
                }
            }
            if (first_credible &&
                (best_met >= 2 || run >= *first_credible + runs_confirming(search_))) {
                found = true;
                break;
            }
        }
        if (found)
            enough_ = true;
        runs_counted_ = counted;
        // A run finds the key by chance: whatever runs were made, a search
        // that will find it expects to make as many more as on average, and
        // those that confirm it. Past a few times as many, it will more likely
        // make them all.
        const double finished = static_cast<double>(finished_.size());
        const double expected = expected_runs(search_);
        const double runs_left = found ? 0
                                 : finished < 4 * expected
                                     ? expected
                                     : static_cast<double>(max_runs_) - finished;
        const double guess = search_.prior_run_seconds(plan_.steps);
        const double threads = static_cast<double>(search_.threads);
        const double pace = finished >= 1 ? seconds_since(start) * threads / (finished * guess) : 1;
        search_.progress.phase_expects(runs_left * guess / threads, pace);
    }

    AnnealingOutcome outcome() {
        AnnealingOutcome outcome;
        outcome.runs_counted = runs_counted_;
        const bool complete = enough_.load() || outcome.runs_counted == max_runs_;
        outcome.ended_by_time = !complete;
        for (auto &[run, candidate] : finished_)
            if (!complete || run < outcome.runs_counted)
                outcome.candidates.push_back(std::move(candidate));
        if (!complete)
            outcome.runs_counted = outcome.candidates.size();
        return outcome;
    }

    const Search &search_;
    std::size_t max_runs_;
    AnnealingPlan plan_;
    const std::vector<Candidate> &dictionary_best_;
    std::mutex mutex_;
    std::map<std::size_t, Candidate> finished_; // by run number
    std::atomic<std::size_t> next_run_{0};
    std::atomic<bool> enough_{false};
    std::size_t runs_counted_ = 0;
    BestSoFar so_far_{search_, dictionary_best_}; // the best runs and words
};

// The best `count` candidates judged on the whole text, when the search read
// a sample of it; best first.
std::vector<Candidate> judged_on_whole_text(const Search &search, std::vector<Candidate> best,
                                            std::size_t count) {
    if (best.size() > count)
        best.resize(count);
    if (search.sample_length < search.symbols.size())
        for (Candidate &candidate : best) {
            GridTrial judge(search.cipher, search.symbols, candidate.language);
            const Candidate judged = search.scored(judge, candidate.grid, candidate.language);
            candidate.score = judged.score;
            candidate.likeness = judged.likeness;
        }
    return best_distinct(std::move(best), count);
}

// The code word of a candidate: its listed word, or the shortest that lays
// out its grid, written in the letters of its language where the cipher reads
// another language's look-alikes as them (an English key shows «apex», not
// the Russian «арех» the grid holds).
std::u32string key_of(const GridCipher &cipher, const Candidate &candidate) {
    if (!candidate.word.empty())
        return candidate.word;
    std::u32string key = key_of_grid(cipher, candidate.grid);
    if (cipher.read_as != nullptr)
        for (char32_t letter : lower_letters(candidate.language))
            if (const char32_t look_alike = cipher.read(letter); look_alike != letter)
                std::replace(key.begin(), key.end(), look_alike, letter);
    return key;
}

bool credible(const Search &search, const std::vector<Candidate> &best) {
    return !best.empty() && search.credible(best.front());
}

// Polishes the best dictionary grid when it reads credibly and the text is
// long enough for a key that is no listed word: a grid that reads better one
// change away is the key, the listed word only a near one. (One that does
// not read credibly is where the annealing starts.)
void polish_best(const Search &search, std::vector<Candidate> &best) {
    if (!search.may_anneal || best.empty() || !search.credible(best.front()))
        return;
    Candidate &first = best.front();
    GridTrial judge(search.cipher, search.symbols, first.language, search.sample_length);
    const auto polished = polish(judge, key_symbols_of(first.grid), longest_key,
                                 [&] { return search.out_of_time(); });
    if (!polished || polished->grid == first.grid)
        return;
    Candidate changed =
        search.scored(judge, plainest_grid(search.cipher, polished->grid), first.language);
    changed.order = first.order;
    best.insert(best.begin(), std::move(changed));
}

// The best key met, as reading.h reads its decryption of the whole text: in
// the language the user named, or in either, not only in the language the
// grid was searched for, which would read past the other language's letters.
KeyMet key_met(const Search &search, const Candidate &candidate) {
    std::u32string key = key_of(search.cipher, candidate);
    const Reading reading =
        reading_of_key(search.cipher.id, search.cipher_text, key, search.options.language);
    return {std::move(key), reading.language, reading.likeness, reading.likeness_percent};
}

// The best `top` keys, each with its reading, best first by it.
void add_keys(CrackReport &report, const Search &search, const std::vector<Candidate> &best) {
    for (const Candidate &candidate : best) {
        if (report.keys.size() == std::max<std::size_t>(search.options.top, 1))
            break;
        KeyMet met = key_met(search, candidate);
        report.keys.push_back(
            {std::move(met.key), candidate.score.sum, met.likeness_percent, met.language});
    }
    std::stable_sort(report.keys.begin(), report.keys.end(),
                     [](const KeyCandidate &a, const KeyCandidate &b) {
                         return a.likeness_percent > b.likeness_percent;
                     });
}

void tell_best_so_far(const Search &search, const std::vector<Candidate> &best) {
    if (!search.options.best_so_far || best.empty())
        return;
    std::vector<KeyCandidate> keys;
    for (const Candidate &candidate : best)
        keys.push_back(
            {key_of(search.cipher, candidate), candidate.score.sum, 0, candidate.language});
    search.options.best_so_far(keys);
}

// Why the search cannot begin on this cipher text, if it cannot.
std::optional<CrackFailure> refusal(const Search &search, const KeySearch &row) {
    const std::size_t length = search.symbols.size();
    for (Language language : search.languages)
        if (!search.cipher.holds(language))
            return CrackFailure{.reason = CrackReason::not_this_alphabet, .languages = {language}};
    if (search.cipher.in_pairs && length % 2 != 0)
        return CrackFailure{
            .reason = CrackReason::odd_count, .have = length, .unit = CountUnit::grid_characters};
    if (length < row.least_length)
        return CrackFailure{.reason = CrackReason::too_short,
                            .have = length,
                            .need = row.least_length,
                            .unit = CountUnit::grid_characters};
    return std::nullopt;
}

// A key is credible when its decryption reads as credible text and as well
// as the text's length asks of a grid found among so many.
bool credible(const Search &search, const Candidate &candidate, const KeyMet &met) {
    return met.likeness_percent >= credible_percent && met.likeness >= search.needed(candidate);
}

// The failure when neither the words nor the annealing gave a credible grid.
CrackFailure no_credible_grid(const Search &search, bool ended_by_time,
                              std::optional<std::size_t> annealing_runs,
                              const std::vector<Candidate> &best) {
    if (search.options.stop.stop_requested())
        return {.reason = CrackReason::cancelled, .annealing_runs = annealing_runs};
    CrackFailure failure{.reason =
                             ended_by_time ? CrackReason::time_limit : CrackReason::no_credible_key,
                         .languages = search.languages,
                         .likeness_needed = credible_percent};
    if (ended_by_time)
        failure.annealing_runs = annealing_runs;
    if (!best.empty()) {
        failure.best = key_met(search, best.front());
        failure.likeness_needed =
            std::max(credible_percent, likeness_percent(search.needed(best.front())));
    }
    return failure;
}

// The keys, or why there are none.
void report_best(CrackReport &report, const Search &search, std::vector<Candidate> best,
                 bool ended_by_time, std::optional<std::size_t> annealing_runs) {
    if (search.options.stop.stop_requested()) { // nothing to judge: answer at once
        report.failure = no_credible_grid(search, ended_by_time, annealing_runs, {});
        return;
    }
    best =
        judged_on_whole_text(search, std::move(best), std::max<std::size_t>(search.options.top, 1));
    if (!best.empty() && credible(search, best.front(), key_met(search, best.front())))
        add_keys(report, search, best);
    else
        report.failure = no_credible_grid(search, ended_by_time, annealing_runs, best);
}

// The annealing and the report of its end: keys, or why there are none.
void anneal_and_report(CrackReport &report, const Search &search,
                       const GridSearchSettings &settings, std::vector<Candidate> best) {
    AnnealingOutcome outcome = AnnealingRuns(search, settings, best).run();
    std::vector<Candidate> all = std::move(outcome.candidates);
    all.insert(all.end(), best.begin(), best.end());
    best = best_distinct(std::move(all), std::max<std::size_t>(search.options.top, 1));
    if (outcome.ended_by_time)
        report.notes.push_back({search.options.stop.stop_requested()
                                    ? CrackNoteKind::ended_by_stop
                                    : CrackNoteKind::ended_by_time_limit,
                                {},
                                outcome.runs_counted});
    report_best(report, search, std::move(best), outcome.ended_by_time, outcome.runs_counted);
}

} // namespace

CrackReport crack_grid_cipher(const GridCipher &cipher, std::u32string_view cipher_text,
                              const CrackOptions &options, const GridSearchSettings &settings) {
    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline = deadline_of(started, options.time_limit_seconds);
    const KeySearch &row = key_search(cipher.id);
    std::vector<std::uint8_t> symbols = grid_symbols_of(cipher, cipher_text);
    const std::size_t length = symbols.size();
    const Search search{cipher,
                        cipher_text,
                        std::move(symbols),
                        languages_to_try(cipher, cipher_text, options),
                        thread_count(options),
                        options,
                        started,
                        deadline,
                        std::min(length, searched_sample),
                        length >= row.least_length_for_unlisted_key,
                        SearchProgress(options.progress, deadline)};
    CrackReport report;
    if (mostly_capitals(cipher_text))
        report.notes.push_back({CrackNoteKind::capitals_lowered, {}, 0});
    if (std::optional<CrackFailure> refused = refusal(search, row)) {
        report.failure = std::move(refused);
        return report;
    }

    const LoadedWords loaded = load_words(search, settings, steps_per_run(settings), report.notes);
    std::vector<Candidate> best;
    if (loaded.complete)
        best = dictionary_pass(search, loaded.words,
                               annealing_seconds_expected(search, steps_per_run(settings)));
    tell_best_so_far(search, best);
    if (search.out_of_time()) {
        if (!options.stop.stop_requested())
            report.notes.push_back({CrackNoteKind::ended_by_time_limit, {}, 0});
        report_best(report, search, std::move(best), true, std::nullopt);
        return report;
    }
    // A listed word that no change reads better is the key; a grid polished
    // from one is confirmed by the annealing, as any other.
    polish_best(search, best);
    if (credible(search, best) && !best.front().word.empty()) {
        report_best(report, search, std::move(best), false, std::nullopt);
    } else if (!search.may_anneal) {
        report.failure = CrackFailure{.reason = CrackReason::too_short_for_unlisted_key,
                                      .have = length,
                                      .need = row.least_length_for_unlisted_key,
                                      .unit = CountUnit::grid_characters,
                                      .languages = search.languages,
                                      .likeness_needed = credible_percent};
        if (!best.empty())
            report.failure->best = key_met(search, best.front());
    } else {
        anneal_and_report(report, search, settings, std::move(best));
    }
    search.progress.finish();
    return report;
}

} // namespace analysis
