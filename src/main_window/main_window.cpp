#include "main_window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <future>

#include "circuit/message_sink.h"
#include "circuit/result_text.h"
#include "circuit/solver.h"
#include "circuit/solver_culprits.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"
#include "main_window/canvas_widgets.h"
#include "main_window/key_codes.h"
#include "main_window/menu_style.h"
#include "main_window/task_pane.h"
#include "main_window/toolbar_icons.h"
#include "main_window/value_dialog.h"
#include "side_windows/design_dialog.h"
#include "side_windows/help_dialog.h"
#include "side_windows/simplification_window.h"
#include "side_windows/truth_table_dialog.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_file_dialogs.h"
#include "toolkit/qt_texts.h"
#include "toolkit/qt_translations.h"

namespace logikon {

namespace {

const char* const WINDOW_CAPTION = N_("ΕΥΡΕΣΗ ΛΟΓΙΚΩΝ ΣΥΝΑΡΤΗΣΕΩΝ ΣΥΝΔΥΑΣΤΙΚΩΝ ΚΥΚΛΩΜΑΤΩΝ");

const char* const FILE_MENU_CAPTION = N_("ΑΡΧΕΙO");
const char* const NEW_CAPTION = N_("ΔΗΜΙΟΥΡΓΙΑ");
const char* const OPEN_CAPTION = N_("ΑΝΟΙΓΜΑ");
const char* const SAVE_CAPTION = N_("ΑΠΟΘΗΚΕΥΣΗ");
const char* const SAVE_AS_CAPTION = N_("ΑΠΟΘΗΚΕΥΣΗ ΩΣ…");
const char* const EXPORT_IMAGE_CAPTION = N_("ΕΞΑΓΩΓΗ ΕΙΚΟΝΑΣ…");
const char* const EXPORT_REPORT_CAPTION = N_("ΕΞΑΓΩΓΗ ΑΝΑΦΟΡΑΣ…");
const char* const PRINT_CAPTION = N_("ΕΚΤΥΠΩΣΗ…");
const char* const EXIT_CAPTION = N_("EXIT");
const char* const RECENT_MENU_CAPTION = N_("ΠΡΟΣΦΑΤΑ ΑΡΧΕΙΑ");
// A recent file that is gone: head, file name, tail.
const char* const MSG_RECENT_MISSING_HEAD = N_("ΤΟ ΑΡΧΕΙΟ ");
const char* const MSG_RECENT_MISSING_TAIL = N_(" ΔΕΝ ΒΡΕΘΗΚΕ ΚΑΙ ΑΦΑΙΡΕΘΗΚΕ ΑΠΟ ΤΑ ΠΡΟΣΦΑΤΑ ΑΡΧΕΙΑ");
// Between the file's name and the caption in the title.
const char* const TITLE_SEPARATOR = " — ";
// The head of the title in exam mode.
const char* const EXAM_TITLE_HEAD = N_("ΕΞΕΤΑΣΗ — ");

// Where the recent files and the open dialog's folder are kept.
const char* const SETTINGS_RECENT_FILES = "recent_files";
const char* const SETTINGS_LAST_FOLDER = "last_folder";

const char* const EDIT_MENU_CAPTION = N_("ΕΠΕΞΕΡΓΑΣΙΑ");
const char* const UNDO_CAPTION = N_("ΑΝΑΙΡΕΣΗ (Ctrl+Z)");
const char* const REDO_CAPTION = N_("ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ (Ctrl+Y)");
const char* const COPY_IMAGE_CAPTION = N_("ΑΝΤΙΓΡΑΦΗ ΕΙΚΟΝΑΣ");
// Tooltips of the undo and redo buttons: the head, then the step's name.
const char* const UNDO_STEP_HEAD = N_("ΑΝΑΙΡΕΣΗ: ");
const char* const REDO_STEP_HEAD = N_("ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ: ");
const char* const MOVE_CAPTION = N_("ΜΕΤΑΚΙΝΗΣΗ ΣΤΟΙΧΕΙΟΥ (M)");

const char* const ADD_MENU_CAPTION = N_("ΠΡΟΣΘΗΚΗ");
const char* const VALUE_CAPTIONS[4] = {N_("ΔΥΑΔΙΚΗ ΤΙΜΗ W"), N_("ΔΥΑΔΙΚΗ ΤΙΜΗ X"), N_("ΔΥΑΔΙΚΗ ΤΙΜΗ Y"),
                                       N_("ΔΥΑΔΙΚΗ ΤΙΜΗ Z")};
const char* const LINKS_CAPTION = N_("ΣΥΝΔΕΣΗ ΠΥΛΩΝ (L)");

const char* const DELETE_MENU_CAPTION = N_("ΔΙΑΓΡΑΦΗ");
const char* const DEL_CAPTION = N_("ΔΙΑΓΡΑΦΗ ΣΤΟΙΧΕΙΟΥ (del)");
const char* const DEL_LINKS_CAPTION = N_("ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ (Ctrl + del)");

const char* const RUN_MENU_CAPTION = N_("ΕΚΤΕΛΕΣΗ");
const char* const EXECUTE_CAPTION = N_("ΕΠΙΛΥΣΗ (Ctrl + Enter)");
const char* const TRUTH_TABLE_CAPTION = N_("ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ");
const char* const SIMPLIFY_CAPTION = N_("ΑΠΛΟΠΟΙΗΣΗ");
const char* const DESIGN_CAPTION = N_("ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ…");
const char* const STEP_DESIGN = N_("ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ");
const char* const SHOW_ALL_OUTPUTS_CAPTION = N_("ΕΜΦΑΝΙΣΗ ΟΛΩΝ ΤΩΝ ΕΞΟΔΩΝ");
const char* const SHOW_VALUES_CAPTION = N_("ΕΜΦΑΝΙΣΗ ΔΥΑΔΙΚΩΝ ΤΙΜΩΝ");
const char* const DESCRIBE_CAPTION = N_("ΠΕΡΙΓΡΑΦΗ ΚΥΚΛΩΜΑΤΟΣ");

const char* const HELP_MENU_CAPTION = N_("HELP");
const char* const HELP_CAPTION = N_("ΒΟΗΘΕΙΑ");
const char* const ABOUT_CAPTION = N_("ABOUT");
const char* const ABOUT_ME_CAPTION = N_("ABOUT ME");

// The language menu reads the same in every language, and each language is
// named in itself, so that a user lost in a language can find the way back.
const char* const LANGUAGE_MENU_CAPTION = "ΓΛΩΣΣΑ / LANGUAGE";  // not translated

// The toolbar's tooltips by position; the positions between are separators.
struct ToolbarTooltip {
    // Counted from 1: the action for a position is kept at toolbar_actions_[position - 1].
    int position;
    const char* tooltip;
};
const ToolbarTooltip TOOLBAR_TOOLTIPS[] = {
    {1, N_("ΔΗΜΙΟΥΡΓΙΑ (ctrl+Ν)")},
    {2, N_("ΑΝΟΙΓΜΑ (ctrl+O)")},
    {3, N_("ΑΠΟΘΗΚΕΥΣΗ  (ctrl+S)")},
    {5, N_("ΕΚΤΕΛΕΣΗ (ctrl + Enter)")},
    {6, N_("ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ")},
    {8, N_("ΕΜΦΑΝΙΣΗ ΟΛΩΝ ΤΩΝ ΕΞΟΔΩΝ")},
    {10, N_("ΕΜΦΑΝΙΣΗ ΔΥΑΔΙΚΩΝ ΤΙΜΩΝ")},
    {13, N_("ΣΥΝΔΕΣΗ (L)")},
    {14, ""},
    {16, N_("ΔΙΑΓΡΑΦΗ ΣΤΟΙΧΕΙΟΥ (del)")},
    {19, N_("ΒΟΗΘΕΙΑ ΓΙΑ ΤΟΝ ΧΡΗΣΤΗ")},
    {TOOLBAR_UNDO_BUTTON, UNDO_CAPTION},
    {TOOLBAR_REDO_BUTTON, REDO_CAPTION},
    {TOOLBAR_MOVE_BUTTON, MOVE_CAPTION},
    {TOOLBAR_SIMPLIFY_BUTTON, SIMPLIFY_CAPTION},
};
// The mode buttons: pressed while their mode is on. Their menu items show no
// mode, so these four keep toolbar actions of their own, which run the
// command's action.
constexpr int LINK_BUTTON = 13;
constexpr int UNLINK_BUTTON = 14;
constexpr int DELETE_BUTTON = 16;

constexpr Rgb TOOL_FRAME_COLOUR = rgb(200, 0, 0);
constexpr QSize MINIMUM_CLIENT_SIZE{800, 600};
constexpr WORLD_POINT PALETTE_EXTENT{156, 156};
constexpr WORLD_POINT PALETTE_SYMBOL_POS{18, 18};

// Hands every message on and keeps the last one's text.
class RememberingSink : public MessageSink {
public:
    explicit RememberingSink(MessageSink& to) : to_(to) {}
    Answer show_message(const std::string& text, Icon icon, Buttons buttons, const std::string& caption) override {
        last = text;
        return to_.show_message(text, icon, buttons, caption);
    }
    std::string last;

private:
    MessageSink& to_;
};

// Rounds the four values one by one, so the right edge can differ by a pixel from the rounded sum:
// left 10.4 and width 20.4 give 10 and 20, an edge at 30, although 30.8 would round to 31.
QRect rect_of(double left, double top, double width, double height) {
    return QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

}  // namespace

MainWindow::MainWindow(AppState& state, MessageSink& sink, ModalRunner& runner, FileDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      sink_(sink),
      runner_(runner),
      dialogs_(dialogs),
      canvas_(1, 1),
      editor_(state_, editing_, canvas_, sink_, *this),
      file_commands_(state_, editing_, sink_, dialogs_, *this),
      exports_(
          state_, sink_, runner_, dialogs_, this,
          [this](Canvas& canvas) {
              SceneView view;
              view.circuit_solved = state_.circuit_solved;
              view.show_values = commands_.show_values->isChecked();
              draw_scene_picture(canvas, state_.circuit, view);
          },
          [this] { return editing_.file_path; }, [this] { return static_cast<int>(canvas_.ScaleWidth()); },
          [this] { return static_cast<int>(canvas_.ScaleHeight()); }) {
    setObjectName(QStringLiteral("FormX"));
    setWindowTitle(qtext(WINDOW_CAPTION));
    setWindowIcon(window_icon());
    // The toolbar's pictures are drawn on a thread of their own while the
    // menus are made; the first text they draw loads the fonts.
    const double ratio = qApp->devicePixelRatio();
    auto pictures = std::async(std::launch::async, [ratio] {
        std::array<ToolbarPictures, TOOLBAR_POSITIONS> drawn;
        for (int n = 1; n <= TOOLBAR_POSITIONS; ++n) drawn[n - 1] = toolbar_pictures(n, ratio);
        return drawn;
    });
    create_menus();
    create_toolbar(pictures.get());
    toolbar_ratio_ = ratio;
    create_controls();
    status_bar_ = statusBar();
    status_bar_->setObjectName(QStringLiteral("status_line"));
    status_bar_->setSizeGripEnabled(false);
    lay_out();
    // Maximised is how the window opens; where no window manager does that,
    // it still covers the screen's free area.
    setGeometry(screen()->availableGeometry());
    lay_out();
    // Below this the canvas, the palette and the result box would overlap.
    setMinimumSize(MINIMUM_CLIENT_SIZE);
    start();
    load_settings();
    // Key presses that no shortcut took, on their way to this window's
    // widgets: see trigger_by_physical_key.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The widgets go after this object: a focus change or an accessibility
    // query on the way must find nothing of it to call.
    canvas_widget_->on_focus = nullptr;
    canvas_widget_->access = {};
}

QAction* MainWindow::add_action(QMenu* menu, const char* name, const char* caption) {
    auto* item = new QAction(this);
    if (caption != nullptr) set_text(item, caption);
    item->setObjectName(QString::fromLatin1(name));
    actions_.insert(item->objectName(), item);
    if (menu != nullptr) menu->addAction(item);
    return item;
}

void MainWindow::create_menus() {
    menu_style_ = new MenuWithoutIconsStyle;
    menu_style_->setParent(this);
    auto make_menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(QString());
        set_title(m, caption);
        m->setObjectName(QString::fromLatin1(name));
        m->setStyle(menu_style_);
        menus_.insert(m->objectName(), m);
        return m;
    };

    QMenu* file_menu = make_menu("file_menu", FILE_MENU_CAPTION);
    QAction* item = commands_.new_circuit = add_action(file_menu, "MENU_NEW", NEW_CAPTION);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(item, &QAction::triggered, this, [this] { file_commands_.new_circuit(); });
    item = commands_.open = add_action(file_menu, "MENU_OPEN", OPEN_CAPTION);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(item, &QAction::triggered, this, [this] { file_commands_.open(); });
    item = commands_.save = add_action(file_menu, "MENU_SAVE", SAVE_CAPTION);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(item, &QAction::triggered, this, [this] { file_commands_.save(); });
    item = commands_.save_as = add_action(file_menu, "MENU_SAVE_AS", SAVE_AS_CAPTION);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(item, &QAction::triggered, this, [this] { file_commands_.save_as(); });
    recent_menu_ = file_menu->addMenu(QString());
    set_title(recent_menu_, RECENT_MENU_CAPTION);
    recent_menu_->setObjectName(QStringLiteral("recent_menu"));
    menus_.insert(recent_menu_->objectName(), recent_menu_);
    // Eight fixed entries, shown as the list fills.
    for (std::size_t i = 0; i < recent_actions_.size(); ++i) {
        const QByteArray name = "MENU_RECENT_" + QByteArray::number(static_cast<int>(i));
        QAction* recent = add_action(recent_menu_, name.constData(), "");
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this,
                [this, recent] { open_recent(recent->data().toString().toStdString()); });
        recent_actions_[i] = recent;
    }
    file_menu->addSeparator();
    item = commands_.export_picture = add_action(file_menu, "MENU_EXPORT_IMAGE", EXPORT_IMAGE_CAPTION);
    connect(item, &QAction::triggered, this, [this] { exports_.export_picture(); });
    item = commands_.export_report = add_action(file_menu, "MENU_EXPORT_REPORT", EXPORT_REPORT_CAPTION);
    connect(item, &QAction::triggered, this, [this] { exports_.export_report(); });
    item = commands_.print = add_action(file_menu, "MENU_PRINT", PRINT_CAPTION);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(item, &QAction::triggered, this, [this] { exports_.print_report(); });
    file_menu->addSeparator();
    item = commands_.exit = add_action(file_menu, "MENU_EXIT", EXIT_CAPTION);
    connect(item, &QAction::triggered, this, [this] { file_commands_.exit(); });

