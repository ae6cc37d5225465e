// Money text arithmetic and display conversion, against the same text-in/text-out work done with
// GMP, at the amount sizes the game meets (1 to 25 digits). After the usual benchmark output a table
// gives "ours ns / gmp ns" per operation and size; below 1 means our money strings are faster.
#include "core/MoneySystem.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Operation { Add, Minus, Mul, Division, Display, Number };

constexpr std::array<std::pair<Operation, const char*>, 6> kOperations{{
    {Operation::Add, "AddString"},
    {Operation::Minus, "MinusString"},
    {Operation::Mul, "MULString"},
    {Operation::Division, "DivisionString"},
    {Operation::Display, "GetstringMoney"},
    {Operation::Number, "GetnumberMoney"},
}};

constexpr std::array<int, 5> kDigitCounts{1, 6, 12, 18, 25};

constexpr std::size_t kOperandCount = 256;  // cycled through so branch history cannot learn one pair

struct Operands {
    std::vector<std::string> left;
    std::vector<std::string> right;
};

std::string randomAmount(std::mt19937_64& engine, int digits) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> lead(1, 9);
    std::string text(1, static_cast<char>('0' + (digits == 1 ? digit(engine) : lead(engine))));
    while (static_cast<int>(text.size()) < digits) text += static_cast<char>('0' + digit(engine));
    return text;
}

// Same operands for both sides. Minus gets a >= b so neither side takes the "0" short cut; Division
// divides by "1000" as the game's fractional factors do; DigitsOf reads display forms.
Operands makeOperands(Operation operation, int digits) {
    std::mt19937_64 engine(static_cast<std::uint64_t>(digits) * 7919U + static_cast<unsigned>(operation));
    Operands operands;
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        std::string a = randomAmount(engine, digits);
        std::string b = randomAmount(engine, digits);
        if (operation == Operation::Minus && a < b) std::swap(a, b);
        if (operation == Operation::Division) b = "1000";
        if (operation == Operation::Number) a = MoneySystem::DisplayOf(a);
        operands.left.push_back(std::move(a));
        operands.right.push_back(std::move(b));
    }
    return operands;
}

std::string ours(Operation operation, const std::string& a, const std::string& b) {
    switch (operation) {
        case Operation::Add: return MoneySystem::AddDigits(a, b);
        case Operation::Minus: return MoneySystem::SubtractDigits(a, b);
        case Operation::Mul: return MoneySystem::MultiplyDigits(a, b);
        case Operation::Division: return MoneySystem::DivideDigits(a, b);
        case Operation::Display: return MoneySystem::DisplayOf(a);
        case Operation::Number: return MoneySystem::DigitsOf(a);
    }
    return {};
}

// GMP doing the same job with text in and text out. The integers and powers of ten are set up once,
// outside the timed loop, and results are written into a stack buffer before becoming a
// std::string, the form our operations return, so GMP is not charged for avoidable allocations.
class GmpMoney {
public:
    GmpMoney() {
        mpz_inits(x_, y_, r_, nullptr);
        for (std::size_t i = 0; i < powersOfTen_.size(); ++i) {
            mpz_init(powersOfTen_[i]);
            mpz_ui_pow_ui(powersOfTen_[i], 10, i);
        }
    }
    ~GmpMoney() {
        mpz_clears(x_, y_, r_, nullptr);
        for (auto& p : powersOfTen_) mpz_clear(p);
    }
    GmpMoney(const GmpMoney&) = delete;
    GmpMoney& operator=(const GmpMoney&) = delete;

    std::string run(Operation operation, const std::string& a, const std::string& b) {
        switch (operation) {
            case Operation::Add:
                mpz_set_str(x_, a.c_str(), 10);
                mpz_set_str(y_, b.c_str(), 10);
                mpz_add(r_, x_, y_);
                return text(r_);
            case Operation::Minus:
                mpz_set_str(x_, a.c_str(), 10);
                mpz_set_str(y_, b.c_str(), 10);
                if (mpz_cmp(x_, y_) < 0) return "0";
                mpz_sub(r_, x_, y_);
                return text(r_);
            case Operation::Mul:
                mpz_set_str(x_, a.c_str(), 10);
                mpz_set_str(y_, b.c_str(), 10);
                mpz_mul(r_, x_, y_);
                return text(r_);
            case Operation::Division:
                mpz_set_str(x_, a.c_str(), 10);
                mpz_tdiv_q(r_, x_, powersOfTen_[b.size() - 1]);
                return text(r_);
            case Operation::Display: return display(a);
            case Operation::Number: return number(a);
        }
        return {};
    }

private:
    std::string text(const mpz_t value) {
        mpz_get_str(buffer_.data(), 10, value);
        return std::string(buffer_.data());
    }

