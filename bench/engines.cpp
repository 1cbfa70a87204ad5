// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Engine benchmark: each of the ten operations on 1 Mi and 16 Mi characters
// of mixed text, beside a baseline pass that maps every code point through a
// lookup table into a new string. After the run a table shows each
// operation's time as a multiple of the baseline on 1 Mi characters, and how
// the time grows from 1 Mi to 16 Mi characters (linear growth gives 16).
// Playfair, whose time depends on how much of the text its grid lacks, is
// also measured on three texts of its own: random Russian, Latin and digit
// words, text that the grid holds whole, and text that it lacks whole.
#include "bench/engine_operations.h"
#include "bench/mixed_text.h"

#include "ciphers/alphabets.h"
#include "ciphers/playfair.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t mebi = std::size_t{1} << 20;
constexpr double allowed_growth = 20; // for 16 times the characters
// The machine may be busy with other work; the median of a few runs is steadier.
constexpr int repetitions = 3;

struct Size {
    const char *label;
    std::size_t characters;
};
constexpr std::array<Size, 2> sizes{{{"1Mi", mebi}, {"16Mi", 16 * mebi}}};

const std::u32string &plain_text(std::size_t characters) {
    static std::map<std::size_t, std::u32string> texts;
    auto [it, added] = texts.try_emplace(characters);
    if (added)
        it->second = bench::mixed_text(characters);
    return it->second;
}

// The cheapest useful pass over the text: read each code point once, look it
// up in a table, write the result into a new string.
std::u32string baseline_pass(std::u32string_view text) {
    static const std::array<char32_t, 0x460> table = [] {
        std::array<char32_t, 0x460> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = static_cast<char32_t>(c ^ 1);
        return t;
    }();
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out.push_back(c < table.size() ? table[c] : c);
    return out;
}

void run_baseline(benchmark::State &state, std::size_t characters) {
    const std::u32string &text = plain_text(characters);
    for (auto _ : state) {
        std::u32string out = baseline_pass(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * characters));
}

void run_operation(benchmark::State &state, const bench::EngineOperation &operation,
                   std::size_t characters) {
    const std::u32string input = bench::operation_input(operation, plain_text(characters));
    for (auto _ : state) {
        auto result = operation.run(input);
        if (!result) {
            state.SkipWithError("the operation failed");
            break;
        }
        benchmark::DoNotOptimize(result->data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * characters));
}

// Field texts of 1 Mi characters for Playfair. Words of 2 to 10 characters
// drawn from `alphabets` in turn, each word from one of them, separated by
// `separator` (none: one long word).
std::u32string words_text(std::initializer_list<std::u32string_view> alphabets,
                          std::u32string_view separator) {
    std::mt19937 random(7);
    std::u32string text;
    while (text.size() < mebi) {
        const std::u32string_view letters = alphabets.begin()[random() % alphabets.size()];
        for (std::size_t i = 2 + random() % 9; i > 0; --i)
            text.push_back(letters[random() % letters.size()]);
        text += separator;
    }
    text.resize(mebi - 1);
    text.push_back(U'\n');
    return text;
}

namespace alphabets = ciphers::alphabets;

struct PlayfairText {
    const char *label;
    std::u32string (*make)();
};

const PlayfairText playfair_texts[] = {
    {"words",
     [] {
         return words_text({alphabets::russian_lower, alphabets::russian_upper,
                            alphabets::latin_lower, alphabets::latin_upper, alphabets::digits},
                           U" ");
     }},
    {"all_kept",
     [] {
         return words_text({alphabets::russian_lower_without_yo, alphabets::digits}, U"");
     }},
    {"all_set_aside",
     [] {
         return words_text({alphabets::latin_lower, alphabets::latin_upper}, U"");
     }},
};

std::string playfair_name(const PlayfairText &text) {
    return std::string("encrypt_Playfair_") + text.label + "/1Mi";
}

