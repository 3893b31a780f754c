/*
 * Draws random truth tables and keeps those that make a usable exercise, judged by minimising
 * them. The sequence of random numbers fully decides the outcome, so the number and order of
 * draws, and the tests that reject a function, are part of what a seed means: changing them
 * changes the exercises of existing seeds.
 */
#include "logic/exercise.h"

#include <set>

#include "logic/minimise.h"

namespace logikon {

uint64_t ExerciseRandom::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

// Draws before giving up on finding one more function of the kind asked for.
constexpr int MAX_DRAWS_PER_EXERCISE = 20000;

BooleanFunction draw_function(ExerciseRandom& random, uint8_t vars, bool dont_cares) {
    BooleanFunction f;
    f.vars = vars;
    for (int r = 0; r < f.row_count(); ++r) {
        // One number is used for each row in both modes. Of the eight values, 0 to 2 mean 1 and 3
        // means don't-care when those are wanted; otherwise 0 to 3 mean 1.
        const uint32_t roll = random.below(8);
        if (dont_cares) {
            if (roll < 3)
                f.on |= static_cast<uint16_t>(1u << r);
            else if (roll == 3)
                f.dont_care |= static_cast<uint16_t>(1u << r);
        } else if (roll < 4) {
            f.on |= static_cast<uint16_t>(1u << r);
        }
    }
    return f;
}

std::string list_text(uint16_t rows) {
    std::string text;
    for (int r = 0; r < 16; ++r) {
        if (!((rows >> r) & 1)) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(r);
    }
    return text;
}

}  // namespace

std::vector<Exercise> generate_exercises(const ExerciseOptions& options) {
    const uint8_t vars = options.variables == 3 ? static_cast<uint8_t>(VAR_X | VAR_Y | VAR_Z) : ALL_VARS;
    ExerciseRandom random(options.seed);
    std::vector<Exercise> exercises;
    // Keyed by on-set and don't-care set; the variables are the same for the whole call and need
    // no place in the key.
    std::set<std::pair<uint16_t, uint16_t>> seen;
    while (static_cast<int>(exercises.size()) < options.count) {
        bool found = false;
        for (int draw = 0; draw < MAX_DRAWS_PER_EXERCISE && !found; ++draw) {
            const BooleanFunction f = draw_function(random, vars, options.dont_cares);
            // Drops functions that are constant or that don't-cares could turn into constant 1.
            if (f.on == 0 || (f.on | f.dont_care) == f.all_rows()) continue;
            if (options.dont_cares && f.dont_care == 0) continue;
            if (seen.count({f.on, f.dont_care})) continue;
            // Minimising comes after the simple bit tests and the lookup, so rejected draws skip
            // that work.
            const Minimisation m = minimise(f);
            if (m.sop.terms < 2) continue;
            if (options.unique && m.sop.covers.size() != 1) continue;
            seen.insert({f.on, f.dont_care});
            exercises.push_back({f, m.sop.terms, m.sop.literals, static_cast<int>(m.sop.covers.size())});
            found = true;
        }
        // Ends with the exercises found so far once the draws for one of them are used up.
        if (!found) break;
    }
    return exercises;
}

std::string exercise_text(const BooleanFunction& f) {
    std::string text = "m(" + list_text(f.on) + ")";
    if (f.dont_care) text += "+d(" + list_text(f.dont_care) + ")";
    return text + "/" + variable_letters(f.vars);
}

}  // namespace logikon
