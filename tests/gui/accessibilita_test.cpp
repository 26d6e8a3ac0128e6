#include "support/finestreprogramma.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

using namespace velk;

namespace {

// What a screen reader reads as the name of a widget's part (a tab, a menu item).
QString nomeLetto(QAccessibleInterface* i)
{
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// What a screen reader reads as the name of a control. Two of Qt's fallbacks name nothing: on
// this platform a combo's name is its current text, and a control without a name of its own
// takes the title of the frame round it, shared by every control in the frame. A combo is named
// by its accessible name or by a label, which the reader finds through the label relation.
QString nomeLetto(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (qobject_cast<QComboBox*>(w)) {
        if (!w->accessibleName().trimmed().isEmpty())
            return w->accessibleName().trimmed();
        for (const auto& [etichetta, relazione] : i->relations(QAccessible::Label))
            if (qobject_cast<QLabel*>(etichetta->object()))
                return nomeLetto(etichetta);
        return {};
    }
    const QString nome = nomeLetto(i);
    if (auto* cornice = qobject_cast<QGroupBox*>(w->parentWidget());
        cornice && w->accessibleName().isEmpty() && !qobject_cast<QAbstractButton*>(w) &&
        nome == QString(cornice->title()).remove(QLatin1Char('&')).trimmed())
        return {};
    return nome;
}

// The control as the report names it.
QString chi(const QWidget* w)
{
    const QString nome =
        w->objectName().isEmpty() ? QStringLiteral("(senza nome)") : w->objectName();
    return nome + QLatin1Char(' ') + QLatin1String(w->metaObject()->className());
}

// The controls a user reaches and a screen reader must name; a tab bar is named tab by tab.
bool interattivo(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// A part Qt builds inside a control (a combo's box, a spin box's box), read through its owner.
bool parteInterna(const QWidget* w, const QWidget* finestra)
{
    // The menu bar's overflow button and the like: Qt's own, named by Qt.
    if (w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QTabBar*>(w))
        return true;
    for (const QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The access key of a caption ("&Salva" gives 's'); a null character for none ("&&" is a plain
// ampersand).
QChar tastoAccesso(const QString& testo)
{
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo[i] != QLatin1Char('&'))
            continue;
        if (testo[i + 1] != QLatin1Char('&'))
            return testo[i + 1].toLower();
        ++i;
    }
    return {};
}

// One window in one of its states (a tab page, a panel open): what a screen reader cannot name
// and which access keys two visible controls share.
class Esame final : public test::Visita {
  public:
    explicit Esame(QString finestra) : m_finestra(std::move(finestra)) {}

    // Looks at `w` as it stands, shown; `stato` names the page or panel for the report.
    void esamina(QWidget& w, const QString& stato = {}) override
    {
        if (!w.isVisible())
            w.show();
        QApplication::processEvents();
        const QString dove = stato.isEmpty() ? m_finestra : m_finestra + QLatin1Char('/') + stato;

        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!interattivo(c) || parteInterna(c, &w))
                continue;
            if (auto* tabs = qobject_cast<QTabBar*>(c)) {
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(tabs);
                for (int t = 0; i && t < i->childCount(); ++t)
                    if (nomeLetto(i->child(t)).isEmpty())
                        m_senzaNome.insert(QStringLiteral("%1: scheda %2 di %3")
                                               .arg(m_finestra)
                                               .arg(t)
                                               .arg(chi(tabs->parentWidget())));
                continue;
            }
            if (nomeLetto(c).isEmpty())
                m_senzaNome.insert(m_finestra + QStringLiteral(": ") + chi(c));
        }

        std::map<QChar, QStringList> tasti;
        const auto conta = [&](const QString& testo) {
            if (const QChar t = tastoAccesso(testo); !t.isNull())
                tasti[t] << testo;
        };
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&w) || parteInterna(c, &w))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                conta(b->text());
            else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
                conta(l->text());
            else if (auto* g = qobject_cast<QGroupBox*>(c))
                conta(g->title());
            else if (auto* tabs = qobject_cast<QTabBar*>(c))
                for (int t = 0; t < tabs->count(); ++t)
                    conta(tabs->tabText(t));
        }
        if (auto* mw = qobject_cast<QMainWindow*>(&w))
            for (QAction* a : mw->menuBar()->actions())
                conta(a->text());
        for (const auto& [tasto, testi] : tasti)
            if (testi.size() > 1)
                m_tastiDoppi.insert(
                    QStringLiteral("%1: Alt+%2 (%3)")
                        .arg(dove, QString(tasto).toUpper(), testi.join(QStringLiteral(", "))));
    }

    // Every item of every menu of the menu bar, and the access keys within each menu.
    void esaminaMenu(QMainWindow& w) override
    {
        std::function<void(QMenu*)> menu = [&](QMenu* m) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(m);
            for (int v = 0; i && v < i->childCount(); ++v) {
                QAccessibleInterface* voce = i->child(v);
                if (voce->role() != QAccessible::Separator && nomeLetto(voce).isEmpty())
                    m_senzaNome.insert(QStringLiteral("%1: voce %2 del menu %3")
                                           .arg(m_finestra)
                                           .arg(v)
                                           .arg(m->title()));
            }
            std::map<QChar, QStringList> tasti;
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                if (const QChar t = tastoAccesso(a->text()); !t.isNull())
                    tasti[t] << a->text();
                if (a->menu())
                    menu(a->menu());
            }
            for (const auto& [tasto, testi] : tasti)
                if (testi.size() > 1)
                    m_tastiDoppi.insert(QStringLiteral("%1/%2: %3 (%4)")
                                            .arg(m_finestra, m->title(), QString(tasto).toUpper(),
                                                 testi.join(QStringLiteral(", "))));
        };
        for (QAction* a : w.menuBar()->actions())
            if (a->menu())
                menu(a->menu());
    }

    const std::set<QString>& senzaNome() const { return m_senzaNome; }
    const std::set<QString>& tastiDoppi() const { return m_tastiDoppi; }

  private:
    QString m_finestra;
    std::set<QString> m_senzaNome;
    std::set<QString> m_tastiDoppi;
};

