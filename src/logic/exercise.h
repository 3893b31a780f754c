// Generated exercises: target functions of three or four variables drawn by
// a fixed pseudo-random generator, so that a seed gives the same exercises
// on every machine and with every standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/boolean_function.h"

namespace logikon {

// SplitMix64 (Steele, Lea and Flood, 2014): state += 0x9E3779B97F4A7C15, then
// two xor-shift-multiply rounds. Its output is defined bit for bit, unlike
// the standard library's distributions.
class ExerciseRandom {
public:
    explicit ExerciseRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // A number in 0..bound-1 (bound > 0): next() modulo bound.
    uint32_t below(uint32_t bound) { return static_cast<uint32_t>(next() % bound); }

private:
    uint64_t state_;
};

struct ExerciseOptions {
    int variables = 4;  // 3 (X Y Z) or 4 (W X Y Z)
    uint64_t seed = 1;
    int count = 1;
    bool dont_cares = false;  // every function has at least one don't-care
    bool unique = false;      // only functions with exactly one minimal sum of products
};

// Limits of the options, checked by the command line.
inline constexpr int MAX_EXERCISE_COUNT = 100;

struct Exercise {
    BooleanFunction function;
    int terms = 0;  // the minimal sum of products
    int literals = 0;
    int minimal_covers = 0;  // how many minimal sums of products there are
};

// Draws count functions, none twice, none constant and none whose minimal
// sum of products is a single product. Each row is 1 with probability 1/2
// (3/8 with don't-cares, a row being a don't-care with 1/8). Should the
// kind asked for run out, fewer than count come back rather than a hang.
std::vector<Exercise> generate_exercises(const ExerciseOptions& options);

// "m(1,2,3,6)+d(4,5)/XYZ": the form grade --expect reads after "OUTn=".
std::string exercise_text(const BooleanFunction& f);

}  // namespace logikon
