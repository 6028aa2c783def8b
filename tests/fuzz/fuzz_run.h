#pragma once
// What every bounded fuzzer shares: the command line (a time budget in seconds, then a
// seed that replays a run), one random generator, the run loop and the report of the
// first broken invariant with the seed and the input that broke it.
//
//   fuzz_NAME [seconds [seed]]
//
// Without a seed a new one is drawn and printed; the same seed gives the same inputs
// in the same order, so a failure is replayed by its seed and a budget at least as long.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace fuzz {

inline std::mt19937& Rng() {
    static std::mt19937 rng;
    return rng;
}

inline unsigned& SeedInUse() {
    static unsigned seed = 0;
    return seed;
}

inline const char*& RunName() {
    static const char* name = "fuzz";
    return name;
}

inline const char*& Program() {
    static const char* program = "fuzz";
    return program;
}

// A whole number in [0, n); 0 when n is 0.
inline std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(Rng());
}

// True about once in `n` calls.
inline bool OneIn(std::size_t n) { return Below(n) == 0; }

// Any byte, the zero byte and the control bytes included.
inline char AnyByte() { return static_cast<char>(Below(256)); }

// Prints what broke, the seed and the input, as hex and as text with every byte outside
// 32..126 but LF escaped, and ends the run with a failure.
[[noreturn]] inline void Fail(const std::string& what, const std::string& input) {
    std::fprintf(stderr, "%s fuzz: broken invariant: %s\nseed %u (rerun: %s SECONDS %u)\ninput (%zu bytes):\n",
                 RunName(), what.c_str(), SeedInUse(), Program(), SeedInUse(), input.size());
    for (unsigned char c : input) std::fprintf(stderr, "%02X", c);
    std::fprintf(stderr, "\n");
    for (unsigned char c : input) {
        if ((c >= 32 && c < 127 && c != '\\') || c == '\n') std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02X", c);
    }
    std::fprintf(stderr, "\n");
    std::exit(1);
}

// Reads the budget and the seed, seeds the generator and says so. Returns the budget.
inline double Start(const char* name, int argc, char** argv, double defaultBudget = 10.0) {
    RunName() = name;
    if (argc > 0) Program() = argv[0];
    const double budget = argc > 1 ? std::atof(argv[1]) : defaultBudget;
    SeedInUse() = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                           : static_cast<unsigned>(std::random_device{}());
    Rng().seed(SeedInUse());
    std::printf("%s fuzz: seed %u, %.0f s\n", name, SeedInUse(), budget);
    std::fflush(stdout);
    return budget;
}

// Calls `step` (one input each) in batches until the budget is spent; returns how many
// inputs ran.
template <class Step>
long RunFor(double budget, Step step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(budget);
    long runs = 0;
    while (std::chrono::steady_clock::now() < deadline)
        for (int batch = 0; batch < 64; ++batch, ++runs) step();
    return runs;
}

inline void Finish(long runs, const char* what) {
    std::printf("%s fuzz: %ld %s, all invariants held\n", RunName(), runs, what);
}

// The whole run of a fuzzer whose inputs need nothing prepared: the budget and the seed
// from the command line, `step` (one input, of the kind `what` names) until the budget
// is spent, and the report. Returns the program's exit code.
template <class Step>
int Main(const char* name, int argc, char** argv, const char* what, Step step) {
    const double budget = Start(name, argc, argv);
    Finish(RunFor(budget, step), what);
    return 0;
}

}  // namespace fuzz
