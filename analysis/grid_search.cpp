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
#include "ciphers/text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace analysis {
namespace {

using Clock = std::chrono::steady_clock;

// A decryption whose quadgrams lie this far from the language's noise towards
// its texts reads as the language (on texts the model was not built from,
// right decryptions of 2 000 characters lay at 0.9 to 1, the best wrong ones
// the search met below 0.6).
constexpr double credible_likeness = 0.65;

// How many characters of a decryption each annealing step scores; each run's
// best grid is then judged on the whole text. On long texts this many tell a
// right grid from a wrong one, and the runs go faster.
constexpr std::size_t scored_while_annealing = 1000;

// How many of the best dictionary grids each thread keeps.
constexpr std::size_t dictionary_shortlist = 8;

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
void run_on_threads(unsigned count, const std::function<void(unsigned)> &work,
                    const std::function<void()> &tick) {
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = count;
    {
        std::vector<std::jthread> workers;
        for (unsigned thread = 0; thread < count; ++thread)
            workers.emplace_back([&, thread] {
                work(thread);
                const std::lock_guard lock(mutex);
                --running;
                finished.notify_all();
            });
        std::unique_lock lock(mutex);
        while (
            !finished.wait_for(lock, std::chrono::milliseconds(40), [&] { return running == 0; })) {
            lock.unlock();
            tick();
            lock.lock();
        }
    }
    tick();
}

unsigned thread_count(const CrackOptions &options) {
    if (options.threads != 0)
        return options.threads;
    return std::max(1U, std::thread::hardware_concurrency());
}

std::vector<std::u32string> load_words(const GridSearchSettings &settings,
                                       const CrackOptions &options, std::vector<CrackNote> &notes) {
    std::vector<std::u32string> words;
    std::vector<std::string> paths = settings.word_lists;
    paths.insert(paths.end(), options.extra_word_lists.begin(), options.extra_word_lists.end());
    for (const std::string &path : paths) {
        auto list = read_word_list(path);
        if (!list) {
            notes.push_back({CrackNoteKind::word_list_missing, path, 0});
            continue;
        }
        words.insert(words.end(), std::make_move_iterator(list->begin()),
                     std::make_move_iterator(list->end()));
    }
    return words;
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

// What every pass shares: the cipher text's symbols and a scorer per language.
struct Search {
    const GridCipher &cipher;
    std::vector<std::uint8_t> symbols;
    std::vector<Language> languages;
    unsigned threads;
    const CrackOptions &options;
    Clock::time_point deadline;

    bool out_of_time() const { return options.stop.stop_requested() || Clock::now() >= deadline; }

    Candidate scored(GridTrial &trial, const Grid &grid, Language language) const {
        const GridScore score = trial.score(grid);
        return {grid, score, trial.scorer().likeness(score), language, {}, 0};
    }

    std::vector<GridTrial> trials(std::size_t scored_length = GridTrial::whole_text) const {
        std::vector<GridTrial> made;
        for (Language language : languages)
            made.emplace_back(cipher, symbols, language_model(language), scored_length);
        return made;
    }

    void report_progress(double share) const {
        if (options.progress)
            options.progress(std::clamp(share, 0.0, 1.0));
    }
};

// The best candidates so far, as keys, to the caller (defined with add_keys).
void tell_best_so_far(const Search &search, const std::vector<Candidate> &best);

// The best candidates the worker threads have met, told to the caller by the
// calling thread when they have changed, at most once in best_so_far_interval.
class BestSoFar {
  public:
    explicit BestSoFar(const Search &search, std::vector<Candidate> best = {})
        : search_(search), best_(std::move(best)) {}

    // From any thread.
    void offer(const Candidate &candidate) {
        if (!search_.options.best_so_far)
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
        if (!search_.options.best_so_far || Clock::now() - told_ < best_so_far_interval)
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

// Every word as a code word, spread over the threads.
std::vector<Candidate> dictionary_pass(const Search &search,
                                       const std::vector<std::u32string> &words,
                                       double progress_share) {
    std::atomic<std::size_t> done{0};
    std::vector<std::vector<Candidate>> shortlists(search.threads);
    BestSoFar so_far(search);
    auto work = [&](unsigned thread) {
        std::vector<GridTrial> trials = search.trials();
        std::vector<Candidate> &shortlist = shortlists[thread];
        for (std::size_t i = thread; i < words.size(); i += search.threads) {
            if (search.options.stop.stop_requested())
                return;
            const Grid grid = grid_of_key_symbols(key_symbols_of_lower(search.cipher, words[i]),
                                                  search.cipher.shape.cell_count());
            for (std::size_t l = 0; l < trials.size(); ++l) {
                Candidate candidate = search.scored(trials[l], grid, search.languages[l]);
                candidate.order = i;
                if (shortlist.size() < dictionary_shortlist ||
                    better(candidate, shortlist.back())) {
                    candidate.word = words[i];
                    so_far.offer(candidate);
                    shortlist.push_back(std::move(candidate));
                    shortlist = best_distinct(std::move(shortlist), dictionary_shortlist);
                }
            }
            done.fetch_add(1, std::memory_order_relaxed);
        }
    };
    auto tick = [&] {
        const double share_done = static_cast<double>(done.load()) /
                                  static_cast<double>(std::max<std::size_t>(words.size(), 1));
        search.report_progress(progress_share * share_done);
        so_far.tell();
    };
    run_on_threads(search.threads, work, tick);
    std::vector<Candidate> all;
    for (auto &shortlist : shortlists)
        all.insert(all.end(), shortlist.begin(), shortlist.end());
    return best_distinct(std::move(all), dictionary_shortlist);
}

// Found by trials on texts of 2 000 characters: runs of this length find a
// random code word of 6 to 10 letters within a few runs or not at all.
AnnealingPlan annealing_plan(const GridSearchSettings &settings) {
    AnnealingPlan plan;
    plan.steps = settings.steps_per_run != 0 ? settings.steps_per_run : 20'000;
    plan.start_temperature = 5;
    plan.end_temperature = 1;
    plan.longest_key = 24;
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
// best dictionary grid. The search ends at the first run, in run order, that
// reads as the language once every run before it has finished.
class AnnealingRuns {
  public:
    AnnealingRuns(const Search &search, const GridSearchSettings &settings,
                  const std::vector<Candidate> &dictionary_best)
        : search_(search), max_runs_(settings.max_runs), plan_(annealing_plan(settings)),
          dictionary_best_(dictionary_best) {}

    AnnealingOutcome run(double progress_start, Clock::time_point started) {
        const double time_limit = std::max(search_.options.time_limit_seconds, 1e-3);
        run_on_threads(
            search_.threads, [this](unsigned) { work(); },
            [&] {
                count_runs(progress_start, time_limit, started);
                so_far_.tell();
            });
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
        // Runs score the start of a long text; their best grids are judged on all of it.
        std::vector<GridTrial> trials = search_.trials(scored_while_annealing);
        std::vector<GridTrial> judges = search_.trials();
        std::vector<std::vector<std::uint8_t>> letters;
        for (const GridTrial &trial : trials)
            letters.push_back(trial.scorer().letter_symbols());
        const std::function<bool()> should_abandon = [this] { return abandon(); };
        const std::uint64_t seed = search_.options.seed;
        for (std::size_t run; (run = next_run_.fetch_add(1)) < max_runs_ && !abandon();) {
            const std::size_t l = run % trials.size();
            SearchRandom random(derived_seed(seed, 2 * run));
            const KeySymbols start = start_key(run, trials[l], search_.languages[l], random);
            const auto best = anneal(trials[l], start, letters[l], plan_,
                                     derived_seed(seed, 2 * run + 1), should_abandon);
            if (!best)
                return;
            Candidate candidate = search_.scored(judges[l], best->grid, search_.languages[l]);
            candidate.order = run;
            so_far_.offer(candidate);
            const std::lock_guard lock(mutex_);
            finished_.emplace(run, std::move(candidate));
        }
    }

    // The runs that count: those before the first credible one, in order.
    void count_runs(double progress_start, double time_limit, Clock::time_point started) {
        const std::lock_guard lock(mutex_);
        std::size_t counted = 0;
        bool found = false;
        for (const auto &[run, candidate] : finished_) {
            if (run != counted)
                break;
            ++counted;
            if (candidate.likeness >= credible_likeness) {
                found = true;
                break;
            }
        }
        if (found)
            enough_ = true;
        runs_counted_ = counted;
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        search_.report_progress(progress_start + (1 - progress_start) *
                                                     std::max(elapsed / time_limit,
                                                              static_cast<double>(counted) /
                                                                  static_cast<double>(max_runs_)));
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

// A grid that decrypts the same with its rows or columns turned cyclically:
// of those grids, the one with the shortest code word.
std::u32string shortest_key(const GridCipher &cipher, const Grid &grid) {
    std::u32string shortest = key_of_grid(cipher, grid);
    if (!cipher.turns_decrypt_alike)
        return shortest;
    const GridShape shape = cipher.shape;
    for (int row_turn = 0; row_turn < shape.rows; ++row_turn)
        for (int column_turn = 0; column_turn < shape.columns; ++column_turn) {
            Grid turned = grid;
            for (int cell = 0; cell < grid.cell_count; ++cell) {
                const int row = (cell / shape.columns + row_turn) % shape.rows;
                const int column = (cell % shape.columns + column_turn) % shape.columns;
                turned.symbol_at[row * shape.columns + column] = grid.symbol_at[cell];
            }
            std::u32string key = key_of_grid(cipher, turned);
            if (key.size() < shortest.size())
                shortest = std::move(key);
        }
    return shortest;
}

bool credible(const std::vector<Candidate> &best) {
    return !best.empty() && best.front().likeness >= credible_likeness;
}

void add_keys(CrackReport &report, const GridCipher &cipher, const std::vector<Candidate> &best,
              std::size_t top) {
    for (const Candidate &candidate : best) {
        if (report.keys.size() == std::max<std::size_t>(top, 1))
            break;
        report.keys.push_back(
            {candidate.word.empty() ? shortest_key(cipher, candidate.grid) : candidate.word,
             candidate.score.sum});
    }
}

void tell_best_so_far(const Search &search, const std::vector<Candidate> &best) {
    if (!search.options.best_so_far || best.empty())
        return;
    CrackReport so_far;
    add_keys(so_far, search.cipher, best, search.options.top);
    search.options.best_so_far(so_far.keys);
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

// The failure when neither the words nor the annealing gave a credible grid.
CrackFailure no_credible_grid(const Search &search, const AnnealingOutcome &outcome,
                              const std::vector<Candidate> &best) {
    if (search.options.stop.stop_requested())
        return {.reason = CrackReason::cancelled, .annealing_runs = outcome.runs_counted};
    CrackFailure failure{.reason = outcome.ended_by_time ? CrackReason::time_limit
                                                         : CrackReason::no_credible_key,
                         .languages = search.languages,
                         .likeness_needed = credible_likeness};
    if (outcome.ended_by_time)
        failure.annealing_runs = outcome.runs_counted;
    if (!best.empty())
        failure.best = KeyMet{shortest_key(search.cipher, best.front().grid), best.front().language,
                              best.front().likeness};
    return failure;
}

// The annealing and the report of its end: keys, or why there are none.
void anneal_and_report(CrackReport &report, const Search &search,
                       const GridSearchSettings &settings, std::vector<Candidate> best,
                       double progress_start, Clock::time_point started) {
    AnnealingOutcome outcome = AnnealingRuns(search, settings, best).run(progress_start, started);
    std::vector<Candidate> all = std::move(outcome.candidates);
    all.insert(all.end(), best.begin(), best.end());
    best = best_distinct(std::move(all), std::max<std::size_t>(search.options.top, 1));
    if (outcome.ended_by_time)
        report.notes.push_back({search.options.stop.stop_requested()
                                    ? CrackNoteKind::ended_by_stop
                                    : CrackNoteKind::ended_by_time_limit,
                                {},
                                outcome.runs_counted});
    if (credible(best))
        add_keys(report, search.cipher, best, search.options.top);
    else
        report.failure = no_credible_grid(search, outcome, best);
}

} // namespace

CrackReport crack_grid_cipher(const GridCipher &cipher, std::u32string_view cipher_text,
                              const CrackOptions &options, const GridSearchSettings &settings) {
    const Clock::time_point started = Clock::now();
    const KeySearch &row = key_search(cipher.id);
    const Search search{cipher,
                        grid_symbols_of(cipher, cipher_text),
                        languages_to_try(cipher, cipher_text, options),
                        thread_count(options),
                        options,
                        deadline_of(started, options.time_limit_seconds)};
    CrackReport report;
    if (std::optional<CrackFailure> refused = refusal(search, row)) {
        report.failure = std::move(refused);
        return report;
    }

    const std::vector<std::u32string> words = load_words(settings, options, report.notes);
    const std::size_t length = search.symbols.size();
    const bool may_anneal = length >= row.least_length_for_unlisted_key;
    const double dictionary_share = may_anneal ? 0.1 : 1.0;
    const std::vector<Candidate> best = dictionary_pass(search, words, dictionary_share);
    tell_best_so_far(search, best);
    if (credible(best)) {
        add_keys(report, cipher, best, options.top);
    } else if (!may_anneal) {
        report.failure = CrackFailure{.reason = CrackReason::too_short_for_unlisted_key,
                                      .have = length,
                                      .need = row.least_length_for_unlisted_key,
                                      .unit = CountUnit::grid_characters};
        return report;
    } else if (options.stop.stop_requested()) {
        report.failure = CrackFailure{.reason = CrackReason::cancelled};
        return report;
    } else {
        anneal_and_report(report, search, settings, best, dictionary_share, started);
    }
    search.report_progress(1);
    return report;
}

} // namespace analysis