// Access keys that the program's own captions share, kept as its users know them: the key
// presses the one nearest the focus (gui/tastiera.h).
const std::set<QString> kCaptionsDegliUtenti = {
    // The catalogue panel's "&Esci" beside the Normativa page's "&Esci e salva".
    QStringLiteral("frmTabInterna/catalogo: Alt+E (&Esci e salva, &Esci)"),
    // The treaty finder's "&Abbandona" and "&Clear" beside the first page's "&Abbandona" and
    // "Salva e &clear".
    QStringLiteral("frmTabAltraFonte/trattati: Alt+A (&Abbandona, &Abbandona)"),
    QStringLiteral("frmTabAltraFonte/trattati: Alt+C (Salva e &clear, &Clear)"),
    // The list editor's "&Nuova sigla" beside "A&nnulla".
    QStringLiteral("frmFileSigle/lista: Alt+N (A&nnulla, &Nuova sigla)"),
};

QString elenco(const std::set<QString>& righe)
{
    QStringList l(righe.begin(), righe.end());
    return l.join(QLatin1Char('\n'));
}

class Accessibilita : public ::testing::TestWithParam<test::CasoFinestra> {};

} // namespace

// Every control of every window is read out by a screen reader (by its label, its caption or
// its own name), and no two controls in sight share an access key.
TEST_P(Accessibilita, EveryControlHasANameAndItsOwnAccessKey)
{
    test::Ambiente ambiente;
    Esame esame(QLatin1String(GetParam().nome));
    GetParam().esamina(ambiente, esame);
    EXPECT_TRUE(esame.senzaNome().empty()) << "Senza nome:\n"
                                           << elenco(esame.senzaNome()).toStdString();
    // An allowed clash that is gone leaves the list.
    const QString nome = QLatin1String(GetParam().nome);
    for (const QString& ammesso : kCaptionsDegliUtenti) {
        if (ammesso.startsWith(nome + QLatin1Char('/')) ||
            ammesso.startsWith(nome + QLatin1Char(':'))) {
            EXPECT_TRUE(esame.tastiDoppi().contains(ammesso)) << ammesso.toStdString();
        }
    }
    std::set<QString> doppi;
    std::ranges::set_difference(esame.tastiDoppi(), kCaptionsDegliUtenti,
                                std::inserter(doppi, doppi.end()));
    EXPECT_TRUE(doppi.empty()) << "Tasti di accesso doppi:\n" << elenco(doppi).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Finestre, Accessibilita, ::testing::ValuesIn(test::finestreDelProgramma()),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace {

// The outer ring of a control's pixels, where its frame is drawn.
QList<QRgb> bordo(QWidget* w)
{
    const QImage img = w->grab().toImage();
    QList<QRgb> punti;
    for (int x = 0; x < img.width(); ++x)
        punti << img.pixel(x, 0) << img.pixel(x, img.height() - 1);
    for (int y = 1; y + 1 < img.height(); ++y)
        punti << img.pixel(0, y) << img.pixel(img.width() - 1, y);
    return punti;
}

// Every list and multi-line box in sight, given the focus as Tab gives it: its frame
// looks otherwise than without the focus, and what it shows inside stays where it was.
class CorniceDelFuoco final : public test::Visita {
  public:
    explicit CorniceDelFuoco(QString finestra) : m_finestra(std::move(finestra)) {}

    void esamina(QWidget& w, const QString& stato = {}) override
    {
        if (!w.isVisible())
            w.show();
        QApplication::setActiveWindow(w.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
        const QString dove = stato.isEmpty() ? m_finestra : m_finestra + QLatin1Char('/') + stato;

        QList<QAbstractScrollArea*> caselle;
        QWidget* altrove = nullptr; // a control to leave the focus on while the boxes are seen
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus ||
                parteInterna(c, &w))
                continue;
            if (qobject_cast<QListWidget*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                qobject_cast<QTextEdit*>(c))
                caselle << static_cast<QAbstractScrollArea*>(c);
            else if (!altrove && qobject_cast<QAbstractButton*>(c))
                altrove = c;
        }
        if (caselle.isEmpty())
            return;
        ASSERT_NE(altrove, nullptr) << dove.toStdString();
        altrove->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();

        for (QAbstractScrollArea* c : caselle) {
            const QList<QRgb> senza = bordo(c);
            const QRect interno = c->viewport()->geometry();
            c->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!c->hasFocus()) {
                m_mancate.insert(dove + QStringLiteral(": ") + chi(c) +
                                 QStringLiteral(" (non prende il fuoco)"));
                continue;
            }
            const QList<QRgb> con = bordo(c);
            qsizetype diversi = 0;
            for (qsizetype i = 0; i < std::min(senza.size(), con.size()); ++i)
                diversi += senza[i] != con[i];
            // The whole frame, bar its rounded corners.
            if (con.size() != senza.size() || diversi < con.size() * 9 / 10 ||
                c->viewport()->geometry() != interno)
                m_mancate.insert(dove + QStringLiteral(": ") + chi(c));
            altrove->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }

    const std::set<QString>& mancate() const { return m_mancate; }

  private:
    QString m_finestra;
    std::set<QString> m_mancate;
};

class FuocoVisibile : public ::testing::TestWithParam<test::CasoFinestra> {};

} // namespace

// A keyboard user sees which list or multi-line box has the focus, in every window.
TEST_P(FuocoVisibile, ListsAndMultiLineBoxesShowTheFocusByTheirFrame)
{
    test::Ambiente ambiente;
    CorniceDelFuoco esame(QLatin1String(GetParam().nome));
    GetParam().esamina(ambiente, esame);
    EXPECT_TRUE(esame.mancate().empty()) << "Fuoco non visibile:\n"
                                         << elenco(esame.mancate()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Finestre, FuocoVisibile, ::testing::ValuesIn(test::finestreDelProgramma()),
                         [](const auto& info) { return std::string(info.param.nome); });