    QMenu* edit_menu = make_menu("edit_menu", EDIT_MENU_CAPTION);
    // The captions name the keys already: the keys are window shortcuts of
    // their own, so that the menu does not show them twice.
    auto add_keys = [this](QAction* target, std::initializer_list<QKeySequence> keys) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, target, &QAction::trigger);
        }
    };
    item = commands_.undo = add_action(edit_menu, "MENU_UNDO", UNDO_CAPTION);
    add_keys(item, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(item, &QAction::triggered, this, [this] { editor_.undo(); });
    item = commands_.redo = add_action(edit_menu, "MENU_REDO", REDO_CAPTION);
    add_keys(item, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(item, &QAction::triggered, this, [this] { editor_.redo(); });
    edit_menu->addSeparator();
    item = commands_.copy_picture = add_action(edit_menu, "MENU_COPY_IMAGE", COPY_IMAGE_CAPTION);
    connect(item, &QAction::triggered, this, [this] { exports_.copy_picture(); });

    QMenu* add_menu = make_menu("check_phase", ADD_MENU_CAPTION);
    connect(add_menu, &QMenu::aboutToShow, this, &MainWindow::refresh_value_items);
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        const QByteArray name = "MENU_ADD_" + QByteArray::number(k);
        // Each kind's caption is its row's in the kinds' table.
        item = commands_.add[k] = add_action(add_menu, name.constData(), kind_info(kind_at_menu_slot(k)).caption_key);
        connect(item, &QAction::triggered, this, [this, k] { choose_tool_from_menu(k); });
    }
    add_menu->addSeparator();
    for (int j = 0; j < 4; ++j) {
        const QByteArray name = "MENU_DIAD_" + QByteArray::number(j);
        item = commands_.value[j] = add_action(add_menu, name.constData(), VALUE_CAPTIONS[j]);
        connect(item, &QAction::triggered, this, [this, j] { ask_variable_value(j); });
    }
    add_menu->addSeparator();
    item = commands_.link = add_action(add_menu, "MENU_LINKS", LINKS_CAPTION);
    connect(item, &QAction::triggered, this, [this] { editor_.enter_link_mode(); });
    item = commands_.move = add_action(add_menu, "MENU_MOVE", MOVE_CAPTION);
    connect(item, &QAction::triggered, this, [this] { editor_.enter_move_mode(); });

    QMenu* delete_menu = make_menu("delete_menu", DELETE_MENU_CAPTION);
    item = commands_.erase = add_action(delete_menu, "MENU_DEL", DEL_CAPTION);
    connect(item, &QAction::triggered, this, [this] { editor_.enter_delete_mode(); });
    item = commands_.unlink = add_action(delete_menu, "MENU_DEL_LINKS", DEL_LINKS_CAPTION);
    connect(item, &QAction::triggered, this, [this] { editor_.enter_unlink_mode(); });

    QMenu* run_menu = make_menu("run_menu", RUN_MENU_CAPTION);
    item = commands_.solve = add_action(run_menu, "MAIN_EXECUTE", EXECUTE_CAPTION);
    connect(item, &QAction::triggered, this, &MainWindow::solve);
    item = commands_.truth_table = add_action(run_menu, "MAIN_PIN_TRUE", TRUTH_TABLE_CAPTION);
    connect(item, &QAction::triggered, this, &MainWindow::show_truth_table_window);
    item = commands_.simplify = add_action(run_menu, "MENU_SIMPLIFY", SIMPLIFY_CAPTION);
    connect(item, &QAction::triggered, this, &MainWindow::show_simplification);
    item = commands_.design = add_action(run_menu, "MENU_DESIGN", DESIGN_CAPTION);
    connect(item, &QAction::triggered, this, &MainWindow::show_design_dialog);
    item = add_action(run_menu, "MENU_DESCRIBE", DESCRIBE_CAPTION);
    connect(item, &QAction::triggered, this, &MainWindow::show_description);
    run_menu->addSeparator();
    item = commands_.show_all_outputs = add_action(run_menu, "MENU_SHOW_ALL", SHOW_ALL_OUTPUTS_CAPTION);
    item->setCheckable(true);
    item->setChecked(true);
    // The switch only decides what the next solve lists.
    item = commands_.show_values = add_action(run_menu, "MENU_SHOW_DIADIC", SHOW_VALUES_CAPTION);
    item->setCheckable(true);
    item->setChecked(false);
    connect(item, &QAction::triggered, this, &MainWindow::show_values_toggled);

    QMenu* help_menu = make_menu("help_menu", HELP_MENU_CAPTION);
    item = commands_.help = add_action(help_menu, "HELP_MENU", HELP_CAPTION);
    connect(item, &QAction::triggered, this, [this] { show_help_window(this, help_file_path(), sink_); });
    // F1 as in every program: the help, beside the window.
    auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help_key, &QShortcut::activated, item, &QAction::trigger);
    help_menu->addSeparator();
    item = commands_.about = add_action(help_menu, "MAIN_ABOUT", ABOUT_CAPTION);
    connect(item, &QAction::triggered, this, [this] { show_about_box(sink_); });
    // A separator and an entry kept in the menu but never shown, with no
    // function of their own.
    QAction* about_me_separator = help_menu->addSeparator();
    about_me_separator->setVisible(false);
    item = commands_.about_me = add_action(help_menu, "MENU_ABOUT_ME", ABOUT_ME_CAPTION);
    item->setVisible(false);
    item->setEnabled(false);

    QMenu* language_menu = menuBar()->addMenu(QString::fromUtf8(LANGUAGE_MENU_CAPTION));
    language_menu->setObjectName(QStringLiteral("language_menu"));
    language_menu->setStyle(menu_style_);
    menus_.insert(language_menu->objectName(), language_menu);
    auto* languages = new QActionGroup(this);
    for (const LanguageInfo& info : LANGUAGES) {
        const QByteArray name = QByteArray("MENU_LANGUAGE_") + info.code;
        item = add_action(language_menu, name.constData(), nullptr);
        item->setText(QString::fromUtf8(info.name));
        item->setCheckable(true);
        item->setChecked(info.language == current_language());
        languages->addAction(item);
        const Language language = info.language;
        connect(item, &QAction::triggered, this, [this, language] { choose_language(language); });
    }
}

