// Random use of the real main window, offscreen: thousands of seeded events
// (pointer gestures on the canvas and on ports, keys, every menu item and
// toolbar button, palette clicks, the close box) with random answers to every
// message, dialog and file dialog; undo and redo by key, menu and toolbar,
// moves in the move mode and with no tool chosen. After each event the record
// must be sound, every file saved must read back field for field, and no
// handler may block. Now and then and at the end everything is undone, which
// must give back the record the history began with (New, Open or the window's
// start, as solving left it), and redone, which must give back the last one,
// byte for byte.
//
// LOGIKON_SOAK_SEED=<n> runs that seed alone, LOGIKON_SOAK_EVENTS=<n> sets
// the events per seed; a failure names the seed and the event that reproduce it.
// LOGIKON_SOAK_TRACE_FROM=<n> prints every event from the n-th on with the
// record after it.

#include <gtest/gtest.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
#include "editing/file_commands.h"
#include "files/kyk_file.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "support/circuit_builder.h"
#include "support/circuit_invariants.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

constexpr long DEFAULT_EVENTS_PER_SEED = 20000;
constexpr uint64_t DEFAULT_SEEDS[] = {1, 2, 3, 4};
// An event still running after this long is taken to block.
constexpr auto HANDLER_LIMIT = std::chrono::seconds(20);
constexpr int RECENT_EVENTS_SHOWN = 25;
// New, Open, EXIT and the close box are picked with this share of the others'
// chance, so that circuits grow large between fresh starts.
constexpr double FRESH_START_CHANCE = 0.1;

// ---------------------------------------------------------------------------
// What a crash or a block reports, kept where a signal handler can read it.

std::atomic<uint64_t> current_seed{0};
std::atomic<long> current_event{-1};
std::atomic<int64_t> event_started_ns{0};
std::atomic<bool> event_running{false};

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void write_position(const char* what) {
    char line[200];
    const int n = std::snprintf(line, sizeof line, "\nsoak: %s at seed %llu, event %ld (LOGIKON_SOAK_SEED=%llu)\n",
                                what, static_cast<unsigned long long>(current_seed.load()), current_event.load(),
                                static_cast<unsigned long long>(current_seed.load()));
    if (n > 0) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(n));
    }
}

void report_crash(int signal_number) {
    write_position(signal_number == SIGABRT ? "aborted" : "crashed");
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Ends the process when one event runs longer than HANDLER_LIMIT.
class Watchdog {
public:
    Watchdog() {
        thread_ = std::thread([this] {
            while (!stop_.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (event_running.load() &&
                    now_ns() - event_started_ns.load() > std::chrono::nanoseconds(HANDLER_LIMIT).count()) {
                    write_position("an event did not return (a handler blocks or loops)");
                    std::_Exit(3);
                }
            }
        });
    }
    ~Watchdog() {
        stop_.store(true);
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// ---------------------------------------------------------------------------
// The seams, answering at random.

using Rng = std::mt19937_64;

int pick(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}
bool chance(Rng& rng, double p) {
    return std::bernoulli_distribution(p)(rng);
}

class RandomSink : public RecordingSink {
public:
    explicit RandomSink(Rng& rng) : rng_(rng) {}

    Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                        const std::string& caption = {}) override {
        answers.clear();
        Answer answer = Answer::Ok;
        if (buttons == Buttons::YesNo) answer = chance(rng_, yes_chance) ? Answer::Yes : Answer::No;
        if (buttons == Buttons::YesNoCancel) {
            static constexpr Answer others[] = {Answer::No, Answer::Cancel};
            answer = chance(rng_, yes_chance) ? Answer::Yes : others[pick(rng_, 2)];
        }
        answers.push_back(answer);
        last_answers.push_back(answer);
        return RecordingSink::show_message(text, icon, buttons, caption);
    }

    // Changes from phase to phase: a user who mostly keeps what is there
    // builds large circuits, one who mostly agrees clears them.
    double yes_chance = 0.5;
    // Answers in the order given, parallel to messages.
    std::vector<Answer> last_answers;

    void clear_all() {
        messages.clear();
        last_answers.clear();
    }

private:
    Rng& rng_;
};

// A random way to leave a dialog: pick options, press one of its buttons, or
// close it.
ScriptedModalRunner::Action random_dialog_action(Rng& rng) {
    return [&rng](QDialog& dialog) {
        const auto options = dialog.findChildren<QRadioButton*>();
        if (!options.empty() && chance(rng, 0.7)) options[pick(rng, static_cast<int>(options.size()))]->click();
        const auto buttons = dialog.findChildren<QPushButton*>();
        const int way = pick(rng, 4);
        if (way <= 1 && !buttons.empty()) {
            dialog.setResult(QDialog::Rejected);
            buttons[pick(rng, static_cast<int>(buttons.size()))]->click();
            return dialog.result();
        }
        return way == 2 ? int{QDialog::Accepted} : int{QDialog::Rejected};
    };
}

// The file dialogs' answers, and a hook when a save path was chosen or the
// open dialog is about to show.
class SoakFileDialogs : public ScriptedFileDialogs {
public:
    std::optional<std::string> choose_open_path(const std::string& start_folder = {}) override {
        if (before_open) before_open();
        auto answer = ScriptedFileDialogs::choose_open_path(start_folder);
        if (answer) opened.push_back(*answer);
        return answer;
    }
    std::optional<std::string> choose_save_path(const std::string& suggested = {}) override {
        auto answer = ScriptedFileDialogs::choose_save_path(suggested);
        if (answer && on_save_chosen) on_save_chosen(*answer);
        return answer;
    }

    std::function<void()> before_open;
    std::function<void(const std::string&)> on_save_chosen;
    std::vector<std::string> opened;
};

// ---------------------------------------------------------------------------

std::optional<long> env_number(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0) return std::nullopt;
    return value;
}

bool write_bytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

bool is_empty_record(const CIRCUIT_DATA& record) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] || record.link_used[i]) return false;
    }
    return true;
}

