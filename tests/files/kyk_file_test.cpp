// The .KYK circuit file: its exact bytes, the round trip, short and damaged
// files, and a save that never destroys the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "files/file_access.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/file_size_limit.h"
#include "support/recording_sink.h"
#include "support/test_fifo.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Little-endian field writers for building expected images by hand.
void le(Bytes& b, uint64_t v, int width) {
    // Pushes the low byte first and drops whatever lies above width bytes: le(b, 0x1234, 2)
    // appends 0x34, then 0x12. A negative number passed in has become a large unsigned one, and
    // the cut leaves its two's complement bytes.
    for (int k = 0; k < width; ++k) b.push_back(static_cast<uint8_t>((v >> (8 * k)) & 0xFF));
}
// Takes the bits of the double unchanged, so the expected image holds the exact eight bytes with
// no rounding through text.
void le_double(Bytes& b, double v) {
    le(b, std::bit_cast<uint64_t>(v), 8);
}

// Overwrites width bytes at offset with v, little-endian.
void patch(Bytes& b, std::size_t offset, uint64_t v, int width) {
    // The checked at() throws when an offset lies past the end, so a patch can change bytes but
    // never lengthen the image.
    for (int k = 0; k < width; ++k) b.at(offset + k) = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
}

// The element block starts at byte 0 and a record takes 31 bytes, so slot 3 begins at byte 93.
// Passing slot + 1 gives the end of a record.
std::size_t element_at(int slot) {
    return KYK_ELEMENT_RECORD_SIZE * slot;
}
// Link records follow the 101 element records: slot 0 begins at byte 3131 and slot 1, eight bytes
// on, at 3139.
std::size_t link_at(int slot) {
    return KYK_LINK_BLOCK_OFFSET + KYK_LINK_RECORD_SIZE * slot;
}

void expect_same_record(const CIRCUIT_DATA& a, const CIRCUIT_DATA& b) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(a.elem_used[i], b.elem_used[i]);
        EXPECT_EQ(a.kind[i], b.kind[i]);
        EXPECT_EQ(a.elem_number[i], b.elem_number[i]);
        // Bit for bit, so that a NaN in a free slot compares too.
        EXPECT_EQ(std::bit_cast<uint64_t>(a.pos[i].x), std::bit_cast<uint64_t>(b.pos[i].x));
        EXPECT_EQ(std::bit_cast<uint64_t>(a.pos[i].y), std::bit_cast<uint64_t>(b.pos[i].y));
        EXPECT_EQ(a.cell[i].zone, b.cell[i].zone);
        EXPECT_EQ(a.cell[i].col, b.cell[i].col);
        EXPECT_EQ(a.cell[i].row, b.cell[i].row);
        EXPECT_EQ(a.elem_value[i], b.elem_value[i]);
        EXPECT_EQ(a.expr[i], b.expr[i]);
        EXPECT_EQ(a.link_used[i], b.link_used[i]);
        EXPECT_EQ(a.link_in[i][0], b.link_in[i][0]);
        EXPECT_EQ(a.link_in[i][1], b.link_in[i][1]);
        EXPECT_EQ(a.link_gate[i], b.link_gate[i]);
    }
}

// Every slot of both blocks filled with distinct values: elements of every
// kind, free element slots with stale kinds and positions, every link slot
// used except a few free ones with stale indices.
CIRCUIT_DATA full_record() {
    CIRCUIT_DATA c;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const bool used = i % 7 != 3;
        c.elem_used[i] = used;
        c.kind[i] = kind_from_code(used ? i % KIND_COUNT : 40 + i);
        const bool variable = element_class(c.kind[i]) == CLASS_VARIABLE;
        c.elem_number[i] = static_cast<int16_t>(!used ? -i : variable ? 0 : 1 + i * 3);
        c.pos[i] = {i * 12.375 - 300.5, 1e6 / (i + 1)};
        if (!used && i % 2 == 1) c.pos[i] = {std::numeric_limits<double>::quiet_NaN(), -HUGE_VAL};
        c.cell[i] = {static_cast<int16_t>(i % 4 - (i == 100 ? 300 : 0)), static_cast<int16_t>(i / 25),
                     static_cast<uint8_t>(i % 5 + (i == 99 ? 250 : 0))};
        c.elem_value[i] = static_cast<int16_t>(i % 2);
    }
    auto takes_inputs = [&](int e) { return c.elem_used[e] && port_layout(c.kind[e]).has_input(0); };
    auto gives_output = [&](int e) { return c.elem_used[e] && port_layout(c.kind[e]).has_out; };
    std::vector<int> gates, sources;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (takes_inputs(i)) gates.push_back(i);
        if (gives_output(i)) sources.push_back(i);
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        const bool used = s % 9 != 4;
        c.link_used[s] = used;
        c.link_gate[s] = static_cast<int16_t>(gates[s % gates.size()]);
        c.link_in[s][0] = static_cast<int16_t>(s % 6 == 0 ? -1 : sources[s % sources.size()]);
        c.link_in[s][1] = static_cast<int16_t>(s % 4 == 0 ? -1 : sources[(s * 7) % sources.size()]);
        if (!used) c.link_gate[s] = static_cast<int16_t>(100 - s);
    }
    return c;
}

