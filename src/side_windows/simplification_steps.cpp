/*
 * Turns the recorded working of one Quine–McCluskey minimisation into a single HTML string.
 * steps_html counts the variables and then hands the same string to the section writers in the
 * order of the numbered headings; each appends to it and only reads the form. Primes are linked
 * through linked_prime, whose address comes from prime_link, and prime_of_link turns such an
 * address back into an index. The writers use the indices stored in the form without checking
 * them, so form.steps has to belong to the same form.primes.
 */
#include "side_windows/simplification_steps.h"
#include "texts/texts.h"
#include "toolkit/qt_texts.h"

#include <QStringList>
#include <bit>
#include <string>
#include <vector>

namespace logikon {

namespace {

// The wording is looked up by text() at each use, so a page built after a change of language comes
// out in the new one. Labels ending in a space are joined straight to the number or name that
// follows.
const char* const HEADING_GROUPING = N_("1. ΠΙΝΑΚΑΣ ΟΜΑΔΟΠΟΙΗΣΗΣ (QUINE–McCLUSKEY)");
const char* const GROUPING_NOTE =
    N_("Οι όροι κατά πλήθος άσων· δύο όροι γειτονικών ομάδων που διαφέρουν σε μία μεταβλητή ενώνονται "
       "(η μεταβλητή γίνεται -). ✓: ο όρος ενώθηκε· οι όροι χωρίς ✓ είναι πρωτογενείς. d: μόνο αδιάφοροι.");
const char* const LABEL_COLUMN = N_("ΣΤΗΛΗ ");
const char* const LABEL_GROUP = N_("άσοι");
const char* const LABEL_PATTERN = N_("όρος");
const char* const LABEL_ROWS = N_("γραμμές");
const char* const LABEL_MERGES = N_("Ενώσεις: ");
const char* const HEADING_PRIMES = N_("2. ΠΡΩΤΟΓΕΝΕΙΣ ΟΡΟΙ");
const char* const HEADING_CHART = N_("3. ΠΙΝΑΚΑΣ ΚΑΛΥΨΗΣ");
const char* const CHART_NOTE = N_("* : ουσιώδης πρωτογενής όρος· σκιασμένο: ο όρος που τον κάνει ουσιώδη.");
const char* const HEADING_ESSENTIALS = N_("4. ΟΥΣΙΩΔΕΙΣ ΠΡΩΤΟΓΕΝΕΙΣ ΟΡΟΙ");
const char* const NONE = N_("κανένας");
const char* const ONLY_ONE_COVERS = N_(": μόνος αυτός καλύπτει τον ");
const char* const LEFT_TO_COVER = N_("Μένουν να καλυφθούν: ");
const char* const NOTHING_LEFT = N_("Οι ουσιώδεις όροι καλύπτουν τα πάντα.");
const char* const HEADING_REDUCTIONS = N_("5. ΑΠΛΟΠΟΙΗΣΕΙΣ ΤΟΥ ΠΙΝΑΚΑ");
const char* const NO_REDUCTIONS = N_("Καμία.");
const char* const COVERS_NOTHING = N_(" αφαιρείται: δεν καλύπτει κανέναν από όσους μένουν.");
const char* const ROW_DOMINATED = N_(" αφαιρείται: ο ");
const char* const ROW_DOMINATED_END = N_(" καλύπτει όσους καλύπτει κι αυτός, με λιγότερα γράμματα.");
// %1 the minterm removed, %2 the one whose primes all cover it.
const char* const COLUMN_DOMINATED = N_("Ο %1 αφαιρείται: όποιος όρος καλύπτει τον %2 καλύπτει και αυτόν.");
const char* const SECONDARY_ESSENTIAL = N_(" γίνεται ουσιώδης: μόνος αυτός καλύπτει πια τον ");
const char* const HEADING_PETRICK = N_("6. ΜΕΘΟΔΟΣ PETRICK");
const char* const PETRICK_CYCLIC = N_("Ο πίνακας που μένει είναι κυκλικός: ");
const char* const PETRICK_PRODUCT = N_("Το γινόμενο των αθροισμάτων: ");
const char* const PETRICK_EXPANDED = N_("Μετά τις πράξεις και την απορρόφηση: ");
const char* const PETRICK_CHEAPEST = N_("Οι φθηνότεροι: ");
const char* const HEADING_COVERS = N_("ΕΛΑΧΙΣΤΕΣ ΚΑΛΥΨΕΙΣ");

QString text(const char* t) {
    return QString::fromUtf8(tr_text(t));
}

// Form texts go into the page as HTML, where <, > and & would otherwise be read as markup.
QString escaped(const std::string& t) {
    return QString::fromStdString(t).toHtmlEscaped();
}

// Names count from 1 while links count from 0: prime 0 is shown as P1 but its address is
// "prime:0".
QString prime_name(int prime) {
    return QStringLiteral("P%1").arg(prime + 1);
}

// prime must be a valid index into form.primes when with_text is set, since its text is then read
// without a range check.
QString linked_prime(const MinimalForm& form, int prime, bool with_text) {
    QString shown = prime_name(prime);
    if (with_text) shown += QStringLiteral(" = ") + escaped(form.primes[static_cast<std::size_t>(prime)].text);
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(prime_link(prime), shown);
}

// Bit r of the mask stands for row r, up to the 16 rows of four variables. 0x00A0 has bits 5 and 7
// set and gives {5, 7}, in ascending order; 0 gives an empty list.
std::vector<int> rows_in(uint16_t mask) {
    std::vector<int> rows;
    for (int r = 0; r < 16; ++r) {
        if ((mask >> r) & 1) rows.push_back(r);
    }
    return rows;
}

QString numbers(const std::vector<int>& rows) {
    QStringList parts;
    for (int r : rows) parts << QString::number(r);
    return parts.join(QLatin1Char(','));
}

// "m5" or "M5".
QString term_name(int row, bool pos) {
    return QString(pos ? QLatin1Char('M') : QLatin1Char('m')) + QString::number(row);
}

// Rows 5 and 7 give "m(5,7)", or "M(5,7)" for a product of sums.
QString term_list(const std::vector<int>& rows, bool pos) {
    return QString(pos ? QLatin1Char('M') : QLatin1Char('m')) + QLatin1Char('(') + numbers(rows) + QLatin1Char(')');
}

// The prime whose cube is term, -1 when none.
int prime_of_term(const MinimalForm& form, const Implicant& term) {
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        if (form.primes[i].term == term) return static_cast<int>(i);
    }
    return -1;
}

// The heading is inserted unescaped, so neither a constant nor its translation may hold characters
// that mean something in HTML.
QString heading(const char* t) {
    return QStringLiteral("<h3>%1</h3>").arg(text(t));
}

// Writes one table for each column that has terms, followed by the merges that led to the next
// column. n is the number of variables, which implicant_pattern needs to write out a term.
void grouping(QString& html, const MinimalForm& form, int n) {
    const QmSteps& s = form.steps;
    html += heading(HEADING_GROUPING) + QStringLiteral("<p>%1</p>").arg(text(GROUPING_NOTE));
    for (std::size_t k = 0; k < s.columns.size(); ++k) {
        const QmColumn& column = s.columns[k];
        // k still advances past an empty column, so the later ones keep their own numbers.
        if (column.terms.empty()) continue;
        html += QStringLiteral("<p><b>%1%2</b></p>").arg(text(LABEL_COLUMN)).arg(k + 1);
        html += QStringLiteral(
                    "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">"
                    "<tr><th>%1</th><th>%2</th><th>%3</th><th></th></tr>")
                    .arg(text(LABEL_GROUP), text(LABEL_PATTERN), text(LABEL_ROWS));
        // The count of ones is printed only where it differs from the row above: counts 0, 1, 1, 2
        // show as 0, 1, blank, 2. No count equals -1, so the first row shows its own.
        int last_group = -1;
        for (const QmTerm& t : column.terms) {
            // A ticked term was merged and is not prime, so it is not looked up. An unticked term
            // is marked with its prime's link, or left without a mark when form.primes does not
            // hold it.
            const int prime = t.ticked ? -1 : prime_of_term(form, t.term);
            QString mark = t.ticked ? QStringLiteral("✓") : QString();
            if (prime >= 0) mark = linked_prime(form, prime, false);
            html += QStringLiteral("<tr><td align=\"center\">%1</td><td><tt>%2</tt></td><td>%3%4</td><td>%5</td></tr>")
                        .arg(t.ones == last_group ? QString() : QString::number(t.ones),
                             QString::fromStdString(implicant_pattern(t.term, n)), numbers(rows_in(t.rows)),
                             t.only_dont_cares ? QStringLiteral(" d") : QString(), mark);
            last_group = t.ones;
        }
        html += QStringLiteral("</table>");
        // A merge's result is an index into the following column, so the last column can list
        // none.
        if (!column.merges.empty() && k + 1 < s.columns.size()) {
            QStringList merges;
            for (const QmMerge& m : column.merges) {
                // first and second index this column, result the next one. With three variables,
                // rows 5 (101) and 7 (111) are shown as "(5)+(7) → 1-1".
                const QmTerm& a = column.terms[static_cast<std::size_t>(m.first)];
                const QmTerm& b = column.terms[static_cast<std::size_t>(m.second)];
                const QmTerm& r = s.columns[k + 1].terms[static_cast<std::size_t>(m.result)];
                merges << QStringLiteral("(%1)+(%2) → <tt>%3</tt>")
                              .arg(numbers(rows_in(a.rows)), numbers(rows_in(b.rows)),
                                   QString::fromStdString(implicant_pattern(r.term, n)));
            }
            html += QStringLiteral("<p>%1%2</p>").arg(text(LABEL_MERGES), merges.join(QStringLiteral("; ")));
        }
    }
}

// The rows listed here come from p.rows, whereas the chart tests p.minterms; the two masks are
// separate fields.
void primes(QString& html, const MinimalForm& form, bool pos) {
    html += heading(HEADING_PRIMES) + QStringLiteral("<p>");
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        const PrimeImplicant& p = form.primes[i];
        html += QStringLiteral("%1 &nbsp; <tt>%2</tt> &nbsp; %3<br>")
                    .arg(linked_prime(form, static_cast<int>(i), true), QString::fromStdString(p.pattern),
                         term_list(rows_in(p.rows), pos));
    }
    html += QStringLiteral("</p>");
}