struct Stats {
    std::map<std::string, long> events;
    long events_run = 0;
    long saves_checked = 0;
    long opens_checked = 0;
    long windows = 0;
    long messages = 0;
    long dialogs = 0;
    long foreign_loads = 0;
    long foreign_loads_breaking_rules = 0;
    // The first broken rule of each such file.
    std::vector<std::string> foreign_breaks;
    long most_elements = 0;
    long most_links = 0;
};

class Soak {
public:
    Soak(uint64_t seed, long events, std::optional<long> trace_from)
        : seed_(seed), events_(events), trace_from_(trace_from), rng_(seed), sink_(rng_) {}

    // Runs the events; returns false after the first failure (reported through
    // ADD_FAILURE with the seed and the event).
    bool run(Stats& stats) {
        stats_ = &stats;
        if (!dir_.isValid()) {
            ADD_FAILURE() << "no temporary folder";
            return false;
        }
        make_fixture_files();
        dialogs_.before_open = [this] { check_pending_save(); };
        dialogs_.on_save_chosen = [this](const std::string& chosen) { note_save(chosen); };
        open_window();

        current_seed.store(seed_);
        for (long e = 0; e < events_; ++e) {
            current_event.store(e);
            refill_answers();
            sink_.clear_all();
            runner_.titles.clear();
            dialogs_.opened.clear();
            const int open_calls_before = dialogs_.open_calls;
            const long elements_before = elements_in_use();
            const int file_dialogs_before = dialogs_.open_calls + dialogs_.save_calls;

            event_started_ns.store(now_ns());
            event_running.store(true);
            const std::string description = random_event();
            if (chance(rng_, 0.3)) QCoreApplication::processEvents();
            event_running.store(false);

            remember(e, description);
            // A modal window that came up while a button was held takes the
            // release: the canvas never sees it.
            if (held_ != Qt::NoButton && (!sink_.messages.empty() || !runner_.titles.empty() ||
                                          dialogs_.open_calls + dialogs_.save_calls != file_dialogs_before)) {
                held_ = Qt::NoButton;
                count("(release taken by a modal window)");
            }
            if (trace_from_ && e >= *trace_from_) std::printf("%ld: %s\n%s", e, description.c_str(), dump().c_str());
            stats_->events_run = e + 1;
            if (!check_after_event(e, open_calls_before)) return false;
            if (!note_history_ends(e, open_calls_before)) return false;
            // Now and then, and at the end: everything undone and redone.
            if (e % 2500 == 2499 && !check_undo_all_and_redo_all()) return false;
            const long in_use = elements_in_use();
            if (in_use > elements_before) stats_->events["(elements placed)"] += in_use - elements_before;
            if (in_use < elements_before) stats_->events["(elements removed)"] += elements_before - in_use;
            if (!window_->isVisible()) {
                ++stats_->events["(window closed by: " + description.substr(0, description.find(' ', 5)) + ")"];
                open_window();
            }
            if (e % 500 == 499) mutate_foreign_file();
            if (e % 1000 == 999) {
                static constexpr double phases[] = {0.1, 0.3, 0.5, 0.9};
                sink_.yes_chance = phases[pick(rng_, 4)];
            }
        }
        if (!check_undo_all_and_redo_all()) return false;
        window_.reset();
        return true;
    }

private:
    // ---- set-up -----------------------------------------------------------

