/*
 * Checks two extractions that write plain-text reports from an archive: the notes of each
 * document, and the new entries of six lookup tables. scriviNote and scriviNuovi write to an
 * in-memory buffer that is read back as lines. EstraiNote and EstraiNuovi write a file named after
 * the delivery code, or add a part opened by a "Consegna" line to a given batch file. The last
 * test checks the HTML escaping of page text and of attribute values.
 */
#include "export/estratti.h"
#include "model/tabinfo.h"
#include "platform/html.h"
#include "support/esportazione.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::CartellaProgramma;
using velk::test::contenuto;
using velk::test::DocumentRow;
using velk::test::righeAnsi;

namespace {

DocumentRow conNota(const QString& nota)
{
    DocumentRow d;
    // Text type "5" is the note that the notes extraction reads; "0" is the title.
    d.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")}, {QStringLiteral("5"), nota}};
    return d;
}

QStringList note(ArchivioEsportazione& a)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    scriviNote(a.db(), LeggiTabInfo(a.db()), &b, false);
    return righeAnsi(b.data());
}

QStringList nuovi(ArchivioEsportazione& a)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    scriviNuovi(a.db(), LeggiTabInfo(a.db()), &b, false);
    return righeAnsi(b.data());
}

} // namespace

TEST(EstraiNote, LabelAndNoteCutAtEveryBackslash)
{
    ArchivioEsportazione a;
    a.documento(DocumentRow{});
    const qint64 secondo = a.documento(conNota(QStringLiteral("prima parte\\seconda parte")));
    // The first document has no note and so writes nothing. The second writes a label with its
    // code and record id, one line per backslash-separated piece of the note, then an empty line.
    EXPECT_EQ(note(a), (QStringList{QStringLiteral("2005A0002 (Record: %1)").arg(secondo),
                                    QStringLiteral("prima parte"), QStringLiteral("seconda parte"),
                                    QString()}));

    // A trailing backslash leaves an empty piece, and two backslashes in a row leave an empty line
    // between the parts.
    const std::pair<const char*, QStringList> casi[] = {
        {"finale\\", {QStringLiteral("finale"), QString(), QString()}},
        {"a\\\\b", {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {"una riga sola", {QStringLiteral("una riga sola"), QString()}},
    };
    for (const auto& [testo, attese] : casi) {
        ArchivioEsportazione b;
        b.documento(conNota(QString::fromLatin1(testo)));
        // mid(1) drops the label, whose record id differs in each archive.
        EXPECT_EQ(note(b).mid(1), attese) << testo;
    }

    // Only the first note; a note row without a text value is an empty note.
    ArchivioEsportazione c;
    DocumentRow dueNote = conNota(QStringLiteral("prima"));
    dueNote.texts << velk::test::TextRow{QStringLiteral("5"), QStringLiteral("seconda")};
    const qint64 id = c.documento(dueNote);
    c.documento(conNota(QStringLiteral("vuota")));
    // With a NULL text the second document still gets its label, followed by an empty note line.
    c.db().execute(QStringLiteral("UPDATE TabTesto SET testo = NULL WHERE testo = 'vuota'"));
    EXPECT_EQ(note(c), (QStringList{QStringLiteral("2005A0001 (Record: %1)").arg(id),
                                    QStringLiteral("prima"), QString(),
                                    QStringLiteral("2005A0002 (Record: %1)").arg(id + 1), QString(),
                                    QString()}));
}

TEST(EstraiNote, FilesAndBatchParts)
{
    CartellaProgramma cartella;
    ArchivioEsportazione senzaNote;
    senzaNote.documento(DocumentRow{});
    EsitoUscita esito = EstraiNote(senzaNote.db());
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Fine estrazione note ai documenti (consegna ABC)"));
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("note.ABC"))));
    // An archive whose documents have no notes still gets its file, left empty.
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("note.ABC"))), QByteArray());

    ArchivioEsportazione vuoto; // no document at all
    vuoto.db().execute(QStringLiteral("UPDATE TabInfo SET Consegna = 'VUO'"));
    EXPECT_TRUE(EstraiNote(vuoto.db()).riuscita);
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("note.VUO"))), QByteArray());

    // A batch over two archives: one file, each part opened by its delivery.
    ArchivioEsportazione secondo;
    secondo.db().execute(QStringLiteral("UPDATE TabInfo SET Consegna = 'DEF'"));
    const qint64 id = secondo.documento(conNota(QStringLiteral("nota")));
    const QString lista = cartella.dump(QStringLiteral("lista.XYZ"));
    // Each call appends its part to the batch file, opened by its own delivery code.
    EXPECT_EQ(EstraiNote(senzaNote.db(), lista).messaggio,
              QStringLiteral("Fine estrazione note ai documenti (consegna ABC)"));
    EXPECT_EQ(EstraiNote(secondo.db(), lista).messaggio,
              QStringLiteral("Fine estrazione note ai documenti (consegna DEF)"));
    EXPECT_EQ(
        righeAnsi(contenuto(lista)),
        (QStringList{QStringLiteral("Consegna ABC"), QString(), QStringLiteral("Consegna DEF"),
                     QStringLiteral("2005A0001 (Record: %1)").arg(id), QStringLiteral("nota"),
                     QString(), QString()}));
}

