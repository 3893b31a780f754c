#include "files/kyk_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "circuit/message_sink.h"
#include "files/file_access.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Booleans are stored as 16-bit -1 / 0.
constexpr int16_t FILE_TRUE = -1;
constexpr int16_t FILE_FALSE = 0;

// A link record holds two inputs, input 1 then input 2, before its gate;
// the file knows the kind codes 0 to 11.
constexpr int FILE_LINK_INPUTS = 2;
constexpr int32_t FILE_KIND_COUNT = 12;
static_assert(MAX_INPUT_COUNT == FILE_LINK_INPUTS && KIND_COUNT == FILE_KIND_COUNT,
              "a kind the file has no room for needs the codec to refuse it (HACKING.md, adding an element kind)");

// ---------------------------------------------------------------- writing

class ImageWriter {
public:
    explicit ImageWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v & 0xFF));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v & 0xFFFF));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v & 0xFFFFFFFFu));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f64(double v) {
        uint64_t raw = 0;
        std::memcpy(&raw, &v, sizeof raw);
        u64(raw);
    }
    void flag(bool v) { i16(v ? FILE_TRUE : FILE_FALSE); }

private:
    std::vector<uint8_t>& bytes_;
};

// ---------------------------------------------------------------- reading

// Reads fields in sequence; a field that the image does not hold in full is
// not read and its target keeps what it had.
class ImageReader {
public:
    explicit ImageReader(const std::vector<uint8_t>& bytes)
        : bytes_(bytes), size_(std::min(bytes.size(), KYK_FILE_SIZE)) {}

    void u8(uint8_t& v) {
        if (!has(1)) return;
        v = bytes_[at_];
        at_ += 1;
    }
    void i16(int16_t& v) {
        uint64_t raw = 0;
        if (take(2, raw)) v = static_cast<int16_t>(static_cast<uint16_t>(raw));
    }
    void i32(int32_t& v) {
        uint64_t raw = 0;
        if (take(4, raw)) v = static_cast<int32_t>(static_cast<uint32_t>(raw));
    }
    void f64(double& v) {
        uint64_t raw = 0;
        if (take(8, raw)) std::memcpy(&v, &raw, sizeof v);
    }
    // Only -1 means true: the program tests its flags against -1.
    void flag(bool& v) {
        int16_t raw = v ? FILE_TRUE : FILE_FALSE;
        i16(raw);
        v = raw == FILE_TRUE;
    }

private:
    bool has(std::size_t n) const { return at_ + n <= size_; }
    bool take(std::size_t n, uint64_t& raw) {
        if (!has(n)) {
            at_ = size_;
            return false;
        }
        raw = 0;
        for (std::size_t k = 0; k < n; ++k) raw |= static_cast<uint64_t>(bytes_[at_ + k]) << (8 * k);
        at_ += n;
        return true;
    }

    const std::vector<uint8_t>& bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------- checks

bool is_element_slot(int index) {
    return index >= 0 && index < SLOT_COUNT;
}
bool is_link_reference(int index) {
    return index >= -1 && index < SLOT_COUNT;
}

bool element_in_use_with_input(const CIRCUIT_DATA& record, int index) {
    if (!is_element_slot(index) || !record.elem_used[index]) return false;
    return kind_info(record.kind[index]).inputs > 0;
}

bool element_in_use_with_output(const CIRCUIT_DATA& record, int index) {
    if (!is_element_slot(index) || !record.elem_used[index]) return false;
    return kind_info(record.kind[index]).has_output;
}

// Whether the program can work on the record: every index it will follow
// lies inside the arrays, every element in use has a kind, a finite position
// and thus a drawable extent, and every wire joins an output to an element
// that takes inputs. Free element slots keep arbitrary stale contents. The
// first field that fails is named in problem.
bool record_is_workable(const CIRCUIT_DATA& record, std::string& problem) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        if (kind_code(record.kind[i]) < 0 || kind_code(record.kind[i]) >= FILE_KIND_COUNT) {
            problem = "element " + std::to_string(i) + ": unknown kind " + std::to_string(kind_code(record.kind[i]));
            return false;
        }
        if (!std::isfinite(record.pos[i].x) || !std::isfinite(record.pos[i].y)) {
            problem = "element " + std::to_string(i) + ": position not a finite number";
            return false;
        }
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        const std::string link = "link " + std::to_string(s) + ": ";
        // A free link slot is taken over as it stands when a wire is made,
        // so its indices must be in range too.
        bool in_range = is_link_reference(record.link_gate[s]);
        for (int j = 0; j < FILE_LINK_INPUTS; ++j) in_range = in_range && is_link_reference(record.link_in[s][j]);
        if (!in_range) {
            problem = link + "element index out of range";
            return false;
        }
        if (!record.link_used[s]) continue;
        if (!element_in_use_with_input(record, record.link_gate[s])) {
            problem = link + "its gate takes no inputs";
            return false;
        }
        for (int j = 0; j < FILE_LINK_INPUTS; ++j) {
            const int src = record.link_in[s][j];
            if (src >= 0 && !element_in_use_with_output(record, src)) {
                problem = link + "input " + std::to_string(j + 1) + " comes from no output";
                return false;
            }
        }
    }
    return true;
}

// Whether an image of that length ends on a record boundary: the program
// writes whole files, so a shorter one is either cut short or no circuit.
bool ends_on_a_record(std::size_t size) {
    if (size >= KYK_FILE_SIZE) return true;
    if (size <= KYK_LINK_BLOCK_OFFSET) return size % KYK_ELEMENT_RECORD_SIZE == 0;
    return (size - KYK_LINK_BLOCK_OFFSET) % KYK_LINK_RECORD_SIZE == 0;
}

