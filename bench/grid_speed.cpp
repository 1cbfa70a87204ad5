// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the grid-cipher search's parts on a 500-character cipher text of
// Russian from the benchmark corpus (see breaking_texts.h): trying one grid
// (decryption and scoring, goal under 5 µs), and the dictionary pass over
// the standard word lists with the word forms of the Russian one, reading
// and expanding them included (goal under 3 s on two cores). Afterwards a
// table shows each figure against its goal.
#include "analysis/grid_ciphers.h"
#include "analysis/grid_decryption.h"
#include "analysis/grid_keys.h"
#include "analysis/grid_scoring.h"
#include "analysis/grid_search.h"
#include "analysis/language_model.h"
#include "bench/breaking_texts.h"
#include "ciphers/catalogue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using ciphers::CipherId;

constexpr std::size_t characters = 500;

const std::u32string &cipher_text(CipherId cipher) {
    static std::map<CipherId, std::u32string> texts;
    auto [it, added] = texts.try_emplace(cipher);
    if (added) {
        std::mt19937_64 random(1);
        const bench::Corpus corpus = bench::russian_corpus();
        const std::u32string text = bench::sample(corpus, characters, random);
        // A code word that is no listed word, so that every word is tried.
        const std::u32string key = U"щзгкьцэф\n";
        it->second = *ciphers::cipher(cipher).encrypt(text, key);
        it->second.push_back(U'\n');
    }
    return it->second;
}

std::map<std::string, double> seconds_per_iteration;

void try_one_grid(benchmark::State &state, CipherId id) {
    const analysis::GridCipher &cipher = analysis::grid_cipher(id);
    const std::vector<std::uint8_t> symbols = analysis::grid_symbols_of(cipher, cipher_text(id));
    analysis::GridTrial trial(cipher, symbols, analysis::Language::russian);
    // A few grids in turn, so that no single decryption stays in the cache.
    std::vector<analysis::Grid> grids;
    for (std::u32string key : {U"ключ", U"пароход", U"звезда", U"щзгкьцэф"})
        grids.push_back(analysis::grid_of_key(cipher, key));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trial.score(grids[next]));
        next = (next + 1) % grids.size();
    }
    state.counters["grid characters"] = static_cast<double>(symbols.size());
}

void dictionary_pass(benchmark::State &state, CipherId id) {
    analysis::CrackOptions options;
    options.language = analysis::Language::russian;
    options.threads = 2;
    analysis::GridSearchSettings settings;
    settings.max_runs = 0; // the dictionary pass alone
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::crack_grid_cipher(analysis::grid_cipher(id),
                                                             cipher_text(id), options, settings));
}

BENCHMARK_CAPTURE(try_one_grid, Playfair, CipherId::playfair);
BENCHMARK_CAPTURE(try_one_grid, Polybius, CipherId::polybius);
BENCHMARK_CAPTURE(dictionary_pass, Playfair, CipherId::playfair)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(dictionary_pass, Polybius, CipherId::polybius)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

class Recorder : public benchmark::ConsoleReporter {
  public:
    Recorder() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            seconds_per_iteration[run.benchmark_name()] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

void print_goals() {
    std::printf("\n%-44s %12s %10s\n", "goal", "measured", "");
    for (const auto &[name, seconds] : seconds_per_iteration) {
        const bool trial = name.starts_with("try_one_grid");
        const double limit = trial ? 5e-6 : 3.0;
        std::printf("%-44s %9.3f %s %s\n", name.c_str(), trial ? seconds * 1e6 : seconds,
                    trial ? "us" : "s ", seconds < limit ? "met" : "NOT MET");
    }
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    print_goals();
    return 0;
}