void MainWindow::choose_language(Language language) {
    store_language(language);
    if (language == current_language()) return;
    apply_language(*qApp, language);
    // Every open window re-labels itself on this event (changeEvent).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void MainWindow::retranslate() {
    relabel(this);
    for (const LanguageInfo& info : LANGUAGES) {
        QAction* item = action(QStringLiteral("MENU_LANGUAGE_") + QString::fromLatin1(info.code));
        if (item != nullptr) item->setChecked(info.language == current_language());
    }
    update_title();
    update_history_actions();
    redraw_palette_pictures();
    if (simplification_ != nullptr) simplification_->retranslate(state_.circuit);
    if (task_pane_ != nullptr && assignment_) task_pane_->show_assignment(*assignment_);
}

void MainWindow::create_toolbar(const std::array<ToolbarPictures, TOOLBAR_POSITIONS>& pictures) {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The toolbar shows the menu's own actions: one action per command, its
    // enabled and checked state shared. The icon is the toolbar's alone.
    const std::pair<int, QAction*> buttons[] = {
        {1, commands_.new_circuit},
        {2, commands_.open},
        {3, commands_.save},
        {5, commands_.solve},
        {6, commands_.truth_table},
        {8, commands_.show_all_outputs},
        {10, commands_.show_values},
        {13, commands_.link},
        {14, commands_.unlink},
        {16, commands_.erase},
        {19, commands_.help},
        {TOOLBAR_UNDO_BUTTON, commands_.undo},
        {TOOLBAR_REDO_BUTTON, commands_.redo},
        {TOOLBAR_MOVE_BUTTON, commands_.move},
        {TOOLBAR_SIMPLIFY_BUTTON, commands_.simplify},
    };
    for (int n = 1; n <= TOOLBAR_POSITIONS; ++n) {
        QAction* item = nullptr;
        for (const auto& [position, command] : buttons) {
            if (position == n) item = command;
        }
        if (item == nullptr) {
            toolbar_actions_[n - 1] = toolbar_->addSeparator();
            continue;
        }
        const char* tooltip = "";
        for (const ToolbarTooltip& t : TOOLBAR_TOOLTIPS) {
            if (t.position == n) tooltip = t.tooltip;
        }
        if (n == LINK_BUTTON || n == UNLINK_BUTTON || n == DELETE_BUTTON || n == TOOLBAR_MOVE_BUTTON) {
            // Pressed while its mode is on: a two-state action of the toolbar's
            // own that runs the command's action.
            QAction* command = item;
            item = new QAction(this);
            item->setCheckable(true);
            connect(item, &QAction::triggered, command, &QAction::trigger);
        }
        item->setIcon(toolbar_icon(pictures[n - 1]));
        item->setIconVisibleInMenu(false);
        if (*tooltip != '\0') set_tooltip(item, tooltip);
        toolbar_->addAction(item);
        QWidget* button = toolbar_->widgetForAction(item);
        button->setObjectName(QStringLiteral("Toolbar1_%1").arg(n));
        // An action without a tooltip of its own would show its caption.
        if (*tooltip == '\0') button->setToolTip(QString());
        toolbar_actions_[n - 1] = item;
    }
    update_history_actions();
}

