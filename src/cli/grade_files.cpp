#include "cli/grade_files.h"

#include <cerrno>
#include <cstring>

#include "files/file_access.h"
#include "files/kyk_file.h"
#include "texts/texts.h"

namespace logikon {

bool read_circuit_for_grading(const std::string& path, CIRCUIT_DATA& record, std::string& problem) {
    reset_circuit(record);
    // The program reads what a short file holds; a grade of half a circuit
    // would mislead, so a file cut short is refused here.
    std::string reason;
    if (read_circuit_file(path, record, reason, true)) return true;
    problem = std::string(tr_text(MSG_FILE_UNREADABLE)) + " (" + reason + ")";
    return false;
}

FileGrade unreadable_grade(const std::string& file, const std::string& problem, const GradeTarget& target) {
    FileGrade grade;
    grade.file = file;
    OutputGrade o;
    o.verdict = Verdict::Unreadable;
    o.note = problem;
    for (const TargetOutput& t : target.outputs) o.max_points += t.points;
    grade.outputs.push_back(o);
    return grade;
}

FileGrade grade_file(const std::string& path, const std::string& file, const GradeTarget& target,
                     const GradeOptions& options) {
    CIRCUIT_DATA record;
    std::string problem;
    if (!read_circuit_for_grading(path, record, problem)) return unreadable_grade(file, problem, target);
    return grade_circuit(record, file, target, options);
}

bool target_from_reference(const std::string& path, GradeTarget& target, std::string& message) {
    CIRCUIT_DATA record;
    if (!read_circuit_for_grading(path, record, message)) return false;
    return target_from_circuit(record, target, message);
}

bool target_from_table(const std::string& path, bool allow_sparse, GradeTarget& target, std::string& message) {
    // Read whole through the routine that never waits on a FIFO or a
    // device and refuses a folder.
    std::vector<uint8_t> bytes;
    if (!read_regular_file(path, bytes)) {
        message = std::strerror(errno);
        return false;
    }
    return target_from_table_text(std::string(bytes.begin(), bytes.end()), allow_sparse, target, message);
}

}  // namespace logikon
