// Generated exercises: the generator's output fixed bit for bit, the same
// seed giving the same functions, and each kind asked for really delivered.
#include "logic/exercise.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <utility>

#include "logic/minimise.h"

namespace logikon {
namespace {

// SplitMix64's published first outputs for seed 0 and seed 1234567.
TEST(ExerciseRandom, SplitMix64ReferenceOutputs) {
    ExerciseRandom zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ULL);
    ExerciseRandom seeded(1234567);
    EXPECT_EQ(seeded.next(), 6457827717110365317ULL);
    EXPECT_EQ(seeded.next(), 3203168211198807973ULL);
}

TEST(Exercises, SameSeedSameExercisesOtherSeedOthers) {
    ExerciseOptions options{4, 42, 10, true, false};
    const std::vector<Exercise> first = generate_exercises(options);
    const std::vector<Exercise> again = generate_exercises(options);
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(again.size(), 10u);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].function, again[i].function);
    options.seed = 43;
    EXPECT_NE(generate_exercises(options).front().function, first.front().function);
}

struct KindCase {
    int variables;
    bool dont_cares;
    bool unique;
};

class ExerciseKinds : public ::testing::TestWithParam<KindCase> {};

// Every function is of the kind asked for, none twice, and the cost given is
// the minimum's; with --unique the engine finds exactly one minimal cover.
TEST_P(ExerciseKinds, EveryFunctionOfTheKind) {
    const KindCase& c = GetParam();
    const std::vector<Exercise> exercises = generate_exercises({c.variables, 7, 40, c.dont_cares, c.unique});
    ASSERT_EQ(exercises.size(), 40u);
    std::set<std::pair<uint16_t, uint16_t>> seen;
    for (const Exercise& e : exercises) {
        const BooleanFunction& f = e.function;
        EXPECT_EQ(f.var_count(), c.variables);
        EXPECT_TRUE(seen.insert({f.on, f.dont_care}).second);
        EXPECT_NE(f.on, 0);
        EXPECT_NE(f.on | f.dont_care, f.all_rows());
        EXPECT_EQ(f.dont_care != 0, c.dont_cares);
        const Minimisation m = minimise(f);
        EXPECT_EQ(e.terms, m.sop.terms);
        EXPECT_EQ(e.literals, m.sop.literals);
        EXPECT_GE(e.terms, 2);
        if (c.unique) {
            EXPECT_EQ(m.sop.covers.size(), 1u) << exercise_text(f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExerciseKinds,
                         ::testing::Values(KindCase{3, false, false}, KindCase{3, true, true}, KindCase{4, false, true},
                                           KindCase{4, true, false}));

TEST(Exercises, TextInTheGradeForm) {
    EXPECT_EQ(exercise_text({VAR_X | VAR_Y | VAR_Z, 0b01001110, 0b00110000}), "m(1,2,3,6)+d(4,5)/XYZ");
    EXPECT_EQ(exercise_text({ALL_VARS, 0b0000010100000101, 0}), "m(0,2,8,10)/WXYZ");
}

}  // namespace
}  // namespace logikon