void MainWindow::create_controls() {
    background_ = new BackgroundWidget(this);
    background_->setObjectName(QStringLiteral("background"));
    background_->on_press = [this] { canvas_widget_->setFocus(Qt::MouseFocusReason); };
    setCentralWidget(background_);

    canvas_widget_ = new CanvasWidget(canvas_, background_);
    canvas_widget_->setObjectName(QStringLiteral("Pic"));
    canvas_.SetFontSize(6.75);
    canvas_widget_->on_press = [this](int b, int s, double x, double y) {
        // The pointer and the cursor never fight: a press takes the cursor along.
        editor_.cursor_follow_pointer(x, y);
        update_cursor_frame();
        const ElementKind tool = state_.tool_kind;
        editor_.press(b, s, x, y);
        if (state_.tool_kind != tool) redraw_palette_pictures();
    };
    canvas_widget_->on_move = [this](double x, double y) { editor_.move(x, y); };
    canvas_widget_->on_release = [this](int b, int s, double x, double y) { editor_.release(b, s, x, y); };
    canvas_widget_->on_leave = [this] { editor_.pointer_left(); };
    canvas_widget_->on_key = [this](int code, int shift) { key_dispatch(code, shift); };
    canvas_widget_->on_resized = [this] {
        // A new layout draws the canvas once, when it is done.
        if (laying_out_) return;
        canvas_.SetAutoRedraw(true);
        canvas_.Cls();
        draw_scene();
    };

    set_up_canvas_access();

    hint_ = new HintImage(canvas_widget_);
    hint_->setObjectName(QStringLiteral("help_tool"));
    set_tooltip(hint_, HINT_TOOLTIP);
    hint_->hide();
    hint_->on_press = [this](int b, int s, double x, double y) {
        // In link and unlink modes a left press is the start of a wire: it
        // acts where it is, so that the variable's output port, half covered
        // by the image, can be pressed anywhere on its circle.
        const bool wiring = editing_.mode == EditMode::link || editing_.mode == EditMode::unlink;
        const ElementKind tool = state_.tool_kind;
        const bool where_pressed = b == BUTTON_LEFT && wiring;
        const double at_x = where_pressed ? x : hint_rect_.left() + hint_rect_.width() / 2;
        const double at_y = where_pressed ? y : hint_rect_.top() + hint_rect_.height() / 2;
        // As on the canvas, the press takes the cursor along.
        editor_.cursor_follow_pointer(at_x, at_y);
        update_cursor_frame();
        editor_.hint_press(b, s, at_x, at_y);
        if (state_.tool_kind != tool) redraw_palette_pictures();
    };
    hint_->on_move = [this](double x, double y) { editor_.move(x, y); };
    hint_->on_release = [this](int b, int s, double x, double y) {
        editor_.release(b, s, x, y);
        if (hint_hide_pending_ && !hint_->holds_button()) hide_hint();
    };

    result_box_ = new QPlainTextEdit(background_);
    result_box_->setObjectName(QStringLiteral("TEXT_APOTEL"));
    result_box_->setReadOnly(true);
    // Tab goes on to the palette, as from every other control.
    result_box_->setTabChangesFocus(true);
    result_box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    result_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    result_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont result_font(QString::fromUtf8(SANS_FACE), 12);
    result_font.setBold(true);
    result_box_->setFont(result_font);

    for (int i = 0; i < PALETTE_SIZE; ++i) {
        auto* picture = new PaletteWidget(background_);
        picture->setObjectName(QStringLiteral("GR_PIC_%1").arg(i));
        picture->canvas().SetFontSize(6);
        picture->on_click = [this, i] { choose_tool(i); };
        picture->on_arrow = [this, i](int step) {
            // The arrows choose the tool and stay in the palette.
            const int next = (i + step + PALETTE_SIZE) % PALETTE_SIZE;
            choose_tool(next);
            palette_[next]->setFocus(Qt::TabFocusReason);
        };
        picture->setAccessibleName(QString::fromUtf8(kind_info(kind_at_palette_slot(i)).caption_key));
        palette_[i] = picture;
    }
}

