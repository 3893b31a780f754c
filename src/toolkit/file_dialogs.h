// The circuit file dialog: a chosen path, or nothing when the user cancels.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace logikon {

// What an export dialog chooses a name for: a picture (PNG, SVG or PDF, by
// the filter chosen) or a report (PDF).
enum class ExportKind { Picture, Report };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> choose_open_path() = 0;
    virtual std::optional<std::string> choose_save_path() = 0;
    // suggested: the name offered at first (a path or a bare name). The
    // chosen name carries the extension of its format.
    virtual std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) = 0;
};

// QFileDialog with the filter "DATA GATE (*.KYK)", which also lists .kyk in
// any mix of cases.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> choose_open_path() override;
    std::optional<std::string> choose_save_path() override;
    std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) override;

private:
    QWidget* parent_;
};

}  // namespace logikon