void chart(QString& html, const MinimalForm& form, bool pos) {
    const QmSteps& s = form.steps;
    html += heading(HEADING_CHART) + QStringLiteral("<p>%1</p>").arg(text(CHART_NOTE));
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\"><tr><th></th>");
    for (int m : s.chart_minterms) html += QStringLiteral("<th>%1</th>").arg(term_name(m, pos));
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        // The minterm that makes this prime essential, or -1. It decides both the star and the
        // shaded cell; as no column is numbered -1, a prime that is not essential gets neither.
        int why = -1;
        for (const QmSteps::Essential& e : s.essentials) {
            if (e.prime == static_cast<int>(i)) why = e.minterm;
        }
        html += QStringLiteral("<tr><td>%1%2</td>")
                    .arg(linked_prime(form, static_cast<int>(i), true), why >= 0 ? QStringLiteral(" *") : QString());
        for (int m : s.chart_minterms) {
            // The cell has a cross when the bit numbered by the column's minterm is set in the
            // prime's mask.
            const bool covers = (form.primes[i].minterms >> m) & 1;
            const QString shade = m == why ? QStringLiteral(" bgcolor=\"#ffe060\"") : QString();
            html +=
                QStringLiteral("<td align=\"center\"%1>%2</td>").arg(shade, covers ? QStringLiteral("×") : QString());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
}

