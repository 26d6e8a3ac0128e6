/*
 * Checks how single records of a document become the lines of its lists. Authors and editors get
 * an A or C prefix, classification entries a number followed by their codes, and sources their
 * text plus, for some type codes, a *type* mark; a deleted record is led by DEL--. Small builders
 * turn plain arguments into ElementoRec or FonteRec values, so each table case fits on one line.
 * Further tests cover DocumentoInMemoria's lists: append keeps one spare slot, svuota resets only
 * the count, takeBackLast drops a refused source, and AzzeraFonte blanks one source in place.
 */
#include "model/documento.h"

#include <gtest/gtest.h>

using namespace velk;

namespace {

ElementoRec autore(const QString& primo, const QString& secondo, bool isAutore,
                   bool cancellato = false)
{
    ElementoRec e;
    e.primo = primo;
    e.secondo = secondo;
    // kVero marks an author and 0 an editor; lineaResponsabilita turns these into the A and C
    // prefixes checked below.
    e.valore = isAutore ? kVero : 0;
    e.cancellato = cancellato;
    return e;
}

ElementoRec voce(int check, const QString& primo, const QString& secondo, bool cancellato = false)
{
    ElementoRec e;
    // The check value is printed as the leading number of the classification line, as in "3 -
    // 12345; *nuovo".
    e.valore = check;
    e.primo = primo;
    e.secondo = secondo;
    e.cancellato = cancellato;
    return e;
}

FonteRec fonte(const QString& tp, const QString& testo, bool cancellato = false)
{
    // Only the type, text and deletion flag are set; every other field keeps its default.
    FonteRec f;
    f.tp = tp;
    f.testo = testo;
    f.cancellato = cancellato;
    return f;
}

} // namespace

TEST(ListLines, AuthorsClassificationAndSources)
{
    struct Caso {
        const char* nome;
        QString riga;
        const char* attesa;
    };
    // Each case builds its line eagerly, so the table holds finished strings. For classifications
    // the boolean decides only the empty second code: with false, "12345" prints as "0 - 12345";
    // with true it gains a trailing "; ". Sources of the LIC and GICC types print their bare text.
    // The other listed families get "*TP*" appended. A cleared type "0", a lower-case code and an
    // unknown code all print the text alone.
    const Caso casi[] = {
        {"author with given name", lineaResponsabilita(autore("Rossi", "Mario", true)),
         "A - Rossi, Mario"},
        {"editor", lineaResponsabilita(autore("Bianchi", "Anna", false)), "C - Bianchi, Anna"},
        {"collective author", lineaResponsabilita(autore("Consiglio di Stato", "", true)),
         "A - Consiglio di Stato"},
        {"collective editor", lineaResponsabilita(autore("Consiglio di Stato", "", false)),
         "C - Consiglio di Stato"},
        // The loader asks the row whether the author is collective, not the text.
        {"collective by its row", lineaResponsabilita(autore("Istat", "x", true), false),
         "A - Istat"},
        {"deleted author", lineaResponsabilita(autore("Rossi", "Mario", true, true)),
         "DEL--A - Rossi, Mario"},
        {"1999 code after a load", lineaClassificazione(voce(0, "12345", ""), false), "0 - 12345"},
        {"1999 code after its dialog", lineaClassificazione(voce(0, "12345", ""), true),
         "0 - 12345; "},
        {"2000 pair", lineaClassificazione(voce(0, "12345", "00123"), false), "0 - 12345; 00123"},
        {"starred pair", lineaClassificazione(voce(3, "12345", "*nuovo"), false),
         "3 - 12345; *nuovo"},
        {"deleted pair", lineaClassificazione(voce(1, "12345", "00123", true), true),
         "DEL--1 - 12345; 00123"},
        {"Italian legislation", lineaFonte(fonte("LIC", "L. 1/2000")), "L. 1/2000"},
        {"Italian case law", lineaFonte(fonte("GICC", "Cass. 5/2001")), "Cass. 5/2001"},
        {"EU norm", lineaFonte(fonte("NIC", "Reg. 1/2003")), "Reg. 1/2003*NIC*"},
        {"EU case", lineaFonte(fonte("GEC", "C-1/01")), "C-1/01*GEC*"},
        {"international", lineaFonte(fonte("NIT", "CEDU")), "CEDU*NIT*"},
        {"foreign norm", lineaFonte(fonte("NS", "BGB")), "BGB*NS*"},
        {"foreign case", lineaFonte(fonte("GS", "BVerfG")), "BVerfG*GS*"},
        {"canon law", lineaFonte(fonte("FCA", "can. 1")), "can. 1*FCA*"},
        {"historical", lineaFonte(fonte("FSRG", "Dig. 1")), "Dig. 1*FSRG*"},
        {"cleared source", lineaFonte(fonte("0", "x")), "x"},
        {"type in lower case", lineaFonte(fonte("nic", "x")), "x"},
        {"other code", lineaFonte(fonte("NX", "x")), "x"},
        {"deleted marked source", lineaFonte(fonte("NIC", "Reg. 1/2003", true)),
         "DEL--Reg. 1/2003*NIC*"},
    };
    // The case name goes into the failure message, so a mismatch names its row.
    for (const Caso& c : casi)
        EXPECT_EQ(c.riga, QString::fromUtf8(c.attesa)) << c.nome;
}

