#include "support/catenatab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace velk::test {

namespace {

// A control Tab stops at; a control whose focus another takes (a tab control's bar takes the
// tab control's) is not one, its taker is.
bool fermata(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
           !qobject_cast<const QScrollArea*>(w);
}

// The options Tab treats as one stop: an exclusive group, or the auto-exclusive options of one
// parent. Null for any other control.
const QObject* gruppoDi(const QWidget* w)
{
    const auto* opzione = qobject_cast<const QRadioButton*>(w);
    if (!opzione)
        return nullptr;
    if (const QButtonGroup* g = opzione->group())
        return g->exclusive() ? g : nullptr;
    return opzione->autoExclusive() ? opzione->parent() : nullptr;
}

QString nomeDi(const QWidget* w)
{
    const QString nome = w->objectName();
    if (!nome.isEmpty() && !nome.startsWith(QLatin1String("qt_")))
        return nome;
    const QWidget* p = w->parentWidget();
    while (p && (p->objectName().isEmpty() || p->objectName().startsWith(QLatin1String("qt_"))))
        p = p->parentWidget();
    return (p ? p->objectName() + QLatin1Char(':') : QString()) +
           QLatin1String(w->metaObject()->className());
}

// One part of a container: a control, or a widget holding controls, with its place.
struct Parte {
    QRect dove;
    QList<QWidget*> fermate;
};

// Splits the parts where a line across the container (rows: horizontal; columns: vertical)
// crosses none of them.
std::vector<std::vector<Parte>> taglia(std::vector<Parte> parti, bool righe)
{
    const auto inizio = [righe](const Parte& p) { return righe ? p.dove.top() : p.dove.left(); };
    const auto fine = [righe](const Parte& p) {
        return righe ? p.dove.top() + p.dove.height() : p.dove.left() + p.dove.width();
    };
    std::stable_sort(parti.begin(), parti.end(),
                     [&](const Parte& a, const Parte& b) { return inizio(a) < inizio(b); });
    std::vector<std::vector<Parte>> gruppi;
    int limite = INT_MIN;
    for (const Parte& p : parti) {
        if (gruppi.empty() || inizio(p) >= limite)
            gruppi.emplace_back();
        gruppi.back().push_back(p);
        limite = std::max(limite, fine(p));
    }
    return gruppi;
}

// The gaps between groups one after the other: where one ends and the next begins.
std::vector<std::pair<int, int>> spazi(const std::vector<std::vector<Parte>>& gruppi,
                                       bool righe = true)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i + 1 < gruppi.size(); ++i) {
        int fine = INT_MIN;
        for (const Parte& p : gruppi[i])
            fine = std::max(fine, righe ? p.dove.top() + p.dove.height()
                                        : p.dove.left() + p.dove.width());
        int inizio = INT_MAX;
        for (const Parte& p : gruppi[i + 1])
            inizio = std::min(inizio, righe ? p.dove.top() : p.dove.left());
        out.emplace_back(fine, inizio);
    }
    return out;
}

// Whether parts that stand both in rows and in columns are columns of their own (a list beside
// a column of buttons, two columns of frames) rather than the columns of a grid (a form of boxes
// two to a row): a column breaks where the rows across the whole do not.
bool colonneProprie(const std::vector<std::vector<Parte>>& colonne,
                    const std::vector<std::vector<Parte>>& righe)
{
    const auto traRighe = spazi(righe);
    const auto traColonne = spazi(colonne, false);
    const auto largo = [](const std::vector<std::pair<int, int>>& s) {
        int massimo = 0;
        for (const auto& [da, a] : s)
            massimo = std::max(massimo, a - da);
        return massimo;
    };
    // Empty room across the whole, wider than any between the columns, parts rows of its own
    // (the buttons at the foot of a window of columns).
    if (largo(traRighe) > largo(traColonne))
        return false;
    for (const auto& colonna : colonne)
        for (const auto& [da, a] : spazi(taglia(colonna, true)))
            if (std::ranges::none_of(traRighe, [da = da, a = a](const std::pair<int, int>& r) {
                    return da <= r.second && r.first <= a;
                }))
                return true;
    return false;
}