// The sizes and bytes are written as literals instead of the format's constants, so a change to a
// constant cannot move the expected image along with the encoder.
TEST(KykImage, EmptyCircuitIsFreeSlotRecordsOnly) {
    Bytes expected;
    for (int i = 0; i < 101; ++i) {
        // In order: used flag 0, kind -1 in four bytes, number 0, sixteen zero bytes for x and y,
        // zone 0, column -1, row -1 and value 0. That makes 2 + 4 + 2 + 16 + 1 + 2 + 2 + 2 = 31
        // bytes.
        const Bytes free_element = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0,   0, 0,
                                    0,    0,    0,    0,    0,    0,    0,    0,    0,   0, 0,
                                    0,    0,    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
        expected.insert(expected.end(), free_element.begin(), free_element.end());
    }
    ASSERT_EQ(expected.size(), 3131u);
    for (int s = 0; s < 101; ++s) {
        // Used flag 0, then input 1, input 2 and gate, each -1. The 101 records of 8 bytes add 808
        // to 3131, which gives the 3939 checked below.
        const Bytes free_link = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        expected.insert(expected.end(), free_link.begin(), free_link.end());
    }
    ASSERT_EQ(expected.size(), 3939u);
    EXPECT_EQ(encode_circuit(CIRCUIT_DATA{}), expected);
}

TEST(KykImage, FieldOrderWidthAndEncoding) {
    CIRCUIT_DATA c;
    c.elem_used[5] = true;
    c.kind[5] = KIND_XNOR;
    c.elem_number[5] = 0x1234;
    c.pos[5] = {-1.5, 1234.0625};
    c.cell[5] = {3, 2, 4};
    c.elem_value[5] = 1;
    c.link_used[7] = true;
    c.link_in[7][0] = 0x0102;
    c.link_in[7][1] = -1;
    c.link_gate[7] = 5;

    Bytes element;
    le(element, 0xFFFF, 2);                // used
    le(element, kind_code(KIND_XNOR), 4);  // kind
    le(element, 0x1234, 2);                // number
    le_double(element, -1.5);              // x
    le_double(element, 1234.0625);         // y
    le(element, 4, 1);                     // zone
    le(element, 3, 2);                     // col
    le(element, 2, 2);                     // row
    le(element, 1, 2);                     // value
    ASSERT_EQ(element.size(), KYK_ELEMENT_RECORD_SIZE);
    const Bytes link = {0xFF, 0xFF, 0x02, 0x01, 0xFF, 0xFF, 0x05, 0x00};  // used, in1, in2, gate

    const Bytes image = encode_circuit(c);
    ASSERT_EQ(image.size(), KYK_FILE_SIZE);
    EXPECT_EQ(Bytes(image.begin() + element_at(5), image.begin() + element_at(6)), element);
    EXPECT_EQ(Bytes(image.begin() + link_at(7), image.begin() + link_at(8)), link);
    // Neighbours stay free-slot records.
    const Bytes empty = encode_circuit(CIRCUIT_DATA{});
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + element_at(5), empty.begin()));
    EXPECT_TRUE(std::equal(image.begin() + link_at(8), image.end(), empty.begin() + link_at(8)));
}

TEST(KykImage, FullRecordRoundTripsFieldForField) {
    const CIRCUIT_DATA original = full_record();
    CIRCUIT_DATA solved = original;
    solved.expr[0] = "XY";  // expressions are not stored
    const Bytes image = encode_circuit(solved);
    ASSERT_EQ(image.size(), KYK_FILE_SIZE);
    CIRCUIT_DATA loaded;
    ASSERT_TRUE(decode_circuit(image, loaded));
    expect_same_record(loaded, original);
    // Encoding the loaded record again catches a field that was read wrongly in a way the first
    // comparison could miss, and shows that a load followed by a save leaves the bytes alone.
    EXPECT_EQ(encode_circuit(loaded), image);
}