void essentials(QString& html, const MinimalForm& form, bool pos) {
    const QmSteps& s = form.steps;
    html += heading(HEADING_ESSENTIALS) + QStringLiteral("<p>");
    if (s.essentials.empty()) html += text(NONE) + QStringLiteral("<br>");
    for (const QmSteps::Essential& e : s.essentials) {
        html += linked_prime(form, e.prime, true) + text(ONLY_ONE_COVERS) + term_name(e.minterm, pos) +
                QStringLiteral("<br>");
    }
    // The + binds tighter than ?:, so the list of terms belongs to the second choice alone.
    html += s.minterms_left.empty() ? text(NOTHING_LEFT) : text(LEFT_TO_COVER) + term_list(s.minterms_left, pos);
    html += QStringLiteral("</p>");
}

void reductions(QString& html, const MinimalForm& form, bool pos) {
    const QmSteps& s = form.steps;
    // With nothing left after the essential primes the section is dropped altogether. The "none"
    // text is for a chart that still has minterms but allowed no reduction.
    if (s.minterms_left.empty()) return;
    html += heading(HEADING_REDUCTIONS) + QStringLiteral("<p>");
    if (s.reductions.empty()) html += text(NO_REDUCTIONS);
    for (const ChartReduction& r : s.reductions) {
        // The kind decides what removed and by are. Both are primes for row dominance and both
        // minterms for column dominance; a secondary essential has its prime in removed and the
        // minterm in by. Mixing them up would link to the wrong prime.
        switch (r.kind) {
            case ChartReduction::Kind::PrimeCoversNothing:
                html += linked_prime(form, r.removed, true) + text(COVERS_NOTHING);
                break;
            case ChartReduction::Kind::RowDominance:
                html += linked_prime(form, r.removed, true) + text(ROW_DOMINATED) + linked_prime(form, r.by, true) +
                        text(ROW_DOMINATED_END);
                break;
            case ChartReduction::Kind::ColumnDominance:
                html += text(COLUMN_DOMINATED).arg(term_name(r.removed, pos), term_name(r.by, pos));
                break;
            case ChartReduction::Kind::SecondaryEssential:
                html += linked_prime(form, r.removed, true) + text(SECONDARY_ESSENTIAL) + term_name(r.by, pos);
                break;
        }
        html += QStringLiteral("<br>");
    }
    html += QStringLiteral("</p>");
}

