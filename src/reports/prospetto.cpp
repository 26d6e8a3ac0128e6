/*
 * Builds the summary table of a delivery as RTF or HTML. It counts documents per review, year and
 * issue in each abstract type of kTipiAbstract. ConteggiProspetto runs one grouped query and keeps
 * the counts per year and per numbered issue under folded keys. righeProspetto lists the table's
 * rows, by full date for RTF and by year for HTML. Both writers look up each row's counts; HTML
 * also totals the columns and adds two check lists of document IDs. prospetto ties them to
 * esitoUscita and scriviInDump, reading the RTF heading before the file is opened.
 */
#include "reports/prospetto.h"

#include "export/uscitaconsegna.h"
#include "model/tabinfo.h"
#include "platform/database.h"
#include "platform/html.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"
#include "reports/rtf.h"

#include <QStringList>

namespace velk {

namespace {

// The collation name as a Latin-1 string, so that arg() can put it into the SQL texts.
const QLatin1String kVfold(db::kTextCollation);

// The map key of a review and a year, and of an issue number of that year; the texts folded
// as the archive compares them.
QString chiaveAnno(qint64 idRivista, const QString& anno)
{
    // Review ID and folded year joined by 0x1f; chiaveFascicolo adds the folded issue after a
    // second 0x1f, so every issue key starts with its year key.
    return QString::number(idRivista) + QChar(0x1f) + foldText(anno);
}
QString chiaveFascicolo(const QString& chiaveAnno, const QString& fascicolo)
{
    return chiaveAnno + QChar(0x1f) + foldText(fascicolo);
}

int colonnaTipo(const QString& tipo)
{
    // The position of the folded type among the kTipiAbstract entries, compared as they are
    // written; -1 for a type not listed.
    const QString piegato = foldText(tipo);
    for (size_t i = 0; i < kTipiAbstract.size(); ++i)
        if (piegato == QLatin1String(kTipiAbstract[i]))
            return int(i);
    return -1;
}

// One row of the issue query: a review issue that at least one document refers to. `anno`
// is the last four characters of the date, without value when the issue has no date.
struct RigaProspetto {
    qint64 idRivista = 0;
    QString fascicolo; // the empty text for a missing one
    QString data;
    // Kept as a variant so that a missing date, which is null, stays apart from an empty year.
    QVariant anno;
    QString cper;
    QString titolo;
};

// The RTF form has a row per full date, the HTML form one per year.
QVector<RigaProspetto> righeProspetto(db::Database& db, bool perData)
{
    // By date: each distinct review, issue and full date. The year is substr(data, -4), the last
    // four characters: "15/03/2001" gives "2001".
    static const QString kPerData =
        QStringLiteral("SELECT DISTINCT n.IDRivista, n.fascicolo COLLATE %1, n.data COLLATE %1, "
                       "substr(n.data, -4), r.Cper COLLATE %1, r.TitoloRivista COLLATE %1 "
                       "FROM TabRivista r JOIN TabRifBibl n ON n.IDRivista = r.IDRivista "
                       "JOIN TabDocumento d ON d.IDRifBibl = n.IDRifBibl "
                       "ORDER BY r.Cper COLLATE %1, n.fascicolo COLLATE %1, n.data COLLATE %1")
            .arg(kVfold);
    // By year: NULL stands in the date column, so issues that differ only in their date within one
    // year collapse into one row under DISTINCT.
    static const QString kPerAnno =
        QStringLiteral(
            "SELECT DISTINCT n.IDRivista, n.fascicolo COLLATE %1, NULL, "
            "substr(n.data, -4) COLLATE %1 AS Anno, r.Cper COLLATE %1, r.TitoloRivista COLLATE %1 "
            "FROM TabRivista r JOIN TabRifBibl n ON n.IDRivista = r.IDRivista "
            "JOIN TabDocumento d ON d.IDRifBibl = n.IDRifBibl "
            "ORDER BY r.Cper COLLATE %1, Anno COLLATE %1, n.fascicolo COLLATE %1")
            .arg(kVfold);
    QVector<RigaProspetto> righe;
    db::Statement st(db, perData ? kPerData : kPerAnno);
    while (st.step()) {
        RigaProspetto r;
        r.idRivista = st.column(0, db::ColumnKind::Integer).toLongLong();
        r.fascicolo = st.column(1, db::ColumnKind::Text).toString();
        r.data = st.column(2, db::ColumnKind::Text).toString();
        // The variant is kept as it is, so that a null year reaches conteggi() as null.
        r.anno = st.column(3, db::ColumnKind::Text);
        r.cper = st.column(4, db::ColumnKind::Text).toString();
        r.titolo = st.column(5, db::ColumnKind::Text).toString();
        righe.append(r);
    }
    return righe;
}

qint64 totale(const ConteggiTAbs& conteggi)
{
    qint64 t = 0;
    // The row's total is the sum of its type columns.
    for (const qint64 n : conteggi)
        t += n;
    return t;
}

// The documents of the check lists: one key per text link, in ascending order.
void listaControllo(db::Database& db, const QString& sql, const char* intestazione, TextWriter& out)
{
    db::Statement st(db, sql);
    // n counts the keys written so far; it decides between the header line and the ", " lines.
    qint64 n = 0;
    while (st.step()) {
        const QString chiave = QString::number(st.column(0, db::ColumnKind::Integer).toLongLong());
        // The header and the first key go on lines of their own, and each later key starts with ",
        // ". IDs 4 and 9 write the header, "4", ", 9" and "(2 documento/i)</h4>".
        if (n == 0) {
            out.writeLine(QLatin1String(intestazione));
            out.writeLine(chiave);
        } else {
            out.writeLine(QStringLiteral(", ") + chiave);
        }
        ++n;
    }
    // Nothing at all, header included, when the query has no rows; the count line closes the h4
    // that the header opens.
    if (n > 0)
        out.writeLine(QLatin1Char('(') + QString::number(n) + QStringLiteral(" documento/i)</h4>"));
}

// Paragraph settings of a table cell, shared by the header row and the data rows.
const QString kCellaTabella =
    QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright ");

// The row definition and the header row: eleven columns with single borders.
QString intestazioneTabellaRTF()
{
    // The right edge of each column in twips; the 700 column's lies between its neighbours'.
    static const int kBordi[] = {4395, 5387, 6096, 7088, 8222, 8647, 9072, 9498, 9710, 9923, 10370};
    // Row properties: single borders of width 10 round the row and between the cells, and \trkeep
    // keeps the row in one piece.
    QString riga = QStringLiteral(
        "\\trowd \\trgaph70\\trleft-70\\trkeep\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 "
        "\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 "
        "\\trbrdrv\\brdrs\\brdrw10 ");
    // One cell definition per edge, eleven in all, each with its own single borders.
    for (const int bordo : kBordi)
        riga += QStringLiteral("\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 "
                               "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cltxlrtb "
                               "\\cellx") +
                QString::number(bordo);
    // The 500 heading ends its bold group before its \cell, which stands in a plain group of its
    // own. The header still has eleven cells: TITOLO, CPER, FASC, ANNO, TOTALE, and 400 through
    // 900.
    return riga + kCellaTabella +
           QStringLiteral("{\\b\\fs36 TITOLO\\cell CPER\\cell FASC\\cell ANNO"
                          "\\cell TOTALE\\cell 400\\cell 500}{\\fs36 \\cell }{\\b\\fs36 600\\cell "
                          "700\\cell 800\\cell 900\\cell }") +
           kCellaTabella + QStringLiteral("{\\b\\fs36 \\row }");
}

} // namespace

qint64 ContaDocTAbs(db::Database& db, qint64 idRivista, const QString& fascicolo,
                    const QString& anno, const QString& tipoAbstract)
{
    // An empty ?4 asks for the whole year: every issue of that review and year matches, including
    // those without a number. A null date never equals ?2, so undated issues count nowhere.
    static const QString kSql =
        QStringLiteral("SELECT COUNT(d.IDDocumento) AS n FROM TabDocumento d "
                       "JOIN TabRifBibl r ON r.IDRifBibl = d.IDRifBibl "
                       "WHERE r.IDRivista = ?1 AND substr(r.data, -4) = ?2 COLLATE %1 "
                       "AND d.TAbs = ?3 COLLATE %1 AND (?4 = '' OR r.fascicolo = ?4 COLLATE %1)")
            .arg(kVfold);
    db::Statement st(db, kSql, {idRivista, anno, tipoAbstract, fascicolo});
    st.step();
    // An aggregate without GROUP BY yields one row, so the single step needs no check.
    return st.column(0, db::ColumnKind::Integer).toLongLong();
}

ConteggiProspetto::ConteggiProspetto(db::Database& db)
{
    // Grouped by review, year (the last four characters of the date), issue and type. Rows without
    // a review or a date are left out, just as ContaDocTAbs never matches them.
    static const QString kSql =
        QStringLiteral("SELECT r.IDRivista, substr(r.data, -4), r.fascicolo, d.TAbs, "
                       "COUNT(d.IDDocumento) FROM TabDocumento d "
                       "JOIN TabRifBibl r ON r.IDRifBibl = d.IDRifBibl "
                       "WHERE r.IDRivista IS NOT NULL AND r.data IS NOT NULL "
                       "GROUP BY 1, 2, 3, 4");
    db::Statement st(db, kSql);
    while (st.step()) {
        // A type outside kTipiAbstract has no column and is not counted.
        const int colonna = colonnaTipo(st.column(3, db::ColumnKind::Text).toString());
        if (colonna < 0)
            continue;
        const qint64 n = st.column(4, db::ColumnKind::Integer).toLongLong();
        const QString anno = chiaveAnno(st.column(0, db::ColumnKind::Integer).toLongLong(),
                                        st.column(1, db::ColumnKind::Text).toString());
        // Every group adds to its year, numbered or not; groups that fold to the same key add up.
        m_perAnno[anno][colonna] += n;
        // An issue without a number is only ever counted in the whole year of its review.
        const QVariant fascicolo = st.column(2, db::ColumnKind::Text);
        if (!fascicolo.isNull())
            m_perFascicolo[chiaveFascicolo(anno, fascicolo.toString())][colonna] += n;
    }
}

ConteggiTAbs ConteggiProspetto::conteggi(qint64 idRivista, const QString& fascicolo,
                                         const QVariant& anno) const
{
    // An issue with no date has no year, and gets the same default value as a key absent from the
    // maps.
    if (anno.isNull())
        return {};
    const QString chiave = chiaveAnno(idRivista, anno.toString());
    // An empty issue asks for the whole year, so its row shows every issue of that year; a
    // numbered issue shows only its own counts.
    return fascicolo.isEmpty() ? m_perAnno.value(chiave)
                               : m_perFascicolo.value(chiaveFascicolo(chiave, fascicolo));
}

QString nomeProspetto(bool rtf, const QString& consegna)
{
    // Delivery "X1" gives "prospetto X1.rtf" or "prospetto X1.html".
    return QStringLiteral("prospetto ") + consegna +
           (rtf ? QStringLiteral(".rtf") : QStringLiteral(".html"));
}

void scriviProspettoRTF(db::Database& db, const DatiConsegna& dati, const QString& testata,
                        QIODevice* device)
{
    TextWriter out(device);
    // The heading text passed in was read by prospetto before the file was opened.
    out.writeLine(testataConsegna(testata, dati.consegna));
    out.writeLine(kInizioTitolo + QStringLiteral("{\\b\\scaps Prospetto consegna ") +
                  rtf(dati.consegna) + QStringLiteral("}{\\fs24\\par \\par }"));
    out.writeLine(intestazioneTabellaRTF());

    // All counts come from the one grouped query, built before the rows are listed.
    const ConteggiProspetto conteggi(db);
    bool prima = true;
    for (const RigaProspetto& r : righeProspetto(db, true)) {
        const ConteggiTAbs n = conteggi.conteggi(r.idRivista, r.fascicolo, r.anno);
        // Each row but the first ends the one before it.
        QString riga = prima ? QString()
                             : QStringLiteral("\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                                              "{\\row }") +
                                   kCellaTabella;
        // Each text goes through rtf(); the cells follow the header: title, CPER, issue, year,
        // total, then one cell per type.
        riga += QLatin1Char('{') + rtf(r.titolo) + QStringLiteral("\\cell ") + rtf(r.cper) +
                QStringLiteral("\\cell ") + rtf(r.fascicolo) + QStringLiteral("\\cell ") +
                rtf(r.anno.toString()) + QStringLiteral("\\cell ") + QString::number(totale(n)) +
                QStringLiteral("\\cell ");
        // One cell per entry of the counts, in the column order colonnaTipo gave them.
        for (const qint64 c : n)
            riga += QString::number(c) + QStringLiteral("\\cell ");
        // The row's group closes here and \pard resets the paragraph; its \row is written by the
        // next row or after the loop.
        out.writeLine(riga + QStringLiteral("}\\pard "));
        prima = false;
    }
    // Without an issue row there is no row to end: the header row is the whole table.
    out.writeLine(prima ? QStringLiteral("\\pard ")
                        : kCellaTabella + QStringLiteral("{\\row }\\pard "));
    // After the table, a paragraph with a hanging indent of 397 twips holds the closing \par.
    out.writeLine(QStringLiteral("\\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {"));
    out.writeLine(QStringLiteral("\\par }}"));
}

void scriviProspettoHTML(db::Database& db, const DatiConsegna& dati, QIODevice* device)
{
    TextWriter out(device);
    // The delivery code is escaped once for both the title and the heading.
    const QString consegna = testoHtml(dati.consegna);
    for (const QString& riga :
         {QStringLiteral("<HTML>"),
          QStringLiteral("<TITLE>Consegna ") + consegna + QStringLiteral("</TITLE>"),
          QStringLiteral("<BODY>"),
          QStringLiteral("<H1>Prospetto consegna: ") + consegna + QStringLiteral("</H1>"),
          QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\">"),
          QStringLiteral("<TR BGCOLOR=\"GRAY\">")})
        out.writeLine(riga);
    // Here the year comes before the issue, the reverse of the RTF header, and the cells below
    // keep this order.
    for (const char* colonna : {"Titolo", "CPer", "Anno", "Fasc.", "Tot. doc."})
        out.writeLine(QStringLiteral("<TH>") + QLatin1String(colonna) + QStringLiteral("</TH>"));
    for (const char* tipo : kTipiAbstract)
        out.writeLine(QStringLiteral("<TH>") + QLatin1String(tipo) + QStringLiteral("</TH>"));
    out.writeLine(QStringLiteral("</TR>"));

    // Text cells are escaped; number cells are right-aligned, and bold in the totals row.
    const auto cella = [&out](const QString& testo) {
        out.writeLine(QStringLiteral("<TD>") + testoHtml(testo) + QStringLiteral("</TD>"));
    };
    const auto numero = [&out](qint64 n, bool grassetto) {
        out.writeLine(grassetto ? QStringLiteral("<TD ALIGN=\"RIGHT\"><B>") + QString::number(n) +
                                      QStringLiteral("</B></TD>")
                                : QStringLiteral("<TD ALIGN=\"RIGHT\">") + QString::number(n) +
                                      QStringLiteral("</TD>"));
    };
    const ConteggiProspetto conteggi(db);
    // Per-type sums of what the rows show, starting from zero; the totals row prints them.
    ConteggiTAbs colonne{};
    for (const RigaProspetto& r : righeProspetto(db, false)) {
        // A row without an issue number gets its whole year's counts, as
        // ConteggiProspetto::conteggi gives them for an empty issue.
        const ConteggiTAbs n = conteggi.conteggi(r.idRivista, r.fascicolo, r.anno);
        out.writeLine(QStringLiteral("<TR>"));
        cella(r.titolo);
        cella(r.cper);
        cella(r.anno.toString());
        cella(r.fascicolo);
        numero(totale(n), false);
        for (size_t i = 0; i < n.size(); ++i) {
            numero(n[i], false);
            colonne[i] += n[i];
        }
        out.writeLine(QStringLiteral("</TR>"));
    }
    out.writeLine(QStringLiteral("<TR BGCOLOR=\"GRAY\">"));
    // One cell spans the four text columns, so the bold sums stand under "Tot. doc." and the type
    // headings.
    out.writeLine(QStringLiteral("<TD COLSPAN=\"4\"><B>T O T A L I</B></TD>"));
    numero(totale(colonne), true);
    for (const qint64 c : colonne)
        numero(c, true);
    out.writeLine(QStringLiteral("</TR>"));
    out.writeLine(QStringLiteral("</TABLE>"));

    // Two check lists follow the table, and each appears only when its query finds links: text
    // links of type '8' for any document, and of type '7' only for documents of type 500 or 800.
    listaControllo(db,
                   QStringLiteral("SELECT IDDoc FROM LegameDocTesto WHERE Tipo = '8' "
                                  "ORDER BY IDDoc"),
                   "<h4>ID documento/i con 'English abstract': ", out);
    listaControllo(db,
                   QStringLiteral("SELECT l.IDDoc FROM TabDocumento d JOIN LegameDocTesto l "
                                  "ON d.IDDocumento = l.IDDoc WHERE l.Tipo = '7' "
                                  "AND (d.TAbs = '500' OR d.TAbs = '800') ORDER BY l.IDDoc"),
                   "<h4>ID documento/i 500 o 800 con 'In tema di': ", out);
    out.writeLine(QStringLiteral("</BODY>"));
    out.writeLine(QStringLiteral("</HTML>"));
}

namespace {

EsitoUscita prospetto(db::Database& db, bool formaRtf)
{
    // The delivery data, the usage flag "6" and, for RTF, the heading are all taken before
    // scriviInDump opens the file.
    return esitoUscita([&] {
        const DatiConsegna dati = datiConsegnaUscita(db);
        SegnaFunzioneUsata(db, QStringLiteral("6"));
        // The HTML form has no heading, so the read is skipped.
        const QString testata = formaRtf ? LeggiTestata(kTestataProspetto) : QString();
        scriviInDump(nomeProspetto(formaRtf, dati.consegna), [&](QIODevice* device) {
            if (formaRtf)
                scriviProspettoRTF(db, dati, testata, device);
            else
                scriviProspettoHTML(db, dati, device);
        });
        return QStringLiteral("Fine stampa prospetto");
    });
}

} // namespace

// The two menu forms differ only in the flag they pass to prospetto.
EsitoUscita StampaProspettoRTF(db::Database& db)
{
    return prospetto(db, true);
}

EsitoUscita StampaProspettoHTML(db::Database& db)
{
    return prospetto(db, false);
}

} // namespace velk