void MainWindow::lay_out() {
    // The table's fractions are of the window's outer size, at most the
    // screen's free area: maximised, that is the area itself, as the layout
    // has always been computed.
    const QSize outer = layout_size();
    const double W = outer.width();
    const double H = outer.height();
    laid_out_for_ = outer;
    toolbar_height_ = toolbar_->sizeHint().height();
    const double T = toolbar_height_;
    laying_out_ = true;

    // The table's tops count from the top of the toolbar; the controls sit
    // in the central widget, which starts below it.
    auto place = [T](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(rect_of(left, top - T, width, height));
    };
    // An open assignment's pane takes the right of the canvas and the
    // result box.
    const double pane = task_pane_ != nullptr && task_pane_->isVisibleTo(this) ? 0.2 * W : 0;
    if (pane > 0) place(task_pane_, W / 6 + 0.8 * W - pane + 0.005 * W, T + 0.01 * H, pane - 0.005 * W, 0.87 * H);
    place(canvas_widget_, W / 6, T + 0.01 * H, 0.8 * W - pane, 0.6 * H);
    // The canvas and the pictures are drawn at the screen's resolution.
    canvas_.set_device_pixel_ratio(canvas_widget_->devicePixelRatioF());
    // The widget's resize made the canvas its size already while it is
    // shown; a canvas made again would only cost its pixels' memory anew.
    const int canvas_w = std::max(1, canvas_widget_->width());
    const int canvas_h = std::max(1, canvas_widget_->height());
    if (canvas_.ScaleWidth() != canvas_w || canvas_.ScaleHeight() != canvas_h) canvas_.resize(canvas_w, canvas_h);
    place(result_box_, W / 6, 0.68 * H, 0.8 * W - pane, 0.2 * H);

    auto place_picture = [this, T](int index, double left, double top, double width, double height) {
        palette_[index]->place(rect_of(left, top - T, width, height));
    };
    // The gates in a column, in palette order; below them the variables in
    // two rows, W X and Y Z, and the output.
    int row = 0;
    for (ElementKind kind : all_kinds()) {
        if (element_class(kind) != ElementClass::gate) continue;
        place_picture(kind_info(kind).palette_slot, 0.03 * W, T + 0.03 * H + row * 0.075 * H, 0.1 * W, 0.07 * H);
        ++row;
    }
    const double B = T + 7 * 0.07 * H + 0.08 * H;
    place_picture(kind_info(ElementKind::w).palette_slot, 0.03 * W, B, 0.05 * W, 0.04 * H);
    place_picture(kind_info(ElementKind::x).palette_slot, 0.08 * W, B, 0.05 * W, 0.04 * H);
    place_picture(kind_info(ElementKind::y).palette_slot, 0.03 * W, B + 0.05 * H, 0.05 * W, 0.04 * H);
    place_picture(kind_info(ElementKind::z).palette_slot, 0.08 * W, B + 0.05 * H, 0.05 * W, 0.04 * H);
    place_picture(kind_info(ElementKind::out).palette_slot, 0.055 * W, B + 0.1 * H, 0.06 * W, 0.05 * H);
    laying_out_ = false;
}

// Takes the smaller value in each direction. A maximised window whose frame measures 1936 by 1056
// on a free area of 1920 by 1040 is laid out for 1920 by 1040. Until the window is shown, the
// frame adds nothing to its size.
QSize MainWindow::layout_size() const {
    return frameGeometry().size().boundedTo(screen()->availableGeometry().size());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    relay_out();
}

// Draws on the calling thread, unlike the first set made in the constructor. Separators have no
// picture and are passed over.
void MainWindow::draw_toolbar_icons(double ratio) {
    for (int n = 1; n <= TOOLBAR_POSITIONS; ++n) {
        QAction* item = toolbar_actions_[n - 1];
        if (item != nullptr && !item->isSeparator()) item->setIcon(toolbar_icon(toolbar_pictures(n, ratio)));
    }
    toolbar_ratio_ = ratio;
}

// Reached from resize, show, move and state events, often several in a row. It does its work only
// when the layout size or the pixel ratio has really changed.
void MainWindow::relay_out() {
    // Events can arrive while the constructor is still building; until the palette exists there is
    // nothing to place.
    if (palette_[0] == nullptr) return;
    // Icons are drawn again only for a higher ratio. Going from 1 to 2 draws them anew; going back
    // to 1 keeps the finer ones, which can be scaled down without loss of detail.
    if (devicePixelRatioF() > toolbar_ratio_) draw_toolbar_icons(devicePixelRatioF());
    if (layout_size() == laid_out_for_ && canvas_.device_pixel_ratio() == canvas_widget_->devicePixelRatioF()) return;
    lay_out();
    // The pictures and the canvas are drawn again at their new sizes.
    redraw_palette_pictures();
    redraw_canvas();
}

void MainWindow::start() {
    reset_circuit(state_.circuit);
    editing_.history.clear();
    state_.tool_kind = ElementKind::none;
    hint_rect_ = QRectF(0, 0, canvas_.ScaleWidth() / 20, canvas_.ScaleHeight() / 20);
    hint_->setGeometry(hint_rect_.toRect());
    // Palette and canvas are drawn once, from the reset state: the empty
    // canvas shows the grid alone.
    redraw_palette();
}

ImageCanvas& MainWindow::palette_canvas(int index) {
    return palette_.at(index)->canvas();
}

QWidget* MainWindow::background_widget() const {
    return background_;
}

// Looks up the object name given in add_action, such as MENU_NEW. An unknown name gives a null
// pointer, which the caller has to expect; menu() works the same way.
QAction* MainWindow::action(const QString& name) const {
    return actions_.value(name, nullptr);
}

QMenu* MainWindow::menu(const QString& name) const {
    return menus_.value(name, nullptr);
}

SceneView MainWindow::scene_view() const {
    SceneView view;
    view.tool_kind = editing_.ghost_hidden ? KIND_NONE : state_.tool_kind;
    view.ghost_pos = editing_.ghost_pos;
    view.circuit_solved = state_.circuit_solved;
    view.show_values = commands_.show_values->isChecked();
    view.live_values = live_values_ && view.show_values;
    view.marked = marked_;
    return view;
}

void MainWindow::draw_scene() {
    // Does not clear the canvas, so callers run Cls first or the new scene would lie over the old
    // one. The namespace is needed in the call because this method hides the free function of the
    // same name.
    logikon::draw_scene(canvas_, state_.circuit, scene_view());
}

void MainWindow::begin_frame() {
    if (moves_over_still_) {
        live_scene_.begin_frame(state_.circuit, scene_view());
        return;
    }
    canvas_.Cls();
    draw_scene();
}

void MainWindow::end_frame() {
    live_scene_.end_frame();
}

void MainWindow::redraw_palette_pictures() {
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        ImageCanvas& picture = palette_[i]->canvas();
        picture.SetAutoRedraw(true);
        picture.Cls();
        const ElementKind kind = kind_at_palette_slot(i);
        draw_element(picture, PALETTE_EXTENT, kind, PALETTE_SYMBOL_POS, rgb(0, 0, 0), 0, -1);
        // The red frame marks the tool chosen, and only while it is.
        if (kind == state_.tool_kind) {
            picture.Line(0, 0, picture.ScaleWidth(), picture.ScaleHeight(), TOOL_FRAME_COLOUR, true);
        }
        palette_[i]->update();
    }
    update_mode_indicators();
}