    QString path_of(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    void make_fixture_files() {
        write_bytes(path_of("empty.KYK"), {});
        write_bytes(path_of("byte.KYK"), {0xFF});
        QDir().mkpath(path_of("folder.KYK"));
        mutate_foreign_file();
        // Files of our own that open cleanly before anything was saved.
        write_bytes(path_of("typical.KYK"), encode_circuit(typical_circuit()));
        write_bytes(path_of("worst.KYK"), encode_circuit(worst_case_circuit()));
        trusted_files_.insert(path_of("typical.KYK").toStdString());
        trusted_files_.insert(path_of("worst.KYK").toStdString());
    }

    // A sound file with a few bytes changed at random: the reader must refuse
    // it or give a record the program can work on.
    void mutate_foreign_file() {
        std::vector<uint8_t> bytes = encode_circuit(chance(rng_, 0.5) ? worst_case_circuit() : typical_circuit());
        const int flips = 1 + pick(rng_, 6);
        for (int k = 0; k < flips; ++k) {
            bytes[static_cast<size_t>(pick(rng_, static_cast<int>(bytes.size())))] =
                static_cast<uint8_t>(pick(rng_, 256));
        }
        // Numbers a file may carry: a variable's stale one, a gate's 0 or
        // another element's (slots 0 to 3 are in use in both circuits, 4 and 5
        // free in the typical one).
        if (chance(rng_, 0.5)) {
            const size_t number_at = KYK_ELEMENT_RECORD_SIZE * static_cast<size_t>(pick(rng_, 6)) + 6;
            bytes[number_at] = static_cast<uint8_t>(pick(rng_, 3));
            bytes[number_at + 1] = 0;
        }
        if (chance(rng_, 0.2)) bytes.resize(static_cast<size_t>(2 + pick(rng_, static_cast<int>(bytes.size()) - 2)));
        write_bytes(path_of("foreign.KYK"), bytes);
    }

    void open_window() {
        window_.reset();
        window_ = std::make_unique<MainWindow>(state_, sink_, runner_, dialogs_);
        window_->show();
        window_->activateWindow();
        QCoreApplication::processEvents();
        collect_actions();
        ++stats_->windows;
        record_trusted_ = true;
    }

    // Every menu item a user can reach, with the menu it sits in.
    void collect_actions() {
        menu_items_.clear();
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) continue;
                // The recent files open files the soak has not chosen itself,
                // so it could not tell what the record should hold after.
                if (item->objectName().startsWith(QStringLiteral("MENU_RECENT_"))) continue;
                if (item->menu() != nullptr) {
                    walk(item->menu());
                } else {
                    menu_items_.push_back({menu, item});
                }
            }
        };
        for (QAction* top : window_->menuBar()->actions()) {
            if (top->menu() != nullptr) walk(top->menu());
        }
    }

    void refill_answers() {
        while (runner_.actions.size() < 3) runner_.actions.push_back(random_dialog_action(rng_));
        dialogs_.open_answers.clear();
        dialogs_.save_answers.clear();
        for (int k = 0; k < 3; ++k) {
            dialogs_.open_answers.push_back(random_path(true));
            dialogs_.save_answers.push_back(random_path(false));
        }
    }

    // Cancel, or a name in the temporary folder as the user might type it:
    // with or without the extension, in any case, or a place that cannot be
    // read or written.
    std::optional<std::string> random_path(bool for_open) {
        static constexpr const char* saved[] = {"one", "two.KYK", "three.kyk", "Four.Kyk", "five.txt"};
        static constexpr const char* open_only[] = {"missing.KYK", "empty.KYK", "byte.KYK",  "foreign.KYK",
                                                    "typical",     "worst.KYK", "folder.KYK"};
        if (chance(rng_, 0.2)) return std::nullopt;
        if (!for_open && chance(rng_, 0.03)) return path_of("folder.KYK").toStdString();
        if (for_open && chance(rng_, 0.45)) return path_of(open_only[pick(rng_, std::size(open_only))]).toStdString();
        return path_of(saved[pick(rng_, std::size(saved))]).toStdString();
    }

    // ---- events -------------------------------------------------------------

    std::string random_event() {
        // Mostly a gesture runs to its release before anything else happens.
        if (held_ != Qt::NoButton && chance(rng_, 0.85)) return pointer_event();
        const int roll = pick(rng_, 100);
        if (roll < 45) return pointer_event();
        if (roll < 63) return key_event();
        if (roll < 80) return menu_event();
        if (roll < 89) return toolbar_event();
        if (roll < 96) return palette_event();
        if (roll < 98) return hint_event();
        if (roll < 99 && chance(rng_, FRESH_START_CHANCE)) {
            window_->close();
            return "close box";
        }
        send_mouse(window_->background_widget(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier,
                   QPointF(2, 2));
        return "press on the window's background";
    }

    void count(const std::string& what) { ++stats_->events[what]; }

    static void send_mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                           QPointF at) {
        Qt::MouseButtons held = button;
        if (type == QEvent::MouseButtonRelease) held = Qt::NoButton;
        if (type == QEvent::MouseMove) held = button;
        QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          modifiers);
        QApplication::sendEvent(target, &event);
    }

    // A point on the canvas: anywhere, or on (or next to) a port or the centre
    // of an element in use.
    QPointF canvas_point(bool allow_outside) {
        CanvasWidget* canvas_widget = window_->canvas_widget();
        const std::vector<int> used = elements_of_kind_class();
        if (!used.empty() && chance(rng_, 0.6)) {
            const int i = used[static_cast<size_t>(pick(rng_, static_cast<int>(used.size())))];
            std::vector<int> spots = {-1};  // the centre
            const PORT_LAYOUT ports = port_layout(state_.circuit.kind[i]);
            if (ports.has_input(0)) spots.push_back(PORT_IN1);
            if (ports.has_input(1)) spots.push_back(PORT_IN2);
            if (ports.has_out) spots.push_back(PORT_OUT);
            return spot_point(i, spots[static_cast<size_t>(pick(rng_, static_cast<int>(spots.size())))]);
        }
        const double margin = allow_outside ? 30 : 0;
        return {std::uniform_real_distribution<double>(-margin, canvas_widget->width() + margin)(rng_),
                std::uniform_real_distribution<double>(-margin, canvas_widget->height() + margin)(rng_)};
    }

    // Elements in use; with a class, only those of that class.
    std::vector<int> elements_of_kind_class(std::optional<ElementClass> cls = std::nullopt) const {
        std::vector<int> found;
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (state_.circuit.elem_used[i] && (!cls || element_class(state_.circuit.kind[i]) == *cls)) {
                found.push_back(i);
            }
        }
        return found;
    }

    // Port (or -1, the centre) of element i, sometimes a little off.
    QPointF spot_point(int i, int port) {
        const CIRCUIT_DATA& c = state_.circuit;
        const PORT_LAYOUT ports = port_layout(c.kind[i]);
        const WORLD_POINT spot = port == PORT_IN1   ? ports.in[0]
                                 : port == PORT_IN2 ? ports.in[1]
                                 : port == PORT_OUT ? ports.out
                                                    : WORLD_POINT{60, 60};
        const CANVAS_POINT p = world_to_canvas(spot, window_->canvas(), element_size(c.kind[i]), c.pos[i]);
        const double jitter = chance(rng_, 0.5) ? 0 : std::uniform_real_distribution<double>(-3, 3)(rng_);
        return {p.x + jitter, p.y - jitter};
    }

    // Where a user who wires on purpose presses: on some port.
    std::optional<QPointF> wiring_press_point() {
        const std::vector<int> used = elements_of_kind_class();
        if (used.empty()) return std::nullopt;
        const int i = used[static_cast<size_t>(pick(rng_, static_cast<int>(used.size())))];
        const PORT_LAYOUT ports = port_layout(state_.circuit.kind[i]);
        std::vector<int> have;
        if (ports.has_input(0)) have.push_back(PORT_IN1);
        if (ports.has_input(1)) have.push_back(PORT_IN2);
        if (ports.has_out) have.push_back(PORT_OUT);
        const int port = have[static_cast<size_t>(pick(rng_, static_cast<int>(have.size())))];
        pressed_port_ = {i, port};
        return spot_point(i, port);
    }

    // ... and releases: on a port of the other direction on another element.
    std::optional<QPointF> wiring_release_point() {
        if (!pressed_port_) return std::nullopt;
        const auto [from, from_port] = *pressed_port_;
        std::vector<std::pair<int, int>> ends;
        for (const int i : elements_of_kind_class()) {
            if (i == from) continue;
            const PORT_LAYOUT ports = port_layout(state_.circuit.kind[i]);
            if (from_port == PORT_OUT) {
                if (ports.has_input(0)) ends.push_back({i, PORT_IN1});
                if (ports.has_input(1)) ends.push_back({i, PORT_IN2});
            } else if (ports.has_out) {
                ends.push_back({i, PORT_OUT});
            }
        }
        if (ends.empty()) return std::nullopt;
        const auto [to, to_port] = ends[static_cast<size_t>(pick(rng_, static_cast<int>(ends.size())))];
        return spot_point(to, to_port);
    }

    static bool is_wiring_mode(EditMode mode) { return mode == EditMode::link || mode == EditMode::unlink; }

    // A canvas point farther than the hit radius from every port.
    QPointF point_off_every_port() {
        CanvasWidget* canvas_widget = window_->canvas_widget();
        const CIRCUIT_DATA& c = state_.circuit;
        const double reach = 1.5 * window_->canvas().ScaleWidth() / 100;
        QPointF best(0, 0);
        double best_distance = -1;
        for (int attempt = 0; attempt < 50 && best_distance < reach; ++attempt) {
            const QPointF p(std::uniform_real_distribution<double>(0, canvas_widget->width())(rng_),
                            std::uniform_real_distribution<double>(0, canvas_widget->height())(rng_));
            double nearest = 1e9;
            for (int i = 0; i < SLOT_COUNT; ++i) {
                if (!c.elem_used[i]) continue;
                const PORT_LAYOUT ports = port_layout(c.kind[i]);
                const std::pair<bool, WORLD_POINT> all[] = {
                    {ports.has_input(0), ports.in[0]}, {ports.has_input(1), ports.in[1]}, {ports.has_out, ports.out}};
                for (const auto& [has, spot] : all) {
                    if (!has) continue;
                    const CANVAS_POINT q = world_to_canvas(spot, window_->canvas(), element_size(c.kind[i]), c.pos[i]);
                    nearest = std::min(nearest, std::hypot(q.x - p.x(), q.y - p.y()));
                }
            }
            if (nearest > best_distance) {
                best = p;
                best_distance = nearest;
            }
        }
        return best;
    }

    Qt::KeyboardModifiers random_modifiers(double p) {
        Qt::KeyboardModifiers m = Qt::NoModifier;
        if (chance(rng_, p)) m |= Qt::ShiftModifier;
        if (chance(rng_, p)) m |= Qt::ControlModifier;
        if (chance(rng_, p / 2)) m |= Qt::AltModifier;
        return m;
    }

    // Press, moves and release as separate events, a button held between.
    std::string pointer_event() {
        CanvasWidget* canvas_widget = window_->canvas_widget();
        std::ostringstream text;
        if (held_ == Qt::NoButton) {
            if (chance(rng_, 0.35)) {
                const QPointF at = canvas_point(false);
                send_mouse(canvas_widget, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, at);
                count("move");
                text << "move to " << at.x() << "," << at.y();
                return text.str();
            }
            held_ = chance(rng_, 0.8) ? Qt::LeftButton : Qt::RightButton;
            if (chance(rng_, 0.03)) held_ = Qt::MiddleButton;
            held_modifiers_ = random_modifiers(0.05);
            // Ctrl and a press on a variable toggles it.
            if (chance(rng_, 0.08)) held_modifiers_ |= Qt::ControlModifier;
            // A press reaches the canvas only inside it.
            pressed_port_.reset();
            QPointF at = canvas_point(false);
            if (is_wiring_mode(window_->editing_state().mode) && chance(rng_, 0.85)) {
                at = wiring_press_point().value_or(at);
            }
            at.setX(std::clamp(at.x(), 0.0, canvas_widget->width() - 1.0));
            at.setY(std::clamp(at.y(), 0.0, canvas_widget->height() - 1.0));
            // A press over the hint image goes to the hint image.
            QWidget* target = canvas_widget;
            QPointF local = at;
            if (QWidget* child = canvas_widget->childAt(at.toPoint()); child != nullptr && child->isVisible()) {
                target = child;
                local = child->mapFrom(canvas_widget, at);
            }
            press_mode_ = window_->editing_state().mode;
            send_mouse(target, QEvent::MouseButtonPress, held_, held_modifiers_, local);
            count("press");
            text << "press " << static_cast<int>(held_) << " mods " << static_cast<int>(held_modifiers_) << " at "
                 << at.x() << "," << at.y() << (target == canvas_widget ? "" : " (hint image)");
            return text.str();
        }
        const QPointF at = canvas_point(true);
        if (chance(rng_, 0.5)) {
            send_mouse(canvas_widget, QEvent::MouseMove, held_, held_modifiers_, at);
            count("drag");
            text << "drag to " << at.x() << "," << at.y();
            return text.str();
        }
        QPointF release_at = at;
        if (is_wiring_mode(window_->editing_state().mode) && chance(rng_, 0.7)) {
            release_at = wiring_release_point().value_or(at);
        }
        send_mouse(canvas_widget, QEvent::MouseButtonRelease, held_, held_modifiers_, release_at);
        count("release in mode " + std::to_string(static_cast<int>(window_->editing_state().mode)));
        text << "release " << static_cast<int>(held_) << " at " << at.x() << "," << at.y();
        held_ = Qt::NoButton;
        return text.str();
    }

    std::string key_event() {
        struct Key {
            int key;
            Qt::KeyboardModifiers modifiers;
            quint32 scan_code;
            const char* text;
            const char* name;
        };
        static const Key keys[] = {
            {Qt::Key_G, Qt::NoModifier, 42, "g", "G"},
            {Qt::Key_G, Qt::ShiftModifier, 42, "G", "Shift+G"},
            {0x0393, Qt::NoModifier, 42, "γ", "G on a Greek layout"},
            {Qt::Key_L, Qt::NoModifier, 46, "l", "L"},
            {0x039B, Qt::NoModifier, 46, "λ", "L on a Greek layout"},
            {Qt::Key_Delete, Qt::NoModifier, 119, "", "Delete"},
            {Qt::Key_Delete, Qt::ControlModifier, 119, "", "Ctrl+Delete"},
            {Qt::Key_Delete, Qt::ShiftModifier, 119, "", "Shift+Delete"},
            {Qt::Key_Return, Qt::ControlModifier, 36, "", "Ctrl+Return"},
            {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 104, "", "Ctrl+keypad Enter"},
            {Qt::Key_Return, Qt::NoModifier, 36, "\r", "Return"},
            {Qt::Key_Escape, Qt::NoModifier, 9, "", "Escape"},
            {Qt::Key_Space, Qt::NoModifier, 65, " ", "Space"},
            {Qt::Key_F1, Qt::NoModifier, 67, "", "F1"},
            {Qt::Key_Left, Qt::NoModifier, 113, "", "Left"},
            {Qt::Key_5, Qt::KeypadModifier, 84, "5", "keypad 5"},
            {Qt::Key_Plus, Qt::KeypadModifier, 86, "+", "keypad +"},
            {Qt::Key_N, Qt::ControlModifier, 57, "", "Ctrl+N"},
            {Qt::Key_M, Qt::NoModifier, 58, "m", "M"},
            {0x039C, Qt::NoModifier, 58, "μ", "M on a Greek layout"},
        };
        if (chance(rng_, 0.15)) {
            // Undo and redo keys are the window's shortcuts: they go in
            // through the window, as the keyboard's do.
            struct HistoryKey {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            };
            static const HistoryKey history_keys[] = {
                {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            };
            const HistoryKey& k = history_keys[pick(rng_, std::size(history_keys))];
            QTest::keyClick(window_->windowHandle(), k.key, k.modifiers);
            count(std::string("key ") + k.name);
            return std::string("key ") + k.name;
        }
        QWidget* canvas_widget = window_->canvas_widget();
        if (chance(rng_, 0.2)) {
            const int letter = Qt::Key_A + pick(rng_, 26);
            const QString text(QChar(letter - Qt::Key_A + 'a'));
            const Qt::KeyboardModifiers m = random_modifiers(0.2);
            QKeyEvent press(QEvent::KeyPress, letter, m, text);
            QApplication::sendEvent(canvas_widget, &press);
            QKeyEvent release(QEvent::KeyRelease, letter, m, text);
            QApplication::sendEvent(canvas_widget, &release);
            count("key");
            return "key " + text.toStdString() + " mods " + std::to_string(static_cast<int>(m));
        }
        const Key& k = keys[pick(rng_, std::size(keys))];
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.scan_code, 0, 0, QString::fromUtf8(k.text));
        QApplication::sendEvent(canvas_widget, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.scan_code, 0, 0, QString::fromUtf8(k.text));
        QApplication::sendEvent(canvas_widget, &release);
        count("key");
        return std::string("key ") + k.name;
    }

    // Items that throw the circuit away come up less often, so that circuits
    // grow large between them.
    static bool is_fresh_start(const QAction* item) {
        static const QStringList names = {QStringLiteral("MENU_NEW"), QStringLiteral("MENU_OPEN"),
                                          QStringLiteral("MENU_EXIT")};
        return names.contains(item->objectName());
    }

    std::string menu_event() {
        size_t index = 0;
        do {
            index = static_cast<size_t>(pick(rng_, static_cast<int>(menu_items_.size())));
        } while (is_fresh_start(menu_items_[index].second) && !chance(rng_, FRESH_START_CHANCE));
        const auto& [menu, item] = menu_items_[index];
        // The user opens the menu first, then picks a visible, enabled item.
        emit menu->aboutToShow();
        const std::string name = item->objectName().toStdString();
        if (!item->isVisible() || !item->isEnabled()) {
            count("menu (item disabled)");
            return "open menu " + menu->objectName().toStdString() + ", " + name + " disabled";
        }
        item->trigger();
        count("menu " + name);
        return "menu " + name;
    }

    std::string toolbar_event() {
        int button = 1 + pick(rng_, TOOLBAR_POSITIONS);
        while ((button == 1 || button == 2) && !chance(rng_, FRESH_START_CHANCE)) {
            button = 1 + pick(rng_, TOOLBAR_POSITIONS);
        }
        QAction* item = window_->toolbar_action(button);
        if (item->isSeparator() || !item->isEnabled()) {
            count("toolbar (separator)");
            return "toolbar position " + std::to_string(button) + " (no button)";
        }
        item->trigger();
        count("toolbar " + std::to_string(button));
        return "toolbar " + std::to_string(button);
    }

    std::string palette_event() {
        const int index = pick(rng_, PALETTE_SIZE);
        PaletteWidget* picture = window_->palette_widget(index);
        const QPointF centre(picture->width() / 2.0, picture->height() / 2.0);
        const Qt::MouseButton button = chance(rng_, 0.9) ? Qt::LeftButton : Qt::RightButton;
        send_mouse(picture, QEvent::MouseButtonPress, button, Qt::NoModifier, centre);
        send_mouse(picture, QEvent::MouseButtonRelease, button, Qt::NoModifier, centre);
        count("palette");
        return "palette " + std::to_string(index) + " button " + std::to_string(static_cast<int>(button));
    }

    std::string hint_event() {
        HintImage* hint = window_->hint_widget();
        if (!hint->isVisible()) {
            count("hint (hidden)");
            return "hint image hidden";
        }
        const Qt::MouseButton button = chance(rng_, 0.7) ? Qt::RightButton : Qt::LeftButton;
        send_mouse(hint, QEvent::MouseButtonPress, button, Qt::NoModifier, QPointF(1, 1));
        send_mouse(window_->canvas_widget(), QEvent::MouseButtonRelease, button, Qt::NoModifier,
                   hint->mapTo(window_->canvas_widget(), QPointF(1, 1)));
        count("hint");
        return "click " + std::to_string(static_cast<int>(button)) + " on the hint image";
    }

    // ---- checks -------------------------------------------------------------

    // The records at the two ends of the history as they stand: what undoing
    // everything and redoing everything must give back.
    // New answered Yes or a file opened: the history starts afresh.
    bool fresh_start(int open_calls_before) const {
        for (std::size_t k = 0; k < sink_.messages.size(); ++k) {
            if (sink_.messages[k].text == MSG_NEW_QUESTION && sink_.last_answers[k] == Answer::Yes) return true;
        }
        if (dialogs_.open_calls > open_calls_before && !dialogs_.opened.empty()) {
            RecordingSink quiet;
            CIRCUIT_DATA on_disk;
            return load_circuit(apply_kyk_extension(dialogs_.opened.back()), on_disk, quiet);
        }
        return false;
    }

    bool note_history_ends(long e, int open_calls_before) {
        const UndoHistory& history = window_->editing_state().history;
        if (fresh_start(open_calls_before) && (history.can_undo() || history.can_redo())) {
            ADD_FAILURE() << "New or Open kept " << history.undo_count() << " steps to undo and "
                          << history.redo_count() << " to redo\nat " << where(e);
            return false;
        }
        if (!history.can_undo()) {
            history_start_ = encode_circuit(state_.circuit);
            start_dropped_ = false;
        }
        if (history.undo_count() >= UNDO_STEP_LIMIT) start_dropped_ = true;
        if (!history.can_redo()) history_end_ = encode_circuit(state_.circuit);
        return true;
    }

    bool check_undo_all_and_redo_all() {
        QAction* undo = window_->action(QStringLiteral("MENU_UNDO"));
        QAction* redo = window_->action(QStringLiteral("MENU_REDO"));
        const UndoHistory& history = window_->editing_state().history;
        held_ = Qt::NoButton;
        const std::size_t steps = history.undo_count() + history.redo_count();
        while (history.can_undo()) undo->trigger();
        if (!start_dropped_ && encode_circuit(state_.circuit) != history_start_) {
            ADD_FAILURE() << "undoing all " << steps << " steps did not give back the record the history began with"
                          << "\nat " << where(current_event.load());
            return false;
        }
        while (history.can_redo()) redo->trigger();
        if (encode_circuit(state_.circuit) != history_end_) {
            ADD_FAILURE() << "redoing all " << steps << " steps did not give back the last record"
                          << "\nat " << where(current_event.load());
            return false;
        }
        stats_->events["(steps undone and redone in the checks)"] += static_cast<long>(steps);
        return true;
    }

    long elements_in_use() const {
        long n = 0;
        for (int i = 0; i < SLOT_COUNT; ++i) n += state_.circuit.elem_used[i] ? 1 : 0;
        return n;
    }

    // The elements and link slots in use, and the window's mode, for tracing.
    std::string dump() const {
        const CIRCUIT_DATA& c = state_.circuit;
        const EditingState& w = window_->editing_state();
        std::ostringstream out;
        out << "  mode " << static_cast<int>(w.mode) << " tool " << state_.tool_kind << " drag "
            << window_->editing_state().gesture.active << " gesture " << w.gesture.from.element << "/"
            << w.gesture.from.port << " -> " << w.gesture.to.element << "/" << w.gesture.to.port << "\n  elements:";
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (!c.elem_used[i]) continue;
            out << " " << i << "=" << kind_name(c.kind[i]) << c.elem_number[i] << "@" << c.cell[i].col << ","
                << c.cell[i].row << "," << int{c.cell[i].zone};
        }
        out << "\n  links:";
        for (int s = 0; s < SLOT_COUNT; ++s) {
            if (c.link_used[s])
                out << " " << s << ":" << c.link_gate[s] << "<-" << c.link_in[s][0] << "," << c.link_in[s][1];
        }
        out << "\n";
        return out.str();
    }

    void remember(long e, const std::string& description) {
        recent_.push_back("  " + std::to_string(e) + ": " + description);
        if (recent_.size() > RECENT_EVENTS_SHOWN) recent_.pop_front();
    }

    std::string where(long e) const {
        std::ostringstream out;
        out << "seed " << seed_ << ", event " << e << " (rerun: LOGIKON_SOAK_SEED=" << seed_
            << " LOGIKON_SOAK_EVENTS=" << e + 1 << ")\nlast events:\n";
        for (const std::string& line : recent_) out << line << "\n";
        out << "messages of the last event:\n";
        for (const auto& m : sink_.messages) out << "  " << m.text << "\n";
        return out.str();
    }

    void note_save(const std::string& chosen) {
        PendingSave pending;
        pending.path = apply_kyk_extension(chosen);
        pending.messages_before = sink_.messages.size();
        pending.record_trusted = record_trusted_;
        // What is written: the command that saves may go on to replace the
        // record (New after saving the work), in the same event.
        pending.record = state_.circuit;
        pending_save_ = pending;
    }

    // The file just saved must read back as the record that was saved. A
    // save that the program reported as failed, or that the user declined
    // when asked, is not checked.
    void check_pending_save() {
        if (!pending_save_) return;
        const PendingSave pending = *pending_save_;
        pending_save_.reset();
        for (size_t k = pending.messages_before; k < sink_.messages.size(); ++k) {
            if (sink_.messages[k].icon == Icon::Critical) return;
            if (sink_.messages[k].buttons == Buttons::YesNo && sink_.last_answers[k] != Answer::Yes) return;
        }
        const QString path = QString::fromStdString(pending.path);
        QFileInfo info(path);
        if (!info.isFile()) {
            save_faults_.push_back("no file at " + pending.path + " after a save");
            return;
        }
        RecordingSink quiet;
        CIRCUIT_DATA loaded;
        if (!load_circuit(pending.path, loaded, quiet)) {
            save_faults_.push_back("the file saved at " + pending.path + " does not open again");
            return;
        }
        const auto differences = stored_field_differences(pending.record, loaded);
        if (!differences.empty()) {
            std::string text = "the file saved at " + pending.path + " reads back differently:";
            for (size_t k = 0; k < differences.size() && k < 10; ++k) text += "\n    " + differences[k];
            save_faults_.push_back(text);
            return;
        }
        if (pending.record_trusted) {
            trusted_files_.insert(pending.path);
        } else {
            trusted_files_.erase(pending.path);
        }
        ++stats_->saves_checked;
    }

    bool check_after_event(long e, int open_calls_before) {
        check_pending_save();
        stats_->messages += static_cast<long>(sink_.messages.size());
        stats_->dialogs += static_cast<long>(runner_.titles.size());
        if (!save_faults_.empty()) {
            ADD_FAILURE() << save_faults_.front() << "\nat " << where(e);
            return false;
        }

        // An opened file: our own files must come back field for field; a
        // foreign one may be refused, and when it is taken the record holds
        // what the file said, which the rules below need not fit.
        if (dialogs_.open_calls > open_calls_before && !dialogs_.opened.empty()) {
            const std::string path = apply_kyk_extension(dialogs_.opened.back());
            if (trusted_files_.count(path) != 0) {
                record_trusted_ = true;
                RecordingSink quiet;
                CIRCUIT_DATA on_disk;
                if (load_circuit(path, on_disk, quiet)) {
                    const auto differences = stored_field_differences(on_disk, state_.circuit);
                    if (!differences.empty()) {
                        ADD_FAILURE() << "opening " << path << " gave another record: " << differences.front()
                                      << "\nat " << where(e);
                        return false;
                    }
                    ++stats_->opens_checked;
                }
            } else if (!is_empty_record(state_.circuit)) {
                // Whatever else a foreign file may hold, the reader mends or
                // refuses numbers that break the rules.
                const auto misnumbered = numbering_violations(state_.circuit);
                if (!misnumbered.empty()) {
                    ADD_FAILURE() << "a foreign file was taken with " << misnumbered.front() << "\nat " << where(e);
                    return false;
                }
                const auto broken = circuit_invariant_violations(state_.circuit);
                record_trusted_ = broken.empty();
                ++stats_->foreign_loads;
                if (!record_trusted_) {
                    ++stats_->foreign_loads_breaking_rules;
                    stats_->foreign_breaks.push_back("event " + std::to_string(e) + ": " + broken.front());
                }
            }
        }
        if (!record_trusted_ && is_empty_record(state_.circuit)) record_trusted_ = true;
        if (!record_trusted_) return true;

        const auto broken = circuit_invariant_violations(state_.circuit);
        if (!broken.empty()) {
            std::string text;
            for (size_t k = 0; k < broken.size() && k < 10; ++k) text += "\n    " + broken[k];
            ADD_FAILURE() << "the record breaks its rules:" << text << "\nat " << where(e);
            return false;
        }
        for (const auto& m : sink_.messages) {
            if (QString::fromStdString(m.text).contains(QLatin1String("internal error"), Qt::CaseInsensitive)) {
                ADD_FAILURE() << "the program reported \"" << m.text << "\"\nat " << where(e);
                return false;
            }
        }
        stats_->most_elements = std::max(stats_->most_elements, elements_in_use());
        long links = 0;
        for (int s = 0; s < SLOT_COUNT; ++s) links += state_.circuit.link_used[s] ? 1 : 0;
        stats_->most_links = std::max(stats_->most_links, links);
        return true;
    }

    struct PendingSave {
        std::string path;
        size_t messages_before = 0;
        bool record_trusted = true;
        CIRCUIT_DATA record;
    };

    uint64_t seed_;
    long events_;
    std::optional<long> trace_from_;
    Rng rng_;
    Stats* stats_ = nullptr;
    QTemporaryDir dir_;
    AppState state_;
    RandomSink sink_;
    ScriptedModalRunner runner_;
    SoakFileDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::pair<QMenu*, QAction*>> menu_items_;
    Qt::MouseButton held_ = Qt::NoButton;
    // The port aimed at by the press of the gesture (element, port).
    std::optional<std::pair<int, int>> pressed_port_;
    // edit_mode when the held button went down.
    EditMode press_mode_ = EditMode::place;
    Qt::KeyboardModifiers held_modifiers_ = Qt::NoModifier;
    std::deque<std::string> recent_;
    std::optional<PendingSave> pending_save_;
    std::vector<std::string> save_faults_;
    std::set<std::string> trusted_files_;
    // False while the record holds a foreign file's content that breaks the rules.
    bool record_trusted_ = true;
    std::vector<uint8_t> history_start_;
    std::vector<uint8_t> history_end_;
    // The limit dropped the oldest steps since the history began.
    bool start_dropped_ = false;
};