// Every circuit the editor builds, as it builds it, must load again.
TEST(KykImage, EditorCircuitsLoad) {
    CIRCUIT_DATA deleted = worst_case_circuit();
    // Deleting as the editor does: the slot keeps kind, cell and position.
    deleted.elem_used[10] = false;
    deleted.elem_number[10] = 0;
    deleted.elem_value[10] = 0;
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!deleted.link_used[s]) continue;
        if (deleted.link_gate[s] == 10) {
            deleted.link_used[s] = false;
            deleted.link_gate[s] = deleted.link_in[s][0] = deleted.link_in[s][1] = -1;
        }
        for (int j = 0; j < 2; ++j) {
            if (deleted.link_in[s][j] == 10) deleted.link_in[s][j] = -1;
        }
    }
    for (const CIRCUIT_DATA& c : {CIRCUIT_DATA{}, typical_circuit(), worst_case_circuit(), deleted}) {
        CIRCUIT_DATA loaded;
        ASSERT_TRUE(decode_circuit(encode_circuit(c), loaded));
        CIRCUIT_DATA expected = c;
        for (auto& e : expected.expr) e.clear();
        expect_same_record(loaded, expected);
    }
}

// The program writes whole files: a shorter image loads only when it ends
// on a record boundary, its missing slots free; one that ends inside a
// record is cut short or no circuit at all and is refused, leaving the
// caller's record as it was.
TEST(KykImage, ShortAndLongImages) {
    const CIRCUIT_DATA full = full_record();
    const Bytes image = encode_circuit(full);
    auto head = [&image](std::size_t n) { return Bytes(image.begin(), image.begin() + static_cast<long>(n)); };

    struct Refused {
        const char* name;
        Bytes bytes;
    };
    const Bytes typical_image = encode_circuit(typical_circuit());
    const Refused refused[] = {
        {"empty", {}},
        {"one byte", {0xFF}},
        {"the free flag of slot 0 alone", {0x00, 0x00}},
        {"a six-byte text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"one byte short of an element record", head(30)},
        {"the 100-byte head of a circuit, cut inside its OUT1",
         Bytes(typical_image.begin(), typical_image.begin() + 100)},
        {"inside element record 96", head(3000)},
        {"one byte short of the element block", head(3130)},
        {"inside link record 0", head(3132)},
        {"one byte short of the whole file", head(3938)},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.name);
        CIRCUIT_DATA c = typical_circuit();
        EXPECT_FALSE(decode_circuit(k.bytes, c));
        expect_same_record(c, typical_circuit());
    }

    // Whole records only: what is there is read, every slot past the end is
    // free as after a reset, and nothing of the caller's record is kept.
    struct Cut {
        int elements;
        int links;
    };
    for (const Cut cut : {Cut{1, 0}, Cut{3, 0}, Cut{SLOT_COUNT, 0}, Cut{SLOT_COUNT, 2}, Cut{SLOT_COUNT, 100}}) {
        SCOPED_TRACE(std::to_string(cut.elements) + " element and " + std::to_string(cut.links) + " link records");
        CIRCUIT_DATA expected = full;
        const CIRCUIT_DATA reset;
        for (int i = cut.elements; i < SLOT_COUNT; ++i) {
            expected.elem_used[i] = reset.elem_used[i];
            expected.kind[i] = reset.kind[i];
            expected.elem_number[i] = reset.elem_number[i];
            expected.pos[i] = reset.pos[i];
            expected.cell[i] = reset.cell[i];
            expected.elem_value[i] = reset.elem_value[i];
        }
        for (int s = cut.links; s < SLOT_COUNT; ++s) {
            expected.link_used[s] = reset.link_used[s];
            expected.link_gate[s] = reset.link_gate[s];
            expected.link_in[s][0] = reset.link_in[s][0];
            expected.link_in[s][1] = reset.link_in[s][1];
        }
        CIRCUIT_DATA c = typical_circuit();
        ASSERT_TRUE(decode_circuit(head(KYK_ELEMENT_RECORD_SIZE * cut.elements + KYK_LINK_RECORD_SIZE * cut.links), c));
        expect_same_record(c, expected);
    }

    // Past 3939 bytes the rest is ignored.
    Bytes longer = image;
    longer.insert(longer.end(), 500, 0xFF);
    CIRCUIT_DATA c;
    ASSERT_TRUE(decode_circuit(longer, c));
    expect_same_record(c, full);
}

