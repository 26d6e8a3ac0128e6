// The catalogue panel's search and fill-in, over the fixture catalogue.

#include "sources/catalogonorme.h"
#include "support/catalogofixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

class RicercaCatalogoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Builds the fixture catalogue in the temporary directory and opens it; every test needs
        // an open catalogue.
        m_apertura = ApriCatalogo(test::creaCatalogoDiProva(m_dir.path()));
        ASSERT_TRUE(m_apertura.aperto());
    }

    // The keys found, in the list's order; "-" when no statement is made.
    QString trovati(const RicercaCatalogo& r)
    {
        // No statement is made when nothing is asked, such as for an empty search; that case
        // returns "-".
        const auto istruzione = CostruisciRicercaCatalogo(r);
        if (!istruzione)
            return QStringLiteral("-");
        QStringList id;
        for (const AttoTrovato& a : EseguiRicercaCatalogo(*m_apertura.db, *istruzione))
            id << QString::number(a.id);
        // Ids are joined by single blanks, so an empty result gives an empty string, not "-".
        return id.join(u' ');
    }

    QTemporaryDir m_dir;
    AperturaCatalogo m_apertura;
};

// Fills only the words, the whole-field flag and the combination; the default empty combination
// behaves as "Tutte".
RicercaCatalogo parole(const char* testo, bool intero, const char* parte = "")
{
    RicercaCatalogo r;
    r.parole = QString::fromUtf8(testo);
    r.campoIntero = intero;
    r.comboParte = QString::fromUtf8(parte);
    return r;
}

TEST_F(RicercaCatalogoTest, FieldsAndWords)
{
    RicercaCatalogo settimo;
    settimo.giorno = QStringLiteral("7");
    settimo.mese = QStringLiteral("agosto");
    RicercaCatalogo settimoZero = settimo;
    settimoZero.giorno = QStringLiteral("07");
    RicercaCatalogo dlg;
    dlg.tipo = QStringLiteral("d.lg.");
    RicercaCatalogo nulla;
    RicercaCatalogo anno;
    anno.anno = QStringLiteral("1942");
    RicercaCatalogo numero;
    numero.numero = QStringLiteral("241");
    RicercaCatalogo annoSenzaDato = anno;
    annoSenzaDato.tipo = kProvvedimento;
    RicercaCatalogo acquaAria = parole("acqua aria", false, "Almeno una");
    acquaAria.anno = QStringLiteral("1990");
    RicercaCatalogo dirPcm;
    dirPcm.tipo = QStringLiteral("dir. p.c.m.");
    RicercaCatalogo lCost;
    lCost.tipo = QStringLiteral("l. cost.");

    // Day "7" and "07" find the same acts. A kProvvedimento type adds no limit, so it gives the
    // same acts as the year alone. Whole-field matches ignore case. "Sequenza esatta" drops 23,
    // which holds both words but not side by side. "%" is matched literally.
    const std::pair<RicercaCatalogo, const char*> casi[] = {
        {settimo, "12 13"},
        {settimoZero, "12 13"},
        {dlg, "40000 23"},
        {dirPcm, "20"},
        {lCost, "18"},
        {nulla, "-"},
        {anno, "21 22 14"},
        {annoSenzaDato, "21 22 14"},
        {numero, "12"},
        {parole("danno ambientale", false, "Tutte"), "16 40000 23"},
        {parole("danno ambientale", false, ""), "16 40000 23"},
        {parole("danno ambientale", false, "Sequenza esatta"), "16 40000"},
        {parole("danno ambientale", true), "40000"},
        {parole("DANNO AMBIENTALE", true), "40000"},
        {parole("dell'ambiente", false, "Tutte"), "16"},
        {parole("%", false, "Tutte"), "27"},
        {parole("50%", false, "Sequenza esatta"), "27"},
        // Alternatives stay inside the other fields' limits.
        {acquaAria, "24 25"},
        // Stray blanks add no word that every title holds.
        {parole(" danno  ambientale ", false, "Almeno una"), "16 40000 23"},
        {parole("acqua", false, "Almeno una"), "24 25"},
    };
    for (const auto& [ricerca, attesi] : casi)
        EXPECT_EQ(trovati(ricerca), QString::fromUtf8(attesi))
            << ricerca.parole.toStdString() << " " << ricerca.tipo.toStdString() << " "
            << ricerca.giorno.toStdString();

    // Every typed value is bound: a quote in any field finds nothing, and breaks nothing.
    RicercaCatalogo apice;
    // The value is bound, so the statement runs and finds nothing, giving an empty string rather
    // than "-".
    apice.numero = QStringLiteral("1' OR '1'='1");
    apice.anno = QStringLiteral("1990");
    EXPECT_EQ(trovati(apice), QString());
}