TEST(ListLines, TypeMarkFollowsTheFamilies)
{
    // Each family code gets its mark as "*" + code + "*", e.g. "NIC" gives "*NIC*".
    for (const char* tp :
         {"NIC", "GEC", "NIT", "NIA", "GEI", "NS", "GS", "FCC", "FCA", "FCG", "FSRG", "F"})
        EXPECT_EQ(marcaTP(QString::fromLatin1(tp)),
                  QLatin1Char('*') + QString::fromLatin1(tp) + QLatin1Char('*'))
            << tp;
    // "NSX", "N" and "G" share a prefix with marked codes yet get no mark, so the match is on the
    // whole code; lower case and the empty code give nothing either.
    for (const char* tp : {"LIC", "LIAB", "AC", "GICO", "GIS", "0", "", "nic", "NSX", "N", "G"})
        EXPECT_TRUE(marcaTP(QString::fromLatin1(tp)).isEmpty()) << tp;
    // LIOA, GIAL and AC count as Italian although they appear in no list test; the check is
    // case-sensitive and the cleared type "0" is not Italian.
    EXPECT_TRUE(isFonteItaliana(QStringLiteral("LIOA")));
    EXPECT_TRUE(isFonteItaliana(QStringLiteral("GIAL")));
    EXPECT_TRUE(isFonteItaliana(QStringLiteral("AC")));
    EXPECT_FALSE(isFonteItaliana(QStringLiteral("lic")));
    EXPECT_FALSE(isFonteItaliana(QStringLiteral("0")));
}

TEST(DocumentLists, AppendKeepsOneSpareSlotAndRestartKeepsTheSlots)
{
    DocumentoInMemoria doc;
    EXPECT_EQ(doc.nResponsabilita(), 0);
    // A new document owns no slots at all until the first append.
    EXPECT_EQ(doc.responsabilita.posti(), 0);

    doc.responsabilita.append() = autore("Rossi", "Mario", true);
    doc.responsabilita.append() = autore("Bianchi", "Anna", false, true);
    doc.responsabilita.append() = autore("Verdi", "", true);
    EXPECT_EQ(doc.nResponsabilita(), 3);
    // Three appends leave four slots: the list keeps one spare beyond its count.
    EXPECT_EQ(doc.responsabilita.posti(), 4);

    // A restart only sets the count back; the old elements wait past it.
    doc.svuota();
    EXPECT_EQ(doc.nResponsabilita(), 0);
    EXPECT_EQ(doc.responsabilita.posti(), 4);
    // The row list follows the count, so the three old elements still in their slots produce no
    // line.
    EXPECT_TRUE(righeResponsabilita(doc).isEmpty());
    // Validity is judged against the count, not the slots, so position 0 is out of range right
    // after the restart.
    EXPECT_FALSE(doc.responsabilita.isValidIndex(0));

    // The first append after it fills position 0 anew: nothing of the old element shows,
    // above all not its deletion mark.
    ElementoRec& nuovo = doc.responsabilita.append();
    EXPECT_TRUE(nuovo.primo.isEmpty());
    nuovo.primo = QStringLiteral("Neri");
    nuovo.valore = kVero;
    // Reusing an existing slot does not grow the storage.
    EXPECT_EQ(doc.responsabilita.posti(), 4);
    EXPECT_EQ(righeResponsabilita(doc), QStringList{QStringLiteral("A - Neri")});

    // Position 1 still holds the old, deleted element; a new append wipes it.
    EXPECT_TRUE(doc.responsabilita[1].cancellato);
    // The returned element is already cleared, so its deletion flag reads false before any
    // assignment.
    EXPECT_FALSE(doc.responsabilita.append().cancellato);
}

