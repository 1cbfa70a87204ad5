// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Command-line benchmark: tainograf-cli as a whole process, started as a user
// would start it on a file of ASCII Latin text, against `cat` of the same file
// in the same run. Each command is run several times in turn with the others,
// its output going to /dev/null, and the median wall time kept; then once
// under /usr/bin/time for its peak resident memory (a child started straight
// from this program would count this program's own memory as its peak).
// Prints the measurements and then each goal with its figure and whether it
// is met.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t mebi = std::size_t{1} << 20;

struct Measurement {
    double seconds = 0;     // wall time, median of the runs
    double cpu_seconds = 0; // user and system time, median of the runs
    double peak_mebi = 0;   // peak resident memory
};

struct Command {
    std::string label;
    std::vector<std::string> arguments; // the program first
};

// ASCII text like an English letter: words, some capitalised, numbers,
// punctuation, spaces and line breaks. The same size gives the same text.
std::string latin_text(std::size_t bytes) {
    static const char *const words[] = {"the",    "quick",  "brown",    "fox",    "jumps",
                                        "over",   "lazy",   "dog",      "cipher", "letter",
                                        "square", "grid",   "alphabet", "key",    "message",
                                        "secret", "column", "row",      "pair",   "shift"};
    std::mt19937 random(12);
    std::string text;
    text.reserve(bytes + 16);
    while (text.size() < bytes) {
        std::string word = words[random() % std::size(words)];
        if (random() % 10 == 0)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        text += word;
        const unsigned after = random() % 100;
        text += after < 4 ? ", " : after < 6 ? ".\n" : after < 8 ? " 42 " : " ";
    }
    text.resize(bytes);
    return text;
}

fs::path write_text_file(const fs::path &dir, std::size_t bytes) {
    const fs::path path = dir / ("latin_" + std::to_string(bytes / mebi) + "MiB.txt");
    const std::string text = latin_text(bytes);
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<long>(text.size()));
    return path;
}

double seconds_of(const timeval &time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

struct OneRun {
    double seconds, cpu_seconds;
};

OneRun run_once(const std::vector<std::string> &arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return {elapsed.count(), seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime)};
}

double peak_mebi(const std::vector<std::string> &arguments, const fs::path &dir) {
    const fs::path report = dir / "peak_kib";
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report.string()};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    run_once(timed);
    double kibi = 0;
    std::ifstream(report) >> kibi;
    return kibi / 1024;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs every command `repetitions` times, round-robin, so that a change in
// the machine's load falls on all of them alike.
std::map<std::string, Measurement> measure(const std::vector<Command> &commands, int repetitions,
                                           const fs::path &dir) {
    std::map<std::string, std::vector<OneRun>> runs;
    for (const Command &command : commands) // warm the page cache and the program
        run_once(command.arguments);
    for (int i = 0; i < repetitions; ++i)
        for (const Command &command : commands)
            runs[command.label].push_back(run_once(command.arguments));
    std::map<std::string, Measurement> results;
    for (const auto &[label, list] : runs) {
        std::vector<double> seconds, cpu;
        for (const OneRun &run : list) {
            seconds.push_back(run.seconds);
            cpu.push_back(run.cpu_seconds);
        }
        results[label] = {median(seconds), median(cpu)};
    }
    for (const Command &command : commands)
        results[command.label].peak_mebi = peak_mebi(command.arguments, dir);
    return results;
}

std::vector<Command> commands_on(const std::string &program, const fs::path &file,
                                 bool all_ciphers) {
    const std::string path = file.string();
    std::vector<Command> commands{
        {"cat", {"cat", path}},
        {"caesar", {program, "caesar", "encrypt", "--key", "3", path}},
        {"atbash", {program, "atbash", "encrypt", path}},
    };
    if (all_ciphers)
        for (const char *cipher : {"vigenere", "playfair", "polybius"})
            commands.push_back({cipher, {program, cipher, "encrypt", "--key", "ключ", path}});
    return commands;
}

