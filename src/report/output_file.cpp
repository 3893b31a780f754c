#include "report/output_file.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <system_error>

namespace logikon {

bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

bool write_whole_file(const std::string& path, const QByteArray& bytes, std::string& reason) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        reason = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace logikon
