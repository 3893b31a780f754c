// The page's own texts: the captions of the desktop window's menus,
// toolbar and dialogs, byte for byte, and the few that only the page has.

export const WINDOW_CAPTION = "ΕΥΡΕΣΗ ΛΟΓΙΚΩΝ ΣΥΝΑΡΤΗΣΕΩΝ ΣΥΝΔΥΑΣΤΙΚΩΝ ΚΥΚΛΩΜΑΤΩΝ";
export const TITLE_SEPARATOR = " — ";
export const PROGRAM_TITLE = "LOGIKON";

export const FILE_MENU_CAPTION = "ΑΡΧΕΙO";
export const NEW_CAPTION = "ΔΗΜΙΟΥΡΓΙΑ";
export const OPEN_CAPTION = "ΑΝΟΙΓΜΑ";
export const SAVE_CAPTION = "ΑΠΟΘΗΚΕΥΣΗ";
export const SAVE_AS_CAPTION = "ΑΠΟΘΗΚΕΥΣΗ ΩΣ…";
export const SHARE_CAPTION = "ΣΥΝΔΕΣΜΟΣ ΚΟΙΝΟΠΟΙΗΣΗΣ…";
export const EDIT_MENU_CAPTION = "ΕΠΕΞΕΡΓΑΣΙΑ";
export const UNDO_CAPTION = "ΑΝΑΙΡΕΣΗ (Ctrl+Z)";
export const REDO_CAPTION = "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ (Ctrl+Y)";
export const UNDO_STEP_HEAD = "ΑΝΑΙΡΕΣΗ: ";
export const REDO_STEP_HEAD = "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ: ";
export const MOVE_CAPTION = "ΜΕΤΑΚΙΝΗΣΗ ΣΤΟΙΧΕΙΟΥ (M)";
export const ADD_MENU_CAPTION = "ΠΡΟΣΘΗΚΗ";
export const ADD_CAPTIONS = [
  "ΠΥΛΗ NOT", "ΠΥΛΗ AND", "ΠΥΛΗ OR", "ΠΥΛΗ XOR", "ΠΥΛΗ XNOR", "ΠΥΛΗ NAND",
  "ΠΥΛΗ NOR", "ΜΕΤΑΒΛΗΤΗ W", "ΜΕΤΑΒΛΗΤΗ X", "ΜΕΤΑΒΛΗΤΗ Y", "ΜΕΤΑΒΛΗΤΗ Z", "ΕΞΟΔΟ OUPUT",
];
export const VALUE_CAPTIONS = ["ΔΥΑΔΙΚΗ ΤΙΜΗ W", "ΔΥΑΔΙΚΗ ΤΙΜΗ X", "ΔΥΑΔΙΚΗ ΤΙΜΗ Y", "ΔΥΑΔΙΚΗ ΤΙΜΗ Z"];
export const LINKS_CAPTION = "ΣΥΝΔΕΣΗ ΠΥΛΩΝ (L)";
export const DELETE_MENU_CAPTION = "ΔΙΑΓΡΑΦΗ";
export const DEL_CAPTION = "ΔΙΑΓΡΑΦΗ ΣΤΟΙΧΕΙΟΥ (del)";
export const DEL_LINKS_CAPTION = "ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ (Ctrl + del)";
export const RUN_MENU_CAPTION = "ΕΚΤΕΛΕΣΗ";
export const EXECUTE_CAPTION = "ΕΠΙΛΥΣΗ (Ctrl + Enter)";
export const TRUTH_TABLE_CAPTION = "ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ";
export const SIMPLIFY_CAPTION = "ΑΠΛΟΠΟΙΗΣΗ";
export const SHOW_ALL_OUTPUTS_CAPTION = "ΕΜΦΑΝΙΣΗ ΟΛΩΝ ΤΩΝ ΕΞΟΔΩΝ";
export const SHOW_VALUES_CAPTION = "ΕΜΦΑΝΙΣΗ ΔΥΑΔΙΚΩΝ ΤΙΜΩΝ";
export const HELP_MENU_CAPTION = "HELP";
export const HELP_CAPTION = "ΒΟΗΘΕΙΑ";
export const ABOUT_CAPTION = "ABOUT";

// The toolbar's tooltips.
export const TIP_NEW = "ΔΗΜΙΟΥΡΓΙΑ (ctrl+Ν)";
export const TIP_OPEN = "ΑΝΟΙΓΜΑ (ctrl+O)";
export const TIP_SAVE = "ΑΠΟΘΗΚΕΥΣΗ  (ctrl+S)";
export const TIP_EXECUTE = "ΕΚΤΕΛΕΣΗ (ctrl + Enter)";
export const TIP_LINK = "ΣΥΝΔΕΣΗ (L)";
export const TIP_HELP = "ΒΟΗΘΕΙΑ ΓΙΑ ΤΟΝ ΧΡΗΣΤΗ";

// The 0/1 chooser.
export const VALUE_CAPTION_PREFIX = "ΔΥΑΔΙΚΗ ΤΙΜΗ ΤΗΣ ΜΕΤΑΒΛΗΤΗΣ ";
export const OK_CAPTION = "OK";
export const CANCEL_CAPTION = "Cancel";

// Message boxes' buttons.
export const YES_CAPTION = "Ναι";
export const NO_CAPTION = "Όχι";
export const ABORT_CAPTION = "Άκυρο";

// Only the page has these.
export const SAVE_NAME_LABEL = "ΟΝΟΜΑ ΑΡΧΕΙΟΥ:";
export const SHARE_LABEL = "Ο ΣΥΝΔΕΣΜΟΣ ΑΝΟΙΓΕΙ ΑΥΤΟ ΤΟ ΚΥΚΛΩΜΑ:";
export const COPY_CAPTION = "ΑΝΤΙΓΡΑΦΗ";
export const CLOSE_CAPTION = "ΚΛΕΙΣΙΜΟ";
export const MSG_SHARE_UNREADABLE = "Ο ΣΥΝΔΕΣΜΟΣ ΔΕΝ ΠΕΡΙΕΧΕΙ ΚΥΚΛΩΜΑ ΠΟΥ ΜΠΟΡΕΙ ΝΑ ΔΙΑΒΑΣΤΕΙ !";
export const MSG_LOADING = "ΦΟΡΤΩΣΗ…";
export const EXAM_BADGE = "ΕΞΕΤΑΣΗ";
export const DEFAULT_FILE_NAME = "KYKLOMA.KYK";

// The About message, as the desktop's About box shows it.
export const ABOUT_BOX_CAPTION = "ABOUT ...";
export const ABOUT_LINES = [
  "LOGIKON © οι συντελεστές του έργου LOGIKON. Ελεύθερο λογισμικό: GNU GPL v3 ή νεότερη.",
  "",
  "Σχεδίαση: η ομάδα ανάπτυξης του LOGIKON, για το μάθημα της Ψηφιακής Λογικής " +
    "(εύρεση των λογικών συναρτήσεων συνδυαστικών κυκλωμάτων).",
  "",
  "L O G I K O N   -   1.0.0",
  "Τμήμα - Ίδρυμα: —",
  "Τηλέφωνα: —",
  "Ηλεκτρονικό ταχυδρομείο: —",
];