// Sets each button from the mode, so at most one of them is pressed; in a mode outside the table,
// such as place, none is. The cursor is set here too, which also ends one left by
// show_move_refused.
void MainWindow::update_mode_indicators() {
    struct ModeButton {
        int button;
        EditMode mode;
    };
    static constexpr ModeButton MODE_BUTTONS[] = {
        {LINK_BUTTON, EditMode::link},
        {UNLINK_BUTTON, EditMode::unlink},
        {DELETE_BUTTON, EditMode::erase},
        {TOOLBAR_MOVE_BUTTON, EditMode::move},
    };
    for (const ModeButton& b : MODE_BUTTONS) toolbar_action(b.button)->setChecked(editing_.mode == b.mode);
    canvas_widget_->setCursor(mode_cursor(editing_.mode));
}

Qt::CursorShape MainWindow::mode_cursor(EditMode mode) {
    switch (mode) {
        case EditMode::link:
            return Qt::PointingHandCursor;
        case EditMode::unlink:
            return Qt::SplitHCursor;
        case EditMode::erase:
            return Qt::ForbiddenCursor;
        case EditMode::move:
            return Qt::SizeAllCursor;
        default:
            return Qt::CrossCursor;
    }
}

void MainWindow::redraw_palette() {
    redraw_palette_pictures();
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    draw_scene();
}

void MainWindow::clear_and_redraw() {
    editing_.moving_element = -1;
    update_history_actions();
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    canvas_.SetAutoRedraw(false);
    state_.tool_kind = ElementKind::none;
    marked_.clear();
    live_values_ = false;
    show_status({});
    redraw_palette_pictures();
    update_title();
    draw_scene();
    follow_circuit();
}

// Values pass through state_: ask_variable_value fills the dialog_ fields before this call and
// reads them after it.
void MainWindow::show_value_dialog() {
    // The chooser takes the release of the press that opened it.
    end_gesture();
    ValueDialog dialog(state_, this);
    runner_.run_modal(dialog);
}

void MainWindow::show_hint(double left, double top, double width, double height) {
    // A hide still waiting from an earlier press would otherwise take away the image now shown, at
    // the next release.
    hint_hide_pending_ = false;
    // Keeps the position unrounded for the middle used by on_press, while the widget itself gets
    // whole pixels.
    hint_rect_ = QRectF(left, top, width, height);
    hint_->setGeometry(rect_of(left, top, width, height));
    hint_->show();
    hint_->raise();
}

// Qt sends the moves and the release of a press to the widget that took it. While the image holds
// a button it therefore stays visible and the hide is only noted; on_release or end_gesture
// carries it out.
void MainWindow::hide_hint() {
    if (hint_->holds_button()) {
        hint_hide_pending_ = true;
        return;
    }
    hint_hide_pending_ = false;
    hint_->hide();
}

// The button has to be forgotten before the hide: as long as holds_button is true, hide_hint would
// only put it off again, and the release that should carry it out may go to another window.
void MainWindow::end_gesture() {
    editor_.end_gesture();
    hint_->forget_button();
    if (hint_hide_pending_) hide_hint();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        end_gesture();
        // No preview stays under the modal window.
        editor_.pointer_left();
    }
    // The window manager's frame is known only once the window is shown:
    // the layout follows the outer size it gives. On another screen the
    // device pixel ratio may differ: the pictures are drawn again at it.
    const bool ratio_may_change = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                                  || event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    if (event->type() == QEvent::WindowStateChange) QTimer::singleShot(0, this, [this] { fit_on_screen(); });
    if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::WindowStateChange ||
        ratio_may_change) {
        QTimer::singleShot(0, this, [this] { relay_out(); });
    }
    return QMainWindow::event(event);
}

