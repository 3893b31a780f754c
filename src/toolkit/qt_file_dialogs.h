// The circuit file dialogs on QFileDialog.
#pragma once

#include <optional>
#include <string>

#include "files/file_dialogs.h"

class QWidget;

namespace logikon {

// QFileDialog with the filter "DATA GATE (*.KYK)", which also lists .kyk in
// any mix of cases.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> choose_open_path(const std::string& start_folder = {}) override;
    std::optional<std::string> choose_save_path(const std::string& suggested = {}) override;
    std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) override;

private:
    QWidget* parent_;
};

}  // namespace logikon
