// The .KYK circuit file: 3939 bytes, 101 element records of 31 bytes, then
// 101 link records of 8 bytes, little-endian, no header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "texts/texts.h"

namespace logikon {

class MessageSink;

inline constexpr std::size_t KYK_ELEMENT_RECORD_SIZE = 31;
inline constexpr std::size_t KYK_LINK_RECORD_SIZE = 8;
inline constexpr std::size_t KYK_LINK_BLOCK_OFFSET = 3131;
inline constexpr std::size_t KYK_FILE_SIZE = 3939;

inline constexpr const char* MSG_FILE_UNREADABLE = N_("ΤΟ ΑΡΧΕΙΟ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΔΙΑΒΑΣΤΕΙ !");

// The file image of a record.
std::vector<uint8_t> encode_circuit(const CIRCUIT_DATA& record);
// Reads an image into record, replacing all of it. An image shorter than a
// whole file loads when it ends on a record boundary: the slots past its end
// are free, as after reset_circuit; bytes past a whole file are ignored.
// Variables lose any number they carry. Returns false, leaving record
// untouched, when the image is empty, ends inside a record, breaks the
// numbering of gates and outputs (0, or a number twice within a kind) or
// would put the record in a state the program cannot work on.
bool decode_circuit(const std::vector<uint8_t>& bytes, CIRCUIT_DATA& record);
// The same, naming in problem what makes the image unusable ("empty",
// "ends inside a record (1500 bytes)", "element 3: unknown kind 42", ...).
bool decode_circuit(const std::vector<uint8_t>& bytes, CIRCUIT_DATA& record, std::string& problem);

// Why a file could not be read, for reports on many files.
inline constexpr const char* REASON_MISSING = "no such file";
inline constexpr const char* REASON_FOLDER = "a folder";
inline constexpr const char* REASON_NOT_REGULAR = "not a regular file (a device, a FIFO or a socket)";

// Reads the file into record without any message: false with the reason in
// English (REASON_MISSING, REASON_FOLDER, REASON_NOT_REGULAR, the platform's
// own words, decode_circuit's problem, or with whole_file "1500 of 3939
// bytes" for a file cut short). record is left as it was on failure.
bool read_circuit_file(const std::string& path, CIRCUIT_DATA& record, std::string& reason, bool whole_file);

// MSG_FILE_UNREADABLE, then on a line of its own "LABEL PATH: REASON" (the
// reason as read_circuit_file gives it: "no such file", "ends inside a
// record (1500 bytes)", "element 3: unknown kind 42").
std::string unreadable_text(const std::string& label, const std::string& path, const std::string& reason);

// Writes the file through a temporary file in the same folder that replaces
// path only once complete (write_file_atomically). Reports failures
// (critical icon, "LABEL PATH: REASON", see file_failure_text) and returns
// false.
bool save_circuit(const std::string& path, const CIRCUIT_DATA& record, MessageSink& sink,
                  const std::string& label = {});
// Reads the file into record; only a regular file is read, nothing waits on
// a FIFO or a device. A refused or missing file reports MSG_FILE_UNREADABLE
// with the file and the reason on the line below (unreadable_text), a failure
// of the platform "LABEL PATH: REASON"; record is then left as it was.
bool load_circuit(const std::string& path, CIRCUIT_DATA& record, MessageSink& sink, const std::string& label = {});

}  // namespace logikon
