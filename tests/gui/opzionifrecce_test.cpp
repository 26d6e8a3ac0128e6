#include "gui/controlli.h"
#include "sources/frmsceltatipofonte.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace velk;

// The arrow keys of an option group, pressed on the focused option: in a group with no option
// ticked the first arrow ticks the option the focus is on, as the first Down in a list reaches
// its first line; once one is ticked the arrows move the tick.

namespace {

void premi(int tasto)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto));
}

bool mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// The option ticked, or -1 for none; and the focus must be on it.
int spuntata(const std::vector<QAbstractButton*>& opzioni)
{
    for (std::size_t i = 0; i < opzioni.size(); ++i)
        if (opzioni[i]->isChecked()) {
            EXPECT_EQ(QApplication::focusWidget(), opzioni[i]);
            return int(i);
        }
    return -1;
}

} // namespace

// "Scelta tipo fonte" opens on its first family with none ticked: Down ticks that family, and
// the next Down the second.
TEST(OpzioniConLeFrecce, TheFirstDownTicksTheFirstFamily)
{
    QString tipo;
    frmSceltaTipoFonte f(tipo);
    ASSERT_TRUE(mostra(f));
    const std::vector<QAbstractButton*> opzioni(f.opzioni.begin(), f.opzioni.end());
    ASSERT_EQ(QApplication::focusWidget(), opzioni[0]);
    EXPECT_EQ(spuntata(opzioni), -1);
    premi(Qt::Key_Down);
    EXPECT_EQ(spuntata(opzioni), 0);
    premi(Qt::Key_Down);
    EXPECT_EQ(spuntata(opzioni), 1);
    premi(Qt::Key_Up);
    premi(Qt::Key_Up);
    EXPECT_EQ(spuntata(opzioni), 5);
}

// Any group: with none ticked, Up or Left on an option in the middle ticks it rather than the
// one before; Right then moves on.
TEST(OpzioniConLeFrecce, WithNoneTickedTheFirstArrowTicksTheFocusedOption)
{
    for (const int primo : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}) {
        SCOPED_TRACE(primo);
        QWidget finestra;
        auto* v = new QVBoxLayout(&finestra);
        std::vector<QAbstractButton*> opzioni;
        for (const char* testo : {"Uno", "Due", "Tre"}) {
            opzioni.push_back(new QRadioButton(QString::fromLatin1(testo), &finestra));
            v->addWidget(opzioni.back());
        }
        opzioniConLeFrecce({opzioni.begin(), opzioni.end()});
        ASSERT_TRUE(mostra(finestra));
        opzioni[1]->setFocus(Qt::TabFocusReason);
        premi(primo);
        EXPECT_EQ(spuntata(opzioni), 1);
        premi(Qt::Key_Right);
        EXPECT_EQ(spuntata(opzioni), 2);
    }
}