// Installed on the application, so it sees the events of other windows too. The test on window()
// keeps a key pressed in a dialog from running a command here. Returning true ends the key press,
// so the canvas does not get it as well.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && trigger_by_physical_key(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The shortcuts match the key Qt reports, which a Greek-only layout makes
// Ν, Ο, Σ: with no Latin group to fall back on, Ctrl+N would reach no menu
// item. Only a press that no shortcut took gets here.
bool MainWindow::trigger_by_physical_key(const QKeyEvent& event) {
    // Drops flags such as the keypad's, which would make the comparison with a menu shortcut fail.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Without Ctrl the press goes on to the focused widget; on the canvas, plain letters are the
    // business of key_dispatch.
    if (!held.testFlag(Qt::ControlModifier)) return false;
    const int letter = non_latin_letter_key(event);
    if (letter == 0) return false;
    // For Ν on the N key, letter is 78; 78 - 65 = 13, and Key_A + 13 is Key_N. With Ctrl held this
    // equals the shortcut of MENU_NEW. With Shift held as well it does not, because the modifiers
    // have to match exactly.
    const QKeySequence wanted(QKeyCombination(held, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'))));
    for (QAction* item : std::as_const(actions_)) {
        // An action without a shortcut has an empty sequence and cannot match. The search ends at
        // the first match, so one press runs one command.
        if (item->isEnabled() && item->shortcut() == wanted) {
            item->trigger();
            return true;
        }
    }
    return false;
}

void MainWindow::clear_result_box() {
    set_result_text({});
}

void MainWindow::quit() {
    // Set before the windows are closed: closeEvent then accepts without asking file_commands_
    // about the close.
    quitting_ = true;
    QApplication::closeAllWindows();
}

// A close from the window's frame goes through close_requested, and its false keeps the window
// open. While quitting, the short circuit leaves that call out.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (quitting_ || file_commands_.close_requested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::choose_tool(int palette_index) {
    if (palette_index < 0 || palette_index >= PALETTE_SIZE) return;
    if (!kind_allowed(kind_at_palette_slot(palette_index))) return;
    state_.tool_kind = kind_at_palette_slot(palette_index);
    editing_.mode = EditMode::place;
    redraw_palette();
    canvas_widget_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::choose_tool_from_menu(int k) {
    choose_tool(kind_info(add_menu_kind(k)).palette_slot);
}

void MainWindow::key_dispatch(int key_code, int shift) {
    if (cursor_key(key_code, shift)) return;
    const int upper = key_code >= 'a' && key_code <= 'z' ? key_code - 'a' + 'A' : key_code;
    if (key_code == VK_DELETE && shift == 0) editor_.enter_delete_mode();
    if (key_code == VK_DELETE && shift == CTRL_MASK) editor_.enter_unlink_mode();
    if (upper == 'G') {
        // The next kind the palette offers: an assignment's rules skip the
        // gates it does not allow.
        for (int tries = 0; tries < PALETTE_SIZE; ++tries) {
            const int slot = editing_.palette_cycle;
            ++editing_.palette_cycle;
            if (editing_.palette_cycle > PALETTE_SIZE - 1) editing_.palette_cycle = 0;
            if (kind_allowed(kind_at_palette_slot(slot))) {
                choose_tool(slot);
                break;
            }
        }
    }
    if (upper == 'L') editor_.enter_link_mode();
    if (upper == 'M') editor_.enter_move_mode();
    if (key_code == VK_ENTER && shift == CTRL_MASK) solve();
}

void MainWindow::solve() {
    live_values_ = false;
    show_status({});
    RememberingSink sink(sink_);
    state_.solver_failed = solve_circuit(state_.circuit, sink) == SolveStatus::stopped;
    mark_culprits(state_.solver_failed ? find_solver_culprits(state_.circuit).elements : std::vector<int>{});
    set_result_text(logikon::result_text(state_.circuit, commands_.show_all_outputs->isChecked(), "\r\n"));
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    state_.circuit_solved = !state_.solver_failed;
    draw_scene();
    follow_circuit();
    announce(state_.solver_failed ? sink.last : logikon::result_text(state_.circuit, true, "\n"));
}

void MainWindow::set_exam_mode(bool exam) {
    exam_ = exam;
    exports_.set_exam_mode(exam);
    update_title();
    // In exam mode nothing builds a circuit from a function.
    commands_.design->setVisible(!exam);
    commands_.design->setEnabled(!exam);
}

void MainWindow::show_design_dialog() {
    if (exam_mode()) return;
    DesignDialog dialog(this);
    if (runner_.run_modal(dialog) != QDialog::Accepted) return;
    if (dialog.built().status != BuildStatus::built) return;
    if (!file_commands_.may_replace_circuit()) return;
    editor_.replace_circuit(dialog.built().record, STEP_DESIGN);
    clear_result_box();
    redraw_canvas();
}

void MainWindow::build_cover(const BooleanFunction& function, int number, bool pos, int cover) {
    if (exam_mode()) return;
    BuildRequest request;
    request.outputs.push_back({number, function});
    request.form = pos ? CoverForm::pos : CoverForm::sop;
    request.cover = cover + 1;
    const BuildResult result = build_circuit(request);
    if (result.status != BuildStatus::built) {
        sink_.show_message(build_failure_text(result), Icon::Warning);
        return;
    }
    if (!file_commands_.may_replace_circuit()) return;
    editor_.replace_circuit(result.record, STEP_DESIGN);
    clear_result_box();
    redraw_canvas();
}

void MainWindow::show_simplification() {
    const bool first = simplification_ == nullptr;
    if (first) {
        simplification_ = new SimplificationWindow(exam_mode(), this);
        connect(simplification_, &SimplificationWindow::cover_build_requested, this, &MainWindow::build_cover);
    }
    simplification_->follow(state_.circuit);
    if (first || !simplification_->isVisible()) place_beside_simplification();
    simplification_->show();
    simplification_->raise();
    simplification_->activateWindow();
}

// The simplification window stands at the right of the screen's free area;
// the main window keeps the rest, on the left, so that the window covers
// neither the palette nor the canvas. Both fit the free area.
void MainWindow::place_beside_simplification() {
    const QRect available = screen()->availableGeometry();
    const QRect side = simplification_->placement(available);
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (isMaximized() || isFullScreen()) showNormal();
    const QRect main_frame(available.left(), available.top(), side.left() - available.left(), available.height());
    setGeometry(main_frame.marginsRemoved(frame));
    // The side window's own frame is known once it has been shown; until
    // then the main window's stands for it.
    const QWidget* framed = simplification_->isVisible() ? simplification_ : static_cast<const QWidget*>(this);
    const QMargins side_frame(framed->geometry().left() - framed->frameGeometry().left(),
                              framed->geometry().top() - framed->frameGeometry().top(),
                              framed->frameGeometry().right() - framed->geometry().right(),
                              framed->frameGeometry().bottom() - framed->geometry().bottom());
    simplification_->setGeometry(side.marginsRemoved(side_frame));
}

void MainWindow::fit_on_screen() {
    if (isMaximized() || isFullScreen() || isMinimized()) return;
    const QRect available = screen()->availableGeometry();
    if (available.contains(frameGeometry())) return;
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // Restored from maximised: the title bar on the screen, the whole frame
    // inside the free area.
    setGeometry(available.marginsRemoved(frame));
}

void MainWindow::follow_circuit() {
    if (simplification_ != nullptr && simplification_->isVisible()) simplification_->follow(state_.circuit);
}

// result_text_ keeps the text as it was built, with the line ends solve asks for, beside the copy
// shown in the box.
void MainWindow::set_result_text(std::string text) {
    result_text_ = std::move(text);
    result_box_->setPlainText(QString::fromStdString(result_text_));
}

void MainWindow::refresh_value_items() {
    for (int j = 0; j < 4; ++j) {
        QAction* item = commands_.value[j];
        item->setEnabled(false);
        const ElementKind kind = value_menu_kind(j);
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (state_.circuit.elem_used[i] && state_.circuit.kind[i] == kind) {
                item->setEnabled(true);
                break;
            }
        }
    }
}

void MainWindow::ask_variable_value(int j) {
    const ElementKind kind = value_menu_kind(j);
    CIRCUIT_DATA& c = state_.circuit;
    int slot = -1;
    for (int i = 0; i < SLOT_COUNT && slot < 0; ++i) {
        if (c.elem_used[i] && element_class(c.kind[i]) == ElementClass::variable && c.kind[i] == kind) slot = i;
    }
    if (slot < 0) return;
    state_.dialog_value = c.elem_value[slot];
    state_.dialog_var_name = kind_name(kind);
    state_.dialog_confirmed = false;
    show_value_dialog();
    if (state_.dialog_confirmed) editor_.change_value(kind, state_.dialog_value);
}

void MainWindow::circuit_changed(bool from_history) {
    update_history_actions();
    announce(from_history ? std::string() : editing_.history.undo_name());
    update_title();
    // An edit ends what the marks pointed at; the canvas is drawn without them.
    const bool had_marks = !marked_.empty();
    marked_.clear();
    if (from_history) {
        hide_hint();
        clear_result_box();
    }
    const bool live = commands_.show_values->isChecked();
    if (live) {
        // The values shown follow every change. A circuit being built is
        // unfinished as a rule: what stops the solve is outlined and named in
        // the status line, with no box that would take the pointer away, and
        // the values the variables reach are still shown.
        // The solve runs on a copy: the record stays as the step (or the undo)
        // left it, and the canvas works the values out from it.
        MessageLog stops;
        CIRCUIT_DATA solved = state_.circuit;
        state_.solver_failed = solve_circuit(solved, stops) == SolveStatus::stopped;
        state_.circuit_solved = !state_.solver_failed;
        live_values_ = true;
        if (state_.solver_failed) mark_culprits(find_solver_culprits(state_.circuit).elements);
        std::string said;
        for (const std::string& text : stops.texts) said += (said.empty() ? "" : "  ") + text;
        show_status(said);
    }
    if (live || from_history || had_marks) redraw_canvas();
    follow_circuit();
}

void MainWindow::show_status(const std::string& text) {
    if (text.empty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(QString::fromStdString(text));
        // A screen reader hears what the status line says.
        announce(text);
    }
}

QString MainWindow::status_text() const {
    return status_bar_ == nullptr ? QString() : status_bar_->currentMessage();
}

// Changes only the cursor, not the mode. False brings back the cursor that belongs to the current
// mode.
void MainWindow::show_move_refused(bool refused) {
    canvas_widget_->setCursor(refused ? Qt::ForbiddenCursor : mode_cursor(editing_.mode));
}

// Stores the marks without drawing; they show at the next draw. An empty list removes them.
void MainWindow::mark_culprits(std::vector<int> elements) {
    marked_ = std::move(elements);
}

void MainWindow::show_truth_table_window() {
    // The table's refusals are the solver's stops: what they name is marked.
    const SolverCulprits culprits = find_truth_table_culprits(state_.circuit);
    show_truth_table(this, state_.circuit, state_.solver_failed, sink_, runner_, [this] { redraw_canvas(); });
    // With nothing to name, marks from an earlier solve stay as they are.
    if (culprits.stop == SolverStop::None) return;
    mark_culprits(culprits.elements);
    redraw_canvas();
}

// Gives the title with Qt's placeholder resolved, as the user sees it: for a changed file named
// adder, the part "adder[*]" becomes "adder*", and without changes "adder".
QString MainWindow::shown_title() const {
    QString title = windowTitle();
    title.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}

void MainWindow::update_title() {
    const QString path = QString::fromStdString(editing_.file_path);
    setWindowFilePath(path);
    QString caption = qtext(WINDOW_CAPTION);
    // The task's title comes before the program's caption.
    if (assignment_)
        caption = QString::fromStdString(assignment_->title) + QString::fromUtf8(TITLE_SEPARATOR) + caption;
    const QString head = exam_mode() ? qtext(EXAM_TITLE_HEAD) : QString();
    if (path.isEmpty()) {
        setWindowTitle(head + caption + QStringLiteral("[*]"));
    } else {
        setWindowTitle(head + QFileInfo(path).fileName() + QStringLiteral("[*]") + QString::fromUtf8(TITLE_SEPARATOR) +
                       caption);
    }
    setWindowModified(editing_.work_changed);
}

// Keys not stored yet give an empty list and an empty folder, so a first start needs no case of
// its own. The menus have to exist already, because the recent entries are filled from here.
void MainWindow::load_settings() {
    QSettings settings;
    std::vector<std::string> stored;
    for (const QString& path : settings.value(QString::fromLatin1(SETTINGS_RECENT_FILES)).toStringList()) {
        stored.push_back(path.toStdString());
    }
    recent_ = RecentFiles(stored);
    editing_.last_folder = settings.value(QString::fromLatin1(SETTINGS_LAST_FOLDER)).toString().toStdString();
    rebuild_recent_menu();
    update_title();
}

// Writes both settings together. It is called when the list of recent files changes, and the
// folder is stored as it stands at that moment.
void MainWindow::store_settings() {
    QSettings settings;
    QStringList paths;
    for (const std::string& path : recent_.paths()) paths << QString::fromStdString(path);
    settings.setValue(QString::fromLatin1(SETTINGS_RECENT_FILES), paths);
    settings.setValue(QString::fromLatin1(SETTINGS_LAST_FOLDER), QString::fromStdString(editing_.last_folder));
}

// Goes through the fixed entries: the first ones take the paths in order, and the rest are hidden,
// disabled and emptied of their old path. Paths beyond the number of entries are not shown.
void MainWindow::rebuild_recent_menu() {
    const std::vector<std::string>& paths = recent_.paths();
    for (std::size_t i = 0; i < recent_actions_.size(); ++i) {
        QAction* item = recent_actions_[i];
        const bool used = i < paths.size();
        item->setVisible(used);
        item->setEnabled(used);
        const QString path = used ? QString::fromStdString(paths[i]) : QString();
        // The ampersand makes the number a menu key, so 1 picks the first entry. The path is put
        // in last, so a %1 within a file name is not taken for a place to fill.
        item->setText(used ? QStringLiteral("&%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(path)) : QString());
        item->setData(path);
    }
    recent_menu_->setEnabled(!paths.empty());
}

void MainWindow::open_recent(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        recent_.remove(path);
        store_settings();
        rebuild_recent_menu();
        sink_.show_message(tr_text(MSG_RECENT_MISSING_HEAD) + name + tr_text(MSG_RECENT_MISSING_TAIL), Icon::Warning);
        return;
    }
    file_commands_.open_recent(path);
}

void MainWindow::current_file_changed(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // A relative path is made absolute and then tidied as text: /a/b/../c becomes /a/c. The stored
    // entry therefore does not depend on the folder the program is started from.
    recent_.add(QDir::cleanPath(file.absoluteFilePath()).toStdString());
    store_settings();
    rebuild_recent_menu();
    update_title();
}

void MainWindow::update_history_actions() {
    const UndoHistory& history = editing_.history;
    struct Side {
        QAction* item;
        bool enabled;
        const char* caption;
        const char* head;
        const std::string& step;
    };
    const Side sides[] = {
        {commands_.undo, history.can_undo(), UNDO_CAPTION, UNDO_STEP_HEAD, history.undo_name()},
        {commands_.redo, history.can_redo(), REDO_CAPTION, REDO_STEP_HEAD, history.redo_name()},
    };
    for (const Side& side : sides) {
        const QString tip =
            side.enabled ? qtext(side.head) + QString::fromStdString(step_name_text(side.step)) : qtext(side.caption);
        side.item->setEnabled(side.enabled);
        side.item->setToolTip(tip);
    }
}

void MainWindow::show_values_toggled() {
    const bool on = commands_.show_values->isChecked();
    live_values_ = false;
    show_status({});
    if (on) state_.solver_failed = solve_circuit(state_.circuit, sink_) == SolveStatus::stopped;
    redraw_canvas();
}

bool MainWindow::kind_allowed(ElementKind kind) const {
    if (!assignment_ || !assignment_->options.kinds_limited) return true;
    if (element_class(kind) != ElementClass::gate) return true;
    for (const GateLimit& limit : assignment_->options.allowed) {
        if (limit.kind == kind) return true;
    }
    return false;
}

void MainWindow::assignment_opened(const Assignment& assignment, const std::string& /*path*/) {
    assignment_ = assignment;
    if (task_pane_ == nullptr) {
        task_pane_ = new TaskPane(background_);
        task_pane_->on_check = [this] { check_circuit(); };
    }
    task_pane_->show_assignment(assignment);
    task_pane_->show();
    // The palette and the add menu offer the kinds the task allows.
    for (int slot = 0; slot < PALETTE_SIZE; ++slot)
        palette_[slot]->setVisible(kind_allowed(kind_at_palette_slot(slot)));
    for (int k = 0; k < PALETTE_SIZE; ++k) commands_.add[k]->setVisible(kind_allowed(add_menu_kind(k)));
    if (!kind_allowed(state_.tool_kind)) state_.tool_kind = ElementKind::none;
    editing_.palette_cycle = 0;
    // Exam mode holds from now on, in the reports too: a simplification
    // window made before showed the answers, so it goes.
    exports_.set_exam_mode(exam_mode());
    commands_.design->setVisible(!exam_mode());
    commands_.design->setEnabled(!exam_mode());
    if (simplification_ != nullptr && simplification_->exam() != exam_mode()) {
        const bool was_visible = simplification_->isVisible();
        delete simplification_;
        simplification_ = nullptr;
        if (was_visible) show_simplification();
    }
    update_title();
    lay_out();
    redraw_palette();
    redraw_canvas();
}

void MainWindow::check_circuit() {
    if (task_pane_ != nullptr && assignment_) task_pane_->check(state_.circuit);
}

// Clears first, then draws the grid and the scene over it; in another order the grid would cross
// the symbols or the clearing would wipe them.
void MainWindow::redraw_canvas() {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    // Kept as the full redraw has always drawn: the grid here, then the scene,
    // which draws the ghost and the grid once more over it. Not a rule of the
    // picture, only of this redraw.
    draw_grid(canvas_);
    draw_scene();
}

}  // namespace logikon
