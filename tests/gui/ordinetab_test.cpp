// Tab goes through every window as the window reads: for each window and page the program can
// show, Tab pressed on the focused control visits the visible enabled controls in the order of
// their places, save for a short table of exceptions, each with its reason.

#include "support/catenatab.h"
#include "support/finestreprogramma.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

using namespace velk;
using test::EccezioneTab;

namespace {

// The controls that Tab reaches elsewhere than where they stand, by window and state.
const std::map<QString, std::vector<EccezioneTab>> kEccezioni = {
    {QStringLiteral("frmDocumento"),
     {{"cmdTraduzione", "txtTitolo",
       "a box's or a list's buttons, in a narrow column beside it, follow it"},
      {"lstClassificazione", "cmdResponsabilitaD",
       "the same: the authors' buttons follow their list, before the classification"}}},
    {QStringLiteral("frmInformazione"),
     {{"cmdOK", "txtInizio", "the buttons, in a column right of the boxes, come after them all"}}},
};

// One window in each of its states: the Tab chain against the order it reads.
class VisitaTab final : public test::Visita {
  public:
    explicit VisitaTab(QString finestra) : m_finestra(std::move(finestra)) {}

    void esamina(QWidget& w, const QString& stato = {}) override
    {
        // The main window has no Tab stops of its own: its child windows are walked as windows.
        if (qobject_cast<QMainWindow*>(&w))
            return;
        const QString dove = stato.isEmpty() ? m_finestra : m_finestra + QLatin1Char('/') + stato;
        if (!w.isVisible())
            w.show();
        QApplication::setActiveWindow(w.window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.window())) << dove.toStdString();
        const auto eccezioni = kEccezioni.find(dove);
        const QStringList attesa = test::ordineAtteso(
            &w, eccezioni == kEccezioni.end() ? std::vector<EccezioneTab>{} : eccezioni->second);
        const QStringList catena = test::catenaTab(&w);
        if (catena != attesa)
            m_differenze << QStringLiteral("%1\n  letta: %2\n  Tab:   %3")
                                .arg(dove, attesa.join(u' '), catena.join(u' '));
    }

    const QStringList& differenze() const { return m_differenze; }

  private:
    QString m_finestra;
    QStringList m_differenze;
};

class OrdineTab : public ::testing::TestWithParam<test::CasoFinestra> {};

} // namespace

TEST_P(OrdineTab, TabFollowsTheOrderTheWindowReads)
{
    const QString nome = QLatin1String(GetParam().nome);
    test::Ambiente ambiente;
    VisitaTab visita(nome);
    GetParam().esamina(ambiente, visita);
    EXPECT_TRUE(visita.differenze().isEmpty()) << visita.differenze().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Finestre, OrdineTab, ::testing::ValuesIn(test::finestreDelProgramma()),
                         [](const auto& info) { return std::string(info.param.nome); });