void run_playfair(benchmark::State &state, const PlayfairText &chosen) {
    const std::u32string text = chosen.make();
    for (auto _ : state) {
        auto result = ciphers::encrypt_Playfair(text, U"шифровка\n");
        benchmark::DoNotOptimize(result->data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

std::string benchmark_name(std::string_view operation, const Size &size) {
    return std::string(operation) + "/" + size.label;
}

// Keeps each benchmark's CPU time per run (the median of the repetitions),
// besides printing as usual.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.error_occurred)
                failed_.insert(name);
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool failed(const std::string &name) const { return failed_.contains(name); }

    const double *seconds(const std::string &name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, double> seconds_;
    std::set<std::string> failed_;
};

void print_growth(const double *small, const double *large, bool with_verdict = true) {
    if (!small || !large)
        return;
    const double growth = *large / *small;
    std::printf(" %12.1f %5s", growth,
                !with_verdict              ? ""
                : growth <= allowed_growth ? "yes"
                                           : "NO");
}

void print_playfair_goals(const SummaryReporter &reporter, double baseline) {
    std::printf("\n%-52s %8s %5s\n", "Playfair goal", "figure", "met");
    for (const PlayfairText &text : playfair_texts)
        if (const double *seconds = reporter.seconds(playfair_name(text))) {
            const double ratio = *seconds / baseline;
            std::printf("%-52s %7.2fx %5s\n",
                        (std::string("on ") + text.label + " within 8x the baseline").c_str(),
                        ratio, ratio <= 8 ? "yes" : "NO");
        }
    const double *kept = reporter.seconds(playfair_name(playfair_texts[1]));
    const double *aside = reporter.seconds(playfair_name(playfair_texts[2]));
    if (kept && aside)
        std::printf("%-52s %7.2fx %5s\n", "all set aside no slower than all kept (aside / kept)",
                    *aside / *kept, *aside <= *kept ? "yes" : "NO");
}

void print_summary(const SummaryReporter &reporter) {
    const double *baseline = reporter.seconds(benchmark_name("baseline", sizes[0]));
    if (!baseline)
        return;
    std::printf("\n%-18s %14s %10s %6s %5s %12s %5s\n", "operation", "chars/s (1Mi)", "x baseline",
                "goal", "met", "16Mi / 1Mi", "met");
    std::printf("%-18s %14.3g %10.2f %6s %5s", "baseline", double(mebi) / *baseline, 1.0, "", "");
    // The baseline's own growth shows what memory beyond the caches costs.
    print_growth(baseline, reporter.seconds(benchmark_name("baseline", sizes[1])), false);
    std::printf("\n");
    for (const bench::EngineOperation &operation : bench::engine_operations()) {
        const std::string name(operation.name);
        const double *small = reporter.seconds(benchmark_name(name, sizes[0]));
        if (reporter.failed(benchmark_name(name, sizes[0])) ||
            reporter.failed(benchmark_name(name, sizes[1]))) {
            std::printf("%-18s %14s\n", name.c_str(), "FAILED");
            continue;
        }
        if (!small)
            continue;
        const double ratio = *small / *baseline;
        std::printf("%-18s %14.3g %10.2f %6.0f %5s", name.c_str(), double(mebi) / *small, ratio,
                    operation.goal, ratio <= operation.goal ? "yes" : "NO");
        print_growth(small, reporter.seconds(benchmark_name(name, sizes[1])));
        std::printf("\n");
    }
    std::printf("(CPU time per run, median of %d repetitions; growth goal: 16Mi within %.0f "
                "times 1Mi)\n",
                repetitions, allowed_growth);
    print_playfair_goals(reporter, *baseline);
}

void register_benchmarks() {
    for (const PlayfairText &text : playfair_texts)
        benchmark::RegisterBenchmark(playfair_name(text).c_str(), run_playfair, text)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    for (const Size &size : sizes) {
        benchmark::RegisterBenchmark(benchmark_name("baseline", size).c_str(), run_baseline,
                                     size.characters)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
        for (const bench::EngineOperation &operation : bench::engine_operations())
            benchmark::RegisterBenchmark(benchmark_name(operation.name, size).c_str(),
                                         run_operation, operation, size.characters)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(true);
    }
}

} // namespace

// By default the allocator maps every block of 32 MiB or more afresh and hands
// it back when freed, so each run on 16 Mi characters would pay for faulting
// in new pages while the runs on 1 Mi reuse warm memory. Keeping freed memory
// in the heap lets both sizes measure the same thing: the work on the text.
void keep_freed_memory() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

int main(int argc, char **argv) {
    keep_freed_memory();
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary(reporter);
    benchmark::Shutdown();
    return 0;
}