// The numbers the program gives: a variable's number is dropped, a gate or
// output numbered 0 or twice within its kind is refused. Free slots keep
// whatever they hold.
TEST(KykImage, NumberingOnLoad) {
    CIRCUIT_DATA base = typical_circuit();  // AND1 0, X 1, Y 2, OUT1 3
    const int and2 = place(base, KIND_AND, 3, 3, 0);
    const int or1 = place(base, KIND_OR, 3, 2, 0);
    const int out2 = place(base, KIND_OUT, 3, 0, 0);
    ASSERT_EQ(base.elem_number[or1], 1);
    struct Case {
        const char* name;
        std::function<void(CIRCUIT_DATA&)> change;
        bool loads;
    };
    const Case cases[] = {
        {"AND1, AND2, OR1, OUT1, OUT2", [](CIRCUIT_DATA&) {}, true},
        {"a variable numbered 4", [](CIRCUIT_DATA& c) { c.elem_number[1] = 4; }, true},
        {"a variable numbered -1", [](CIRCUIT_DATA& c) { c.elem_number[2] = -1; }, true},
        {"a free slot with a stale number 0 and a duplicate",
         [](CIRCUIT_DATA& c) {
             c.kind[40] = KIND_AND;
             c.elem_number[40] = 1;
             c.kind[41] = KIND_OUT;
         },
         true},
        {"a gate numbered 0", [](CIRCUIT_DATA& c) { c.elem_number[0] = 0; }, false},
        {"an output numbered 0", [](CIRCUIT_DATA& c) { c.elem_number[3] = 0; }, false},
        {"two gates AND1", [=](CIRCUIT_DATA& c) { c.elem_number[and2] = 1; }, false},
        {"two outputs OUT2", [=](CIRCUIT_DATA& c) { c.elem_number[3] = 2; }, false},
        {"two OUT1 past a deleted one",
         [=](CIRCUIT_DATA& c) {
             c.elem_number[out2] = 1;
             c.elem_used[3] = false;
             c.link_used[1] = false;
             c.link_gate[1] = c.link_in[1][0] = -1;
         },
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CIRCUIT_DATA changed = base;
        k.change(changed);
        CIRCUIT_DATA c;
        ASSERT_EQ(decode_circuit(encode_circuit(changed), c), k.loads);
        if (!k.loads) {
            expect_same_record(c, CIRCUIT_DATA{});
            continue;
        }
        CIRCUIT_DATA expected = changed;
        for (auto& e : expected.expr) e.clear();
        expected.elem_number[1] = expected.elem_number[2] = 0;
        expect_same_record(c, expected);
    }
}

// Damaged images: each is refused as a whole and the record is left as the
// caller had it.
TEST(KykImage, DamagedImagesAreRefused) {
    // Typical circuit: AND1 slot 0, X 1, Y 2, OUT1 3; link slot 0 wires
    // AND1, link slot 1 OUT1.
    const Bytes good = encode_circuit(typical_circuit());
    const uint64_t nan = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
    const uint64_t inf = std::bit_cast<uint64_t>(HUGE_VAL);
    const uint64_t minus_inf = std::bit_cast<uint64_t>(-HUGE_VAL);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // Offsets within an element record are kind 2, number 6, x 8, y 16, zone 24, column 25, row 27
    // and value 29; within a link record, input 1 is at 2, input 2 at 4 and gate at 6. Each case
    // does one patch, so the refusal has a single cause. Clearing the flag of slot 3, for example,
    // leaves link slot 1 naming a free gate.
    const Case cases[] = {
        {"kind 12 in use", [](Bytes& b) { patch(b, element_at(0) + 2, 12, 4); }},
        {"kind -1 in use", [](Bytes& b) { patch(b, element_at(3) + 2, 0xFFFFFFFF, 4); }},
        {"huge kind in use", [](Bytes& b) { patch(b, element_at(1) + 2, 0x7FFFFFFF, 4); }},
        {"slot in use with the reset kind", [](Bytes& b) { patch(b, element_at(50), 0xFFFF, 2); }},
        {"x not a number", [=](Bytes& b) { patch(b, element_at(0) + 8, nan, 8); }},
        {"y infinite", [=](Bytes& b) { patch(b, element_at(2) + 16, inf, 8); }},
        {"x minus infinity", [=](Bytes& b) { patch(b, element_at(3) + 8, minus_inf, 8); }},
        {"input 1 past slot 100", [](Bytes& b) { patch(b, link_at(0) + 2, 101, 2); }},
        {"input 2 below -1", [](Bytes& b) { patch(b, link_at(0) + 4, 0xFFFE, 2); }},
        {"gate past slot 100", [](Bytes& b) { patch(b, link_at(1) + 6, 0x7FFF, 2); }},
        {"free link slot with an index outside the arrays", [](Bytes& b) { patch(b, link_at(60) + 2, 300, 2); }},
        {"link slot in use without a gate", [](Bytes& b) { patch(b, link_at(1) + 6, 0xFFFF, 2); }},
        {"gate is a free slot", [](Bytes& b) { patch(b, link_at(1) + 6, 40, 2); }},
        {"gate is a variable", [](Bytes& b) { patch(b, link_at(1) + 6, 1, 2); }},
        {"gate was deleted", [](Bytes& b) { patch(b, element_at(3), 0, 2); }},
        {"source is a free slot", [](Bytes& b) { patch(b, link_at(0) + 2, 77, 2); }},
        {"source was deleted", [](Bytes& b) { patch(b, element_at(2), 0, 2); }},
        {"source is an output", [](Bytes& b) { patch(b, link_at(0) + 4, 3, 2); }},
        {"new link slot in use with nothing set", [](Bytes& b) { patch(b, link_at(5), 0xFFFF, 2); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Bytes bad = good;
        k.damage(bad);
        // Guards the table itself: a patch that wrote the bytes already there would test an
        // undamaged image.
        ASSERT_NE(bad, good);
        CIRCUIT_DATA c;
        EXPECT_FALSE(decode_circuit(bad, c));
        expect_same_record(c, CIRCUIT_DATA{});
    }
}

// What is stale in free slots is not checked, and oddities the program copes
// with are taken as they stand.
TEST(KykImage, OdditiesOutsideWhatIsInUseLoad) {
    const Bytes good = encode_circuit(typical_circuit());
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
    };
    const Case cases[] = {
        {"free slot with an unknown kind", [](Bytes& b) { patch(b, element_at(9) + 2, 1000, 4); }},
        {"free slot with a NaN position",
         [](Bytes& b) { patch(b, element_at(9) + 8, std::bit_cast<uint64_t>(std::nan("")), 8); }},
        {"free link slot with stale indices in range",
         [](Bytes& b) {
             // Source 2 and gate 0 are valid slots, so the stale link passes. The same free slot
             // with an index of 300 would be refused.
             patch(b, link_at(9) + 2, 2, 2);
             patch(b, link_at(9) + 6, 0, 2);
         }},
        {"cell outside the grid", [](Bytes& b) { patch(b, element_at(0) + 25, 0x8000, 2); }},
        {"zone past 4", [](Bytes& b) { patch(b, element_at(0) + 24, 200, 1); }},
        {"value other than 0 and 1", [](Bytes& b) { patch(b, element_at(1) + 29, 7, 2); }},
        {"number past 999", [](Bytes& b) { patch(b, element_at(0) + 6, 30000, 2); }},
        {"output with its missing input 2 wired", [](Bytes& b) { patch(b, link_at(1) + 4, 1, 2); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Bytes changed = good;
        k.change(changed);
        CIRCUIT_DATA c;
        EXPECT_TRUE(decode_circuit(changed, c));
        // The odd values must come back byte for byte, which shows that they are kept and not
        // clamped or reset on load.
        EXPECT_EQ(encode_circuit(c), changed);
    }
}

// ---------------------------------------------------------------- files

class KykFile : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so every test starts with its own empty folder and
    // an empty sink. mkdtemp fills in the X's within the string, which is why the path is taken
    // from it only afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kyk-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file that cannot be opened reads as empty, so a missing file shows up as a difference in
    // the bytes.
    static Bytes read_bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void write_bytes(const fs::path& p, const Bytes& b) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Names in the test folder, sorted.
    std::vector<std::string> folder_listing() const {
        std::vector<std::string> names;
        // Hidden names are listed as well, so a leftover temporary file would be seen whatever it
        // is called. Sorting is needed because the iterator gives no fixed order.
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void expect_one_critical(const std::string& text) const {
        // Fatal, because the lines below index the first message. As exactly one is expected, a
        // test that provokes several errors must clear the sink between them.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, text);
        EXPECT_EQ(sink.messages[0].icon, Icon::Critical);
        EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
    }

    fs::path dir;
    RecordingSink sink;
};

TEST_F(KykFile, SaveThenLoadGivesTheCircuitBack) {
    const fs::path file = dir / "A.KYK";
    ASSERT_TRUE(save_circuit(file.string(), full_record(), sink));
    EXPECT_EQ(read_bytes(file), encode_circuit(full_record()));
    CIRCUIT_DATA c;
    ASSERT_TRUE(load_circuit(file.string(), c, sink));
    expect_same_record(c, full_record());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"A.KYK"});
}

TEST_F(KykFile, LoadRefusals) {
    struct Case {
        const char* name;
        Bytes content;
        const char* reason;
    };
    Bytes damaged = encode_circuit(typical_circuit());
    patch(damaged, element_at(0) + 2, 12, 4);
    // The refusal names the file and why, on the line below.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"one byte", {0x00}, "ends inside a record (1 bytes)"},
        {"damaged", damaged, "element 0: unknown kind 12"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path file = dir / "B.KYK";
        write_bytes(file, k.content);
        sink.clear();
        CIRCUIT_DATA c;
        EXPECT_FALSE(load_circuit(file.string(), c, sink, "ΑΝΟΙΓΜΑ"));
        expect_one_critical(std::string(MSG_FILE_UNREADABLE) + "\nΑΝΟΙΓΜΑ " + file.string() + ": " + k.reason);
        expect_same_record(c, CIRCUIT_DATA{});
    }
    // No file of that name is refused the same way; a folder reports the
    // platform's own text after the label and the name.
    sink.clear();
    CIRCUIT_DATA c;
    EXPECT_FALSE(load_circuit((dir / "missing.KYK").string(), c, sink));
    expect_one_critical(std::string(MSG_FILE_UNREADABLE) + "\n" + (dir / "missing.KYK").string() + ": no such file");
    sink.clear();
    EXPECT_FALSE(load_circuit(dir.string(), c, sink, "ΑΝΟΙΓΜΑ"));
    expect_one_critical("ΑΝΟΙΓΜΑ " + dir.string() + ": " + std::strerror(EISDIR));
    expect_same_record(c, CIRCUIT_DATA{});
}

TEST_F(KykFile, ShortFilesLoadOnlyWhenTheyEndOnARecord) {
    const Bytes image = encode_circuit(typical_circuit());
    // The four elements, but no link block.
    write_bytes(dir / "C.KYK", Bytes(image.begin(), image.begin() + 4 * KYK_ELEMENT_RECORD_SIZE));
    CIRCUIT_DATA c;
    EXPECT_TRUE(load_circuit((dir / "C.KYK").string(), c, sink));
    CIRCUIT_DATA expected = typical_circuit();
    for (auto& e : expected.expr) e.clear();
    expected.link_used[0] = expected.link_used[1] = false;
    expected.link_gate[0] = expected.link_gate[1] = -1;
    expected.link_in[0][0] = expected.link_in[1][0] = expected.link_in[0][1] = -1;
    expect_same_record(c, expected);
    EXPECT_TRUE(sink.messages.empty());
    // Cut inside OUT1's record: refused with the reader's message.
    write_bytes(dir / "C.KYK", Bytes(image.begin(), image.begin() + 100));
    EXPECT_FALSE(load_circuit((dir / "C.KYK").string(), c, sink));
    expect_one_critical(std::string(MSG_FILE_UNREADABLE) + "\n" + (dir / "C.KYK").string() +
                        ": ends inside a record (100 bytes)");
    expect_same_record(c, expected);
}

TEST_F(KykFile, NewFileModeFollowsTheUmaskAndAnOldFileKeepsItsMode) {
    const fs::path file = dir / "D.KYK";
    // The umask belongs to the whole process, so it is put back before the first assertion can
    // leave the test. The result is kept in a variable for that reason. With mask 027, a mode of
    // 0666 becomes 0640.
    const mode_t old_mask = ::umask(027);
    const bool saved = save_circuit(file.string(), typical_circuit(), sink);
    ::umask(old_mask);
    ASSERT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // 0604 differs from the 0640 the file had, so a save that created a fresh file without copying
    // the old mode would be noticed. Saving an empty circuit changes the bytes, which proves that
    // the file was really replaced.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    ASSERT_TRUE(save_circuit(file.string(), CIRCUIT_DATA{}, sink));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(read_bytes(file), encode_circuit(CIRCUIT_DATA{}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(KykFile, SaveThroughASymbolicLinkKeepsTheLink) {
    const fs::path real = dir / "real.KYK";
    const fs::path link = dir / "link.KYK";
    write_bytes(real, {1, 2, 3});
    fs::create_symlink(real, link);
    ASSERT_TRUE(save_circuit(link.string(), typical_circuit(), sink));
    // is_symlink looks at the link itself. A save that replaced the link would turn it into a
    // regular file and leave the three old bytes in the real one.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(real), encode_circuit(typical_circuit()));
}

// A link is followed as editors follow it: through a chain, relative to
// the link's own folder; a dangling link's target is created; a loop is
// refused with the platform's word for it, and nothing is written.
TEST_F(KykFile, SaveFollowsEveryLinkToItsTargetAndRefusesALoop) {
    fs::create_directory(dir / "sub");
    write_bytes(dir / "sub" / "real.KYK", {1, 2, 3});
    fs::create_symlink("sub/real.KYK", dir / "first.KYK");  // relative
    fs::create_symlink(dir / "first.KYK", dir / "second.KYK");
    fs::create_symlink("sub/new.KYK", dir / "dangling.KYK");
    fs::create_symlink("loop_b.KYK", dir / "loop_a.KYK");
    fs::create_symlink("loop_a.KYK", dir / "loop_b.KYK");

    ASSERT_TRUE(save_circuit((dir / "second.KYK").string(), typical_circuit(), sink));
    EXPECT_TRUE(fs::is_symlink(dir / "second.KYK"));
    EXPECT_TRUE(fs::is_symlink(dir / "first.KYK"));
    EXPECT_EQ(read_bytes(dir / "sub" / "real.KYK"), encode_circuit(typical_circuit()));

    ASSERT_TRUE(save_circuit((dir / "dangling.KYK").string(), typical_circuit(), sink));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.KYK"));
    EXPECT_EQ(read_bytes(dir / "sub" / "new.KYK"), encode_circuit(typical_circuit()));
    EXPECT_TRUE(sink.messages.empty());

    EXPECT_FALSE(save_circuit((dir / "loop_a.KYK").string(), typical_circuit(), sink, "ΑΠΟΘΗΚΕΥΣΗ"));
    expect_one_critical("ΑΠΟΘΗΚΕΥΣΗ " + (dir / "loop_a.KYK").string() + ": " + std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(dir / "loop_a.KYK"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop_b.KYK"));
}

// A save killed at any moment leaves no file of its own behind: the file is
// written without a name and given one when complete. Each child saves a
// new file and is killed at a moment spread over the save.
TEST_F(KykFile, ASaveKilledAtAnyMomentLeavesNothingBehind) {
    const std::vector<uint8_t> big(8u << 20, 0x5A);  // long enough to be killed in
    for (int round = 0; round < 12; ++round) {
        const fs::path target = dir / ("killed" + std::to_string(round) + ".KYK");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                write_file_atomically(target.string(), big.data(), big.size());
                ::unlink(target.c_str());
            }
        }
        ::usleep(static_cast<useconds_t>(500 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        fs::remove(target);
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(KykFile, SaveFailuresReportThePlatformText) {
    struct Case {
        const char* name;
        // Besides giving the path, a target function may create the file or folder that its case
        // needs. These stay in the shared test folder, so the listing at the end expects E.KYK and
        // plain.
        std::function<std::string(const fs::path&)> target;
        int error;
    };
    // ENXIO for the device shows that it is refused before anything is written: a write to
    // /dev/full would fail with ENOSPC.
    const Case cases[] = {
        {"folder does not exist", [](const fs::path& d) { return (d / "no" / "E.KYK").string(); }, ENOENT},
        {"folder is a file",
         [](const fs::path& d) {
             std::ofstream(d / "plain").put('x');
             return (d / "plain" / "E.KYK").string();
         },
         ENOTDIR},
        {"target is a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "E.KYK");
             return (d / "E.KYK").string();
         },
         EISDIR},
        // Only a regular file can be replaced.
        {"a device", [](const fs::path&) { return std::string("/dev/full"); }, ENXIO},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        sink.clear();
        const std::string target = k.target(dir);
        EXPECT_FALSE(save_circuit(target, typical_circuit(), sink, "ΑΠΟΘΗΚΕΥΣΗ"));
        expect_one_critical("ΑΠΟΘΗΚΕΥΣΗ " + target + ": " + std::strerror(k.error));
    }
    // The device is still a device, not a file renamed over it.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // No temporary file is left behind.
    EXPECT_EQ(folder_listing(), (std::vector<std::string>{"E.KYK", "plain"}));
}

// A write that fails half way (the file size limit stands in for a full
// disk) leaves the old file as it was.
TEST_F(KykFile, FailedWriteLeavesTheOldFileUntouched) {
    // The old circuit differs from the one saved next, so a partial or complete overwrite would
    // change the bytes compared below.
    const fs::path file = dir / "F.KYK";
    ASSERT_TRUE(save_circuit(file.string(), worst_case_circuit(), sink));
    const Bytes old = read_bytes(file);

    bool saved;
    {
        // An image takes 3939 bytes, so the limit is met part of the way through the write. The
        // inner block ends the limit's lifetime before the results are checked.
        const FileSizeLimit limit(1000);
        saved = save_circuit(file.string(), typical_circuit(), sink);
    }

    EXPECT_FALSE(saved);
    expect_one_critical(file.string() + ": " + std::strerror(EFBIG));
    EXPECT_EQ(read_bytes(file), old);
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"F.KYK"});
}

// Nothing waits on a FIFO, nor reads a device as if it were a circuit: both
// are refused with the platform's text, and a FIFO saved onto stays a FIFO.
TEST_F(KykFile, FifosAndDevicesAreRefusedWithoutWaiting) {
    // Opening a FIFO normally blocks until the other end is opened, so a plain open here could
    // hang the test run.
    TestFifo fifo((dir / "pipe.KYK").string());
    CIRCUIT_DATA c;
    EXPECT_FALSE(fifo.returns_without_waiting([&] { return load_circuit(fifo.path(), c, sink, "ΑΝΟΙΓΜΑ"); }));
    expect_one_critical("ΑΝΟΙΓΜΑ " + fifo.path() + ": " + std::strerror(ENXIO));
    sink.clear();
    EXPECT_FALSE(
        fifo.returns_without_waiting([&] { return save_circuit(fifo.path(), typical_circuit(), sink, "ΑΠΟΘΗΚΕΥΣΗ"); }));
    expect_one_critical("ΑΠΟΘΗΚΕΥΣΗ " + fifo.path() + ": " + std::strerror(ENXIO));
    EXPECT_TRUE(fifo.still_a_fifo());
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"pipe.KYK"});

    // A device of endless zeros would read as a circuit of free slots.
    sink.clear();
    // A whole image of zero bytes would pass the checks: the used flags are 0 and the link indices
    // of 0 are in range. The refusal must therefore come from the file's type, not from its
    // content.
    EXPECT_FALSE(load_circuit("/dev/zero", c, sink));
    expect_one_critical(std::string("/dev/zero: ") + std::strerror(ENXIO));
    expect_same_record(c, CIRCUIT_DATA{});
}

// Names up to the file-name limit of 255 bytes save, load and save again
// over themselves: the temporary file's name does not grow with them.
TEST_F(KykFile, LongestNamesSave) {
    std::string greek;
    for (int k = 0; k < 125; ++k) greek += "Α";  // two bytes each
    // The limit counts bytes, not letters: the first name has 251 + 4 = 255 and the Greek one 125
    // * 2 + 4 = 254. A temporary name made by adding a suffix to either could pass the limit.
    const std::string names[] = {std::string(251, 'a') + ".KYK", greek + ".KYK"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        const std::string file = (dir / name).string();
        ASSERT_TRUE(save_circuit(file, typical_circuit(), sink));
        // The second save meets an existing file and writes a different circuit, so the load below
        // can succeed only if the replacement worked.
        ASSERT_TRUE(save_circuit(file, full_record(), sink));
        CIRCUIT_DATA c;
        ASSERT_TRUE(load_circuit(file, c, sink));
        EXPECT_EQ(encode_circuit(c), encode_circuit(full_record()));
        EXPECT_TRUE(sink.messages.empty());
    }
    // One file for each name; anything more would be a temporary file left behind.
    EXPECT_EQ(folder_listing().size(), 2u);
}

}  // namespace
}  // namespace logikon