void print_measurements(const char *title, const std::map<std::string, Measurement> &results,
                        int repetitions) {
    std::printf("\n%s (times: median of %d runs)\n%-10s %10s %10s %10s %12s\n", title, repetitions,
                "command", "wall ms", "cpu ms", "x cat", "peak MiB");
    const double cat = results.at("cat").seconds;
    for (const auto &[label, result] : results)
        std::printf("%-10s %10.2f %10.2f %10.2f %12.1f\n", label.c_str(), result.seconds * 1e3,
                    result.cpu_seconds * 1e3, result.seconds / cat, result.peak_mebi);
}

int goals_missed = 0;

void print_goal(const std::string &goal, double figure, double limit, const char *unit) {
    const bool met = figure <= limit;
    goals_missed += met ? 0 : 1;
    std::printf("%-58s %9.2f%-4s %-4s\n", goal.c_str(), figure, unit, met ? "yes" : "NO");
}

std::string load_average() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    file >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

} // namespace

int main(int argc, char **argv) {
    const std::string program = argc > 1 ? argv[1] : TAINOGRAF_CLI;
    std::string pattern = (fs::temp_directory_path() / "tainograf-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    const fs::path dir = pattern;
    const fs::path small = write_text_file(dir, mebi), large = write_text_file(dir, 100 * mebi);
    std::printf("tainograf-cli: %s\nload average before: %s\n", program.c_str(),
                load_average().c_str());

    constexpr int small_repetitions = 15, large_repetitions = 5;
    const auto on_small = measure(commands_on(program, small, true), small_repetitions, dir);
    print_measurements("1 MiB of ASCII text", on_small, small_repetitions);
    const auto on_large = measure(commands_on(program, large, false), large_repetitions, dir);
    print_measurements("100 MiB of ASCII text", on_large, large_repetitions);
    // Memory only, once each: the other ciphers on 100 MiB, but Polybius, which
    // holds the whole message and refuses more than 16 MiB, on 16 MiB.
    const fs::path capped = write_text_file(dir, 16 * mebi);
    std::map<std::string, Measurement> whole_message;
    for (const Command &command : commands_on(program, large, true))
        if (!on_large.contains(command.label) && command.label != "polybius")
            whole_message[command.label].peak_mebi = peak_mebi(command.arguments, dir);
    for (const Command &command : commands_on(program, capped, true))
        if (command.label == "polybius")
            whole_message[command.label].peak_mebi = peak_mebi(command.arguments, dir);
    std::printf("load average after: %s\n", load_average().c_str());

    std::printf("\n%-58s %13s %-4s\n", "goal", "figure", "met");
    for (const char *cipher : {"caesar", "atbash"}) {
        const std::string name = cipher;
        print_goal(name + " within 2x of cat on 1 MiB",
                   on_small.at(name).seconds / on_small.at("cat").seconds, 2, "x");
        print_goal(name + " within 2x of cat on 100 MiB",
                   on_large.at(name).seconds / on_large.at("cat").seconds, 2, "x");
        print_goal(name + " peak memory on 100 MiB under 32 MiB", on_large.at(name).peak_mebi, 32,
                   "MiB");
        print_goal(name + " peak memory does not grow: 100 MiB minus 1 MiB",
                   on_large.at(name).peak_mebi - on_small.at(name).peak_mebi, 1, "MiB");
    }
    // Those stream or refuse more than they hold (polybius: 16 MiB), in
    // memory bounded either way: under 200 MB.
    for (const auto &[name, result] : whole_message) {
        print_goal(name + " within 3x of cat on 1 MiB",
                   on_small.at(name).seconds / on_small.at("cat").seconds, 3, "x");
        print_goal(name + " peak memory on 100 MiB (polybius: 16) under 200 MB", result.peak_mebi,
                   190.7, "MiB");
    }
    std::printf("(wall time, median; %d goal(s) not met)\n", goals_missed);
    fs::remove_all(dir);
    return 0;
}