TEST(DocumentLists, SourceEditorsTakeBackARefusedSource)
{
    DocumentoInMemoria doc;
    doc.fonti.append() = fonte("LIC", "L. 1/2000");
    doc.fonti.append() = fonte("NIC", "rifiutata");
    // The last appended source is removed, leaving only the law in the count and in the list.
    doc.fonti.takeBackLast();
    EXPECT_EQ(doc.nFonti(), 1);
    EXPECT_EQ(righeFonti(doc), QStringList{QStringLiteral("L. 1/2000")});
}

TEST(DocumentLists, WholeListsInArrayOrderWithMarks)
{
    DocumentoInMemoria doc;
    doc.classificazioni.append() = voce(0, "01000", "00001");
    doc.classificazioni.append() = voce(2, "02000", "", true);
    // Lines come in array order, and deleted entries are listed too, led by DEL--. The boolean
    // reaches every line: with true the deleted entry's empty second code ends in "; ".
    EXPECT_EQ(righeClassificazione(doc, false),
              (QStringList{QStringLiteral("0 - 01000; 00001"), QStringLiteral("DEL--2 - 02000")}));
    EXPECT_EQ(righeClassificazione(doc, true), (QStringList{QStringLiteral("0 - 01000; 00001"),
                                                            QStringLiteral("DEL--2 - 02000; ")}));

    doc.fonti.append() = fonte("GEC", "C-1/01", true);
    doc.fonti.append() = fonte("LIC", "L. 1/2000");
    // The deleted source comes first because it was appended first; its mark stays after its text.
    EXPECT_EQ(righeFonti(doc),
              (QStringList{QStringLiteral("DEL--C-1/01*GEC*"), QStringLiteral("L. 1/2000")}));
}

TEST(AzzeraFonte, ClearsEveryFieldAndLeavesTypeZero)
{
    DocumentoInMemoria doc;
    FonteRec& f = doc.fonti.append();
    // Every field gets a non-default value, so each check after the call proves that this field
    // was cleared.
    f.idFonte = 70000;
    f.fonte = f.testo = f.articolo = f.comma = f.lettera = f.numeroP = f.allegato = f.ripa =
        f.ripc = f.anno = f.mese = f.giorno = f.numero = f.ministero = f.regione = f.provincia =
            f.citta = f.sezione = f.autorita = f.amministrazione = f.stato = f.altro =
                QStringLiteral("x");
    f.tp = QStringLiteral("NIC");
    f.decreto = f.ordinanza = f.cancellato = true;
    f.riservato = 3;
    // The second source shows that only the given index is touched.
    doc.fonti.append().testo = QStringLiteral("resta");

    AzzeraFonte(doc, 0);
    const FonteRec& z = doc.fonti[0];
    // The type becomes "0", the cleared type, not an empty string; such a source lists as its bare
    // text.
    EXPECT_EQ(z.tp, QStringLiteral("0"));
    EXPECT_EQ(z.idFonte, 0);
    EXPECT_EQ(z.riservato, 0);
    EXPECT_FALSE(z.decreto || z.ordinanza || z.cancellato);
    for (const QString* s :
         {&z.fonte,     &z.testo,    &z.articolo, &z.comma,     &z.lettera,
          &z.numeroP,   &z.allegato, &z.ripa,     &z.ripc,      &z.anno,
          &z.mese,      &z.giorno,   &z.numero,   &z.ministero, &z.regione,
          &z.provincia, &z.citta,    &z.sezione,  &z.autorita,  &z.amministrazione,
          &z.stato,     &z.altro})
        EXPECT_TRUE(s->isEmpty());
    // Nothing else moves: the count and the other element stay.
    EXPECT_EQ(doc.nFonti(), 2);
    EXPECT_EQ(doc.fonti[1].testo, QStringLiteral("resta"));
}