TEST_F(RicercaCatalogoTest, LinesDetailAndFillIn)
{
    RicercaCatalogo r;
    r.numero = QStringLiteral("241");
    const auto trovati = EseguiRicercaCatalogo(*m_apertura.db, *CostruisciRicercaCatalogo(r));
    ASSERT_EQ(trovati.size(), 1);
    // A line is the key, ") ", the heading with day, month, year and number, then " --- " and the
    // title.
    EXPECT_EQ(trovati[0].riga,
              QStringLiteral("12) Legge 7 agosto 1990, n. 241 --- Nuove norme in materia di "
                             "procedimento amministrativo e di diritto di accesso ai documenti "
                             "amministrativi"));
    // idRigaCatalogo reads the key before ")" and gives nullopt when there is none.
    EXPECT_EQ(idRigaCatalogo(trovati[0].riga), 12);
    EXPECT_EQ(idRigaCatalogo(QStringLiteral("40000) Decreto legislativo")), 40000);
    EXPECT_EQ(idRigaCatalogo(QStringLiteral("riga senza chiave")), std::nullopt);

    const auto legge = LeggiAttoCatalogo(*m_apertura.db, 12);
    ASSERT_TRUE(legge);
    // The detail is the heading and the title on two lines joined by CR LF.
    EXPECT_EQ(legge->dettaglio,
              QStringLiteral("Legge 7 agosto 1990, n. 241\r\nNuove norme in materia di "
                             "procedimento amministrativo e di diritto di accesso ai documenti "
                             "amministrativi"));

    struct Caso {
        qint64 id;
        const char *tipo, *atto, *giorno, *mese, *anno, *numero;
    };
    // A null atto expects nullopt, as for the constitutional law 18; acts with no number fill it
    // with an empty string.
    const Caso casi[] = {
        {40000, "Atti statali aventi forza di legge", "d.lg.", "5", "marzo", "1990", ""},
        {12, "Atti statali aventi forza di legge", "l.", "7", "agosto", "1990", "241"},
        {18, "Legge costituzionale", nullptr, "9", "febbraio", "1948", "1"},
        {20, "Atti governativi e ministeriali", "dir. p.c.m.", "27", "gennaio", "1994", ""},
        {17, "Atti governativi e ministeriali", "d.p.c.m.", "1", "marzo", "1991", ""},
        {21, "Atti statali aventi forza di legge", "r.d.", "16", "marzo", "1942", "262"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        const auto a = LeggiAttoCatalogo(*m_apertura.db, c.id);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->tipo, QString::fromUtf8(c.tipo));
        EXPECT_EQ(a->atto,
                  c.atto ? std::optional<QString>(QString::fromUtf8(c.atto)) : std::nullopt);
        EXPECT_EQ(QStringList({a->giorno, a->mese, a->anno, a->numero}).join(u'|'),
                  QStringList({QString::fromUtf8(c.giorno), QString::fromUtf8(c.mese),
                               QString::fromUtf8(c.anno), QString::fromUtf8(c.numero)})
                      .join(u'|'));
    }
    // An id with no act gives nullopt rather than an empty act.
    EXPECT_EQ(LeggiAttoCatalogo(*m_apertura.db, 99), std::nullopt);
}

} // namespace