TEST(EstraiNuovi, SixSectionsWithTheirNewValues)
{
    // Six sections of three lines each: a heading, "Nessuna novità" or the new values, and an
    // empty line.
    const QStringList nessuna = {
        QStringLiteral("Nuovi inserimenti in tabStato"),
        QStringLiteral("Nessuna novità in tabStato"),
        QString(),
        QStringLiteral("Nuovi inserimenti in tabCitta"),
        QStringLiteral("Nessuna novità in tabCitta"),
        QString(),
        QStringLiteral("Nuovi inserimenti in tabSezione"),
        QStringLiteral("Nessuna novità in tabSezione"),
        QString(),
        QStringLiteral("Nuovi inserimenti in tabMinistero"),
        QStringLiteral("Nessuna novità in tabMinistero"),
        QString(),
        QStringLiteral("Nuovi inserimenti in tabAmministrzione"),
        QStringLiteral("Nessuna novità in tabAmministrazione"),
        QString(),
        QStringLiteral("Nuovi inserimenti in tabAutorita"),
        QStringLiteral("Nessuna novità in tabAutorita"),
        QString(),
    };
    ArchivioEsportazione a;
    EXPECT_EQ(nuovi(a), nessuna);

    // Only rows flagged new are reported: 9003 has nuovo 0, and 9002 has a NULL name.
    a.db().executeScript(
        QStringLiteral("INSERT INTO TabCitta (IDCitta, citta, nuovo) VALUES (9001, 'Milano', 1), "
                       "(9002, NULL, 1), (9003, 'Vecchia', 0);"
                       "INSERT INTO TabSezione (IDSez, sigla, sezione, nuovo) VALUES "
                       "(9001, 'VII', 'Settima sezione', 1);"));
    const auto fonte = [](const char* colonna, qint64 id) {
        return QVariantMap{{QStringLiteral("tp"), QStringLiteral("GICO")},
                           {QString::fromLatin1(colonna), id}};
    };
    DocumentRow d;
    d.sources = {fonte("IDCitta", 9001), fonte("IDCitta", 9003)};
    const qint64 primo = a.documento(d);
    d.sources = {fonte("IDCitta", 9001), fonte("IDSezione", 9001)};
    const qint64 secondo = a.documento(d);
    d.sources = {fonte("IDCitta", 9002)};
    const qint64 terzo = a.documento(d);

    QStringList attese = nessuna;
    // One line per source that references a new row, in document order. Milano is referenced by
    // two documents and so appears twice. The NULL name prints as nothing between "Nuovo:" and the
    // id.
    attese[4] = QStringLiteral("Nuovo: Milano (%1)").arg(primo);
    attese.insert(5, QStringLiteral("Nuovo: Milano (%1)").arg(secondo));
    attese.insert(6, QStringLiteral("Nuovo:  (%1)").arg(terzo));
    // Two extra city lines push the section index from 7 to 9. The section reports the sigla, not
    // the section's name.
    attese[9] = QStringLiteral("Nuovo: VII (%1)").arg(secondo);
    EXPECT_EQ(nuovi(a), attese);

    // A table of an older layout: its section says so, the others follow.
    ArchivioEsportazione vecchio;
    // Dropping the nuovo column leaves TabCitta in an older layout.
    vecchio.db().executeScript(
        QStringLiteral("DROP TABLE TabCitta; CREATE TABLE TabCitta (IDCitta INTEGER PRIMARY KEY, "
                       "citta TEXT);"));
    QStringList conGuasto = nessuna;
    // Only the city section's content changes; the other five sections still report normally.
    conGuasto[4] = QStringLiteral(
        "Impossibilità di risultato a causa della struttura non aggiornata della tabella");
    EXPECT_EQ(nuovi(vecchio), conGuasto);
}

TEST(EstraiNuovi, FilesAndBatchParts)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    EsitoUscita esito = EstraiNuovi(a.db());
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Fine estrazione nuovi ai documenti (consegna ABC)"));
    // An archive without new rows still writes all 18 section lines.
    EXPECT_EQ(righeAnsi(contenuto(cartella.dump(QStringLiteral("nuovi.ABC")))).size(), 18);

    const QString lista = cartella.dump(QStringLiteral("lista.XYZ"));
    EXPECT_TRUE(EstraiNuovi(a.db(), lista).riuscita);
    EXPECT_TRUE(EstraiNuovi(a.db(), lista).riuscita);
    const QStringList r = righeAnsi(contenuto(lista));
    // Each batch part adds a "Consegna ABC" heading and one closing empty line to the 18 section
    // lines, giving 20 per call.
    ASSERT_EQ(r.size(), 2 * 20);
    EXPECT_EQ(r[0], QStringLiteral("Consegna ABC"));
    // Index 18 closes the last section, 19 ends the first part and 20 starts the second.
    EXPECT_EQ(r.mid(18, 3), (QStringList{QString(), QString(), QStringLiteral("Consegna ABC")}));

    // A colon is among the characters refused in a delivery code, and the refusal happens before
    // any file is written.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET Consegna = 'A:B'"));
    esito = EstraiNuovi(a.db());
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("La consegna dà il nome ai file della consegna: non può contenere i "
                             "caratteri / \\ : * ? \" < > | né due punti di seguito (..)."));
}

TEST(Html, EscapedTextAndAttributes)
{
    // Page text escapes only &, < and >. Attribute text also turns ' into &#39; and " into &quot;.
    // Accented letters pass through unchanged in both.
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"A & B <x>", "A &amp; B &lt;x&gt;", "A &amp; B &lt;x&gt;"},
        {"D'Amico \"il\"", "D'Amico \"il\"", "D&#39;Amico &quot;il&quot;"},
        {"Città senza segni", "Città senza segni", "Città senza segni"},
    };
    for (const auto& [testo, pagina, attributo] : casi) {
        EXPECT_EQ(testoHtml(QString::fromUtf8(testo)), QString::fromUtf8(pagina)) << testo;
        EXPECT_EQ(attributoHtml(QString::fromUtf8(testo)), QString::fromUtf8(attributo)) << testo;
    }
}