TEST(Soak, RandomUseKeepsTheRecordSoundAndEverySavedFileReadsBack) {
    std::vector<uint64_t> seeds(std::begin(DEFAULT_SEEDS), std::end(DEFAULT_SEEDS));
    if (const auto seed = env_number("LOGIKON_SOAK_SEED")) seeds = {static_cast<uint64_t>(*seed)};
    const long events = env_number("LOGIKON_SOAK_EVENTS").value_or(DEFAULT_EVENTS_PER_SEED);

    std::signal(SIGSEGV, report_crash);
    std::signal(SIGABRT, report_crash);
    std::signal(SIGFPE, report_crash);
    std::signal(SIGBUS, report_crash);
    Watchdog watchdog;
    // Windows come and go; the application stays.
    QApplication::setQuitOnLastWindowClosed(false);

    for (const uint64_t seed : seeds) {
        Stats stats;
        Soak soak(seed, events, env_number("LOGIKON_SOAK_TRACE_FROM"));
        const auto started = std::chrono::steady_clock::now();
        const bool passed = soak.run(stats);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::ostringstream summary;
        summary << "seed " << seed << ": " << stats.events_run << " events in " << seconds << " s, " << stats.windows
                << " windows, " << stats.saves_checked << " saves read back, " << stats.opens_checked
                << " own files opened, " << stats.foreign_loads << " foreign files taken ("
                << stats.foreign_loads_breaking_rules << " breaking the record's rules), " << stats.messages
                << " messages, " << stats.dialogs << " dialogs, at most " << stats.most_elements << " elements and "
                << stats.most_links << " link slots in use\n";
        for (const auto& [what, n] : stats.events) summary << "  " << what << ": " << n << "\n";
        for (const std::string& line : stats.foreign_breaks) summary << "  foreign file taken, " << line << "\n";
        std::printf("%s", summary.str().c_str());
        if (!passed) break;
    }
    current_event.store(-1);
}

}  // namespace
}  // namespace logikon