// The numbering the program gives what it places: a variable is named by
// its kind and carries number 0 (a stale number is dropped); every gate and
// output in use has a number other than 0, unique among its kind. Returns
// false when a number cannot be mended.
bool normalise_numbers(CIRCUIT_DATA& record, std::string& problem) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const ElementKind kind = record.kind[i];
        if (element_class(kind) == ElementClass::variable) {
            record.elem_number[i] = 0;
            continue;
        }
        if (record.elem_number[i] == 0) {
            problem = "element " + std::to_string(i) + ": number 0";
            return false;
        }
        for (int j = 0; j < i; ++j) {
            if (record.elem_used[j] && record.kind[j] == kind && record.elem_number[j] == record.elem_number[i]) {
                problem = "element " + std::to_string(i) + ": " + kind_name(kind) +
                          std::to_string(record.elem_number[i]) + " twice";
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- files

void report_failure(MessageSink& sink, const std::string& label, const std::string& path, int error) {
    sink.show_message(file_failure_text(label, path, error), Icon::Critical);
}

}  // namespace

std::vector<uint8_t> encode_circuit(const CIRCUIT_DATA& record) {
    std::vector<uint8_t> bytes;
    bytes.reserve(KYK_FILE_SIZE);
    ImageWriter w(bytes);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        w.flag(record.elem_used[i]);
        w.i32(kind_code(record.kind[i]));
        w.i16(record.elem_number[i]);
        w.f64(record.pos[i].x);
        w.f64(record.pos[i].y);
        w.u8(record.cell[i].zone);
        w.i16(record.cell[i].col);
        w.i16(record.cell[i].row);
        w.i16(record.elem_value[i]);
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        w.flag(record.link_used[s]);
        for (int j = 0; j < FILE_LINK_INPUTS; ++j) w.i16(record.link_in[s][j]);
        w.i16(record.link_gate[s]);
    }
    return bytes;
}

bool decode_circuit(const std::vector<uint8_t>& bytes, CIRCUIT_DATA& record) {
    std::string problem;
    return decode_circuit(bytes, record, problem);
}

bool decode_circuit(const std::vector<uint8_t>& bytes, CIRCUIT_DATA& record, std::string& problem) {
    if (bytes.empty()) {
        problem = "empty";
        return false;
    }
    if (!ends_on_a_record(bytes.size())) {
        problem = "ends inside a record (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    CIRCUIT_DATA read;
    ImageReader r(bytes);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        r.flag(read.elem_used[i]);
        int32_t code = kind_code(read.kind[i]);
        r.i32(code);
        read.kind[i] = kind_from_code(code);
        r.i16(read.elem_number[i]);
        r.f64(read.pos[i].x);
        r.f64(read.pos[i].y);
        r.u8(read.cell[i].zone);
        r.i16(read.cell[i].col);
        r.i16(read.cell[i].row);
        r.i16(read.elem_value[i]);
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        r.flag(read.link_used[s]);
        for (int j = 0; j < FILE_LINK_INPUTS; ++j) r.i16(read.link_in[s][j]);
        r.i16(read.link_gate[s]);
    }
    if (!record_is_workable(read, problem) || !normalise_numbers(read, problem)) return false;
    record = std::move(read);
    return true;
}

bool save_circuit(const std::string& path, const CIRCUIT_DATA& record, MessageSink& sink, const std::string& label) {
    const std::vector<uint8_t> image = encode_circuit(record);
    if (!write_file_atomically(path, image.data(), image.size())) {
        report_failure(sink, label, path, errno);
        return false;
    }
    return true;
}

bool read_circuit_file(const std::string& path, CIRCUIT_DATA& record, std::string& reason, bool whole_file) {
    std::vector<uint8_t> bytes;
    if (!read_regular_file(path, bytes, KYK_FILE_SIZE)) {
        switch (errno) {
            case ENOENT:
                reason = REASON_MISSING;
                break;
            case EISDIR:
                reason = REASON_FOLDER;
                break;
            case ENXIO:
                reason = REASON_NOT_REGULAR;
                break;
            default:
                reason = std::strerror(errno);
        }
        return false;
    }
    if (whole_file && !bytes.empty() && bytes.size() < KYK_FILE_SIZE) {
        reason = std::to_string(bytes.size()) + " of " + std::to_string(KYK_FILE_SIZE) + " bytes";
        return false;
    }
    return decode_circuit(bytes, record, reason);
}

std::string unreadable_text(const std::string& label, const std::string& path, const std::string& reason) {
    std::string text = std::string(tr_text(MSG_FILE_UNREADABLE)) + "\n" + label;
    if (!label.empty()) text += ' ';
    return text + path + ": " + reason;
}

bool load_circuit(const std::string& path, CIRCUIT_DATA& record, MessageSink& sink, const std::string& label) {
    // Anything past the image is ignored.
    std::vector<uint8_t> bytes;
    if (!read_regular_file(path, bytes, KYK_FILE_SIZE)) {
        if (errno == ENOENT) {
            sink.show_message(unreadable_text(label, path, REASON_MISSING), Icon::Critical);
        } else {
            report_failure(sink, label, path, errno);
        }
        return false;
    }
    std::string problem;
    if (!decode_circuit(bytes, record, problem)) {
        sink.show_message(unreadable_text(label, path, problem), Icon::Critical);
        return false;
    }
    return true;
}

}  // namespace logikon