void ordina(std::vector<Parte> parti, QList<QWidget*>& out)
{
    if (parti.size() > 1) {
        const auto righe = taglia(parti, true);
        const auto colonne = taglia(parti, false);
        // Rows, unless the parts also stand in columns of their own.
        const auto& gruppi =
            righe.size() > 1 && (colonne.size() == 1 || !colonneProprie(colonne, righe)) ? righe
                                                                                         : colonne;
        if (gruppi.size() > 1) {
            for (const auto& g : gruppi)
                ordina(g, out);
            return;
        }
        // Parts that overlap both ways: by their top left corner.
        std::stable_sort(parti.begin(), parti.end(), [](const Parte& a, const Parte& b) {
            return std::pair(a.dove.top(), a.dove.left()) < std::pair(b.dove.top(), b.dove.left());
        });
    }
    for (const Parte& p : parti)
        out << p.fermate;
}

void leggi(QWidget* contenitore, QWidget* finestra, QList<QWidget*>& out)
{
    std::vector<Parte> parti;
    for (QObject* figlio : contenitore->children()) {
        auto* w = qobject_cast<QWidget*>(figlio);
        if (!w || w->isWindow() || !w->isVisibleTo(finestra))
            continue;
        // Every part takes its room, a label as much as a box: a line across the window is a
        // break between rows only where nothing stands.
        Parte parte{w->geometry(), {}};
        if (fermata(w)) {
            if (w->isEnabled())
                parte.fermate << w;
        } else {
            leggi(w, finestra, parte.fermate);
        }
        if (!parte.dove.isEmpty())
            parti.push_back(parte);
    }
    ordina(std::move(parti), out);
}

QList<QWidget*> fermateInOrdine(QWidget* finestra)
{
    QList<QWidget*> out;
    leggi(finestra, finestra, out);
    return out;
}

// The names of the stops, a group of options once, under the names of its options.
QStringList nomi(const QList<QWidget*>& fermate)
{
    QStringList out;
    const QObject* ultimoGruppo = nullptr;
    for (QWidget* w : fermate) {
        const QObject* g = gruppoDi(w);
        if (g && g == ultimoGruppo)
            continue;
        ultimoGruppo = g;
        if (!g) {
            out << nomeDi(w);
            continue;
        }
        QStringList opzioni;
        for (QWidget* o : fermate)
            if (gruppoDi(o) == g)
                opzioni << nomeDi(o);
        out << opzioni.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

QStringList ordineDiLettura(QWidget* finestra)
{
    return nomi(fermateInOrdine(finestra));
}

QStringList ordineAtteso(QWidget* finestra, const std::vector<EccezioneTab>& eccezioni)
{
    QStringList ordine = ordineDiLettura(finestra);
    for (const EccezioneTab& e : eccezioni) {
        const QString controllo = QLatin1String(e.controllo);
        const qsizetype qui = ordine.indexOf(controllo);
        if (qui >= 0)
            ordine.removeAt(qui);
        const qsizetype dopo = ordine.indexOf(QLatin1String(e.dopo));
        if (qui < 0 || dopo < 0) {
            // An exception whose controls are not there is out of date: it shows in the result.
            ordine << QStringLiteral("(eccezione senza posto: %1 dopo %2)")
                          .arg(controllo, QLatin1String(e.dopo));
            continue;
        }
        ordine.insert(dopo + 1, controllo);
    }
    return ordine;
}

QStringList catenaTab(QWidget* finestra)
{
    const QList<QWidget*> fermate = fermateInOrdine(finestra);
    if (fermate.isEmpty())
        return {};
    // A stop by its name; a group of options by the names of all of them.
    const QStringList nomiLetti = nomi(fermate);
    const auto nomeFermata = [&](QWidget* f) {
        for (QWidget* w = f; w && w != finestra; w = w->parentWidget()) {
            if (!fermate.contains(w))
                continue;
            if (gruppoDi(w))
                for (const QString& n : nomiLetti)
                    if (n.split(QLatin1Char('|')).contains(nomeDi(w)))
                        return n;
            return nomeDi(w);
        }
        return QStringLiteral("?") + nomeDi(f);
    };
    fermate.front()->setFocus(Qt::TabFocusReason);
    QWidget* inizio = QApplication::focusWidget();
    QStringList catena;
    for (qsizetype i = 0; i < 2 * fermate.size() + 4; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || (i > 0 && f == inizio))
            break;
        catena << nomeFermata(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return catena;
}

} // namespace velk::test