    // Display form by dividing by the power of ten of the unit, then adding unit and comma.
    std::string display(const std::string& a) {
        mpz_set_str(x_, a.c_str(), 10);
        const std::size_t length = a.size();
        if (length >= 25) return "999,999cc";
        static constexpr std::array<const char*, 7> kUnit{"", "K", "M", "B", "T", "aa", "cc"};
        const std::size_t step = length < 7 ? 0 : (length - 4) / 3;
        mpz_tdiv_q(r_, x_, powersOfTen_[3 * step]);
        std::string shown = text(r_);
        if (shown.size() > 3) shown.insert(shown.size() - 3, 1, ',');
        shown += kUnit[step];
        return shown;
    }

    // Digit form by keeping the digits, reading them and multiplying by the unit's power of ten.
    std::string number(const std::string& shown) {
        std::array<char, 64> digits{};
        std::size_t n = 0;
        char unit = '\0';
        for (const char c : shown) {
            if (c >= '0' && c <= '9') {
                digits[n++] = c;
            } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                unit = c;
            }
        }
        digits[n] = '\0';
        std::size_t zeros = 0;
        switch (unit) {
            case 'K': zeros = 3; break;
            case 'M': zeros = 6; break;
            case 'B': zeros = 9; break;
            case 'T': zeros = 12; break;
            case 'a': zeros = 15; break;
            case 'c': zeros = 18; break;
            default: break;
        }
        mpz_set_str(x_, digits.data(), 10);
        mpz_mul(r_, x_, powersOfTen_[zeros]);
        return text(r_);
    }

    mpz_t x_;
    mpz_t y_;
    mpz_t r_;
    std::array<mpz_t, 26> powersOfTen_;
    std::array<char, 128> buffer_{};
};

void benchOurs(benchmark::State& state, Operation operation) {
    const Operands operands = makeOperands(operation, static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string result = ours(operation, operands.left[i], operands.right[i]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % kOperandCount;
    }
}

void benchGmp(benchmark::State& state, Operation operation) {
    const Operands operands = makeOperands(operation, static_cast<int>(state.range(0)));
    GmpMoney gmp;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string result = gmp.run(operation, operands.left[i], operands.right[i]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % kOperandCount;
    }
}

// The side-by-side check that both sides compute the same thing, run once before timing.
bool sidesAgree() {
    GmpMoney gmp;
    bool agree = true;
    for (const auto& [operation, name] : kOperations) {
        for (const int digits : kDigitCounts) {
            const Operands operands = makeOperands(operation, digits);
            for (std::size_t i = 0; i < kOperandCount; ++i) {
                const std::string mine = ours(operation, operands.left[i], operands.right[i]);
                const std::string theirs = gmp.run(operation, operands.left[i], operands.right[i]);
                // An empty quotient and GMP's "0" are the same amount.
                if (mine != theirs && !(mine.empty() && theirs == "0")) {
                    std::fprintf(stderr, "%s(%s, %s): ours %s, gmp %s\n", name, operands.left[i].c_str(),
                                 operands.right[i].c_str(), mine.c_str(), theirs.c_str());
                    agree = false;
                    break;
                }
            }
        }
    }
    return agree;
}

// Keeps the console output and remembers each run's time for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\nours ns / gmp ns (below 1: ours faster)\n%-16s", "operation");
        for (const int digits : kDigitCounts) std::printf("%10d", digits);
        std::printf("   digits\n");
        for (const auto& [operation, name] : kOperations) {
            std::printf("%-16s", name);
            for (const int digits : kDigitCounts) {
                const std::string suffix = std::string(name) + "/" + std::to_string(digits);
                const auto mine = nanoseconds_.find("Ours/" + suffix);
                const auto theirs = nanoseconds_.find("Gmp/" + suffix);
                if (mine == nanoseconds_.end() || theirs == nanoseconds_.end() || theirs->second <= 0) {
                    std::printf("%10s", "-");
                } else {
                    std::printf("%10.2f", mine->second / theirs->second);
                }
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!sidesAgree()) {
        std::fprintf(stderr, "money strings and GMP disagree; not timing\n");
        return 1;
    }
    for (const auto& [operation, name] : kOperations) {
        for (const char* side : {"Ours", "Gmp"}) {
            const Operation op = operation;
            const bool isOurs = side[0] == 'O';
            auto* bench = benchmark::RegisterBenchmark((std::string(side) + "/" + name).c_str(),
                                                       [op, isOurs](benchmark::State& state) {
                                                           isOurs ? benchOurs(state, op) : benchGmp(state, op);
                                                       });
            for (const int digits : kDigitCounts) bench->Arg(digits);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