// Names are set side by side as a product: primes 0 and 2 give P1P3.
QString prime_product(const MinimalForm& form, const std::vector<int>& primes) {
    QString t;
    for (int p : primes) t += linked_prime(form, p, false);
    return t;
}

void petrick(QString& html, const MinimalForm& form, bool pos) {
    const QmSteps& s = form.steps;
    // Petrick's method is shown only for a chart that stayed cyclic after the reductions.
    if (!s.cyclic) return;
    const PetrickSteps& p = s.petrick;
    html += heading(HEADING_PETRICK) + QStringLiteral("<p>") + text(PETRICK_CYCLIC) + term_list(p.minterms, pos) +
            QStringLiteral("<br>") + text(PETRICK_PRODUCT);
    // Each sum lists the primes of which at least one must be taken. Sums {0,1} and {1,2} print as
    // (P1+P2)(P2+P3), which multiplies out and absorbs to P2 + P1P3. The products themselves are
    // read from the steps, not worked out here.
    for (const std::vector<int>& sum : p.sums) {
        QStringList names;
        for (int prime : sum) names << linked_prime(form, prime, false);
        html += QLatin1Char('(') + names.join(QLatin1Char('+')) + QLatin1Char(')');
    }
    html += QStringLiteral("<br>") + text(PETRICK_EXPANDED);
    QStringList products;
    for (const std::vector<int>& product : p.products) products << prime_product(form, product);
    html += products.join(QStringLiteral(" + ")) + QStringLiteral("<br>") + text(PETRICK_CHEAPEST);
    QStringList cheapest;
    // minimal holds positions in p.products, not prime numbers.
    for (int i : p.minimal) cheapest << prime_product(form, p.products[static_cast<std::size_t>(i)]);
    html += cheapest.join(QStringLiteral(", ")) + QStringLiteral("</p>");
}

void covers(QString& html, const MinimalForm& form) {
    html += heading(HEADING_COVERS) + QStringLiteral("<p>");
    // covers and texts run in parallel: texts[c] is the written form of the primes in covers[c].
    for (std::size_t c = 0; c < form.covers.size(); ++c) {
        html += QStringLiteral("%1. <b>%2</b> &nbsp; (").arg(c + 1).arg(escaped(form.texts[c]));
        QStringList names;
        for (int prime : form.covers[c]) names << linked_prime(form, prime, false);
        html += names.join(QStringLiteral(", ")) + QStringLiteral(")<br>");
    }
    html += QStringLiteral("</p>");
}

}  // namespace

// The prefix and the index counted from 0 must stay as prime_of_link expects them.
QString prime_link(int prime) {
    return QStringLiteral("prime:%1").arg(prime);
}

int prime_of_link(const QString& link) {
    if (!link.startsWith(QStringLiteral("prime:"))) return -1;
    bool ok = false;
    // Six characters, "prime:", are skipped: "prime:3" gives 3, while "prime:" and "prime:x" fail
    // to convert and give -1. The upper limit is not known here, so the caller compares the result
    // with the number of primes.
    const int prime = link.mid(6).toInt(&ok);
    return ok ? prime : -1;
}

QString steps_html(const MinimalForm& form, uint8_t vars, bool product_of_sums) {
    // vars has one bit for each variable, so 0b1011 gives n = 3.
    const int n = std::popcount(static_cast<unsigned>(vars));
    QString html;
    // grouping and covers do not take product_of_sums: one prints bare row numbers, the other the
    // ready texts, and neither writes an m or M.
    grouping(html, form, n);
    primes(html, form, product_of_sums);
    chart(html, form, product_of_sums);
    essentials(html, form, product_of_sums);
    reductions(html, form, product_of_sums);
    petrick(html, form, product_of_sums);
    covers(html, form);
    return html;
}

}  // namespace logikon
