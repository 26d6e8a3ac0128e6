/*
 * Looks up and stores the document's classification entries under two schemes. For the 2000 scheme
 * it finds systematic and descriptor codes through table indexes, checks pairs against the link
 * tables TabLegameDS and TabLegameDSA, and writes the entries with their check codes into
 * doc.classificazioni. For the 1999 scheme it finds a code with its parent and writes the bare
 * code. SQL text comparisons go through uguale(), which applies the archive's text collation.
 */
#include "subeditors/classificazione.h"

#include <QVector>

namespace velk {

namespace {

constexpr qsizetype kLunghezzaCodiceDescrittore = 5;

// Equality of texts as users expect it, for the WHERE clauses below.
QString uguale(const char* colonna, int parametro)
{
    // For example, uguale("NS", 1) gives "NS = ?1 COLLATE " followed by the collation's name.
    return QStringLiteral("%1 = ?%2 COLLATE %3")
        .arg(QLatin1String(colonna))
        .arg(parametro)
        .arg(QLatin1String(db::kTextCollation));
}

bool esisteCoppia(db::Database& db, const char* tabella, const QString& sistematico,
                  const QString& descrittore)
{
    db::Statement st(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 LIMIT 1")
            .arg(db::quoteIdentifier(QLatin1String(tabella)), uguale("NS", 1), uguale("nD", 2)),
        {sistematico, descrittore});
    return st.step();
}

} // namespace

std::optional<QString> CercaSistematico(db::Database& db, const QString& codiceS)
{
    db::Recordset rs = db.openTable(QStringLiteral("TabClasse2000-S"));
    rs.setIndex(QStringLiteral("CodiceS"));
    // This is an exact seek on the CodiceS index, and noMatch then tells whether a row was found.
    rs.seek(QStringLiteral("="), {codiceS});
    if (rs.noMatch())
        return std::nullopt;
    return rs.text(QStringLiteral("sigla")) + QStringLiteral(" - ") +
           rs.text(QStringLiteral("descrizione"));
}

std::optional<QString> CercaDescrittore(db::Database& db, const QString& codiceD)
{
    db::Recordset rs = db.openTable(QStringLiteral("TabClasse2000-D"));
    rs.setIndex(QStringLiteral("CodiceD"));
    rs.seek(QStringLiteral("="), {codiceD});
    if (rs.noMatch())
        return std::nullopt;
    return rs.text(QStringLiteral("descrizione"));
}

QString rigaDescrittore(const QString& codiceD, const QString& descrizione)
{
    return codiceD + QStringLiteral(" --> ") + descrizione;
}

QString codiceDiRigaDescrittore(const QString& riga)
{
    // Takes the first five characters whatever follows, matching the layout rigaDescrittore builds
    // for a five-character code.
    return riga.left(kLunghezzaCodiceDescrittore);
}

int CheckCoppia(db::Database& db, const QString& sistematico, const QString& descrittore)
{
    return esisteCoppia(db, "TabLegameDS", sistematico, descrittore) ? kCoppiaValida
                                                                     : kCoppiaNonValida;
}

int CheckAsteriscato(db::Database& db, const QString& sistematico, const QString& asteriscato)
{
    return esisteCoppia(db, "TabLegameDSA", sistematico, asteriscato) ? kAsteriscoValido
                                                                      : kAsteriscoNuovo;
}

QStringList DescrittoriAsteriscati(db::Database& db)
{
    // One line per starred text however its letters are written, as a grouping by the
    // archive's own comparison gives.
    db::Statement st(db, QStringLiteral("SELECT MIN(nD) AS voce FROM TabLegameDSA "
                                        "GROUP BY nD COLLATE %1 ORDER BY voce COLLATE %1")
                             .arg(QLatin1String(db::kTextCollation)));
    QStringList voci;
    while (st.step())
        voci << st.column(0).toString();
    return voci;
}

QStringList ListaAsteriscatiConSistematici(db::Database& db)
{
    // rowid breaks ties, so rows with the same starred text keep their stored order.
    db::Statement st(db, QStringLiteral("SELECT NS, nD FROM TabLegameDSA "
                                        "ORDER BY nD COLLATE %1, rowid")
                             .arg(QLatin1String(db::kTextCollation)));
    QStringList righe;
    while (st.step())
        righe << st.column(0).toString() + QStringLiteral(" --- ") + st.column(1).toString();
    return righe;
}

void ScriviClassificazione2000(db::Database& db, DocumentoInMemoria& doc, bool nuova,
                               qsizetype indice, const ImmissioneClassificazione2000& valori)
{
    const QString& sistematico = valori.sistematico;
    if (nuova) {
        // Worked out before anything is appended, so that a lookup that fails half-way does
        // not leave half the entries in the document.
        QVector<ElementoRec> nuovi;
        // Each descriptor line becomes one element checked against TabLegameDS; the starred box is
        // ignored whenever the list has lines.
        if (!valori.righeDescrittori.isEmpty()) {
            for (const QString& riga : valori.righeDescrittori) {
                ElementoRec e;
                e.primo = sistematico;
                e.secondo = codiceDiRigaDescrittore(riga);
                e.valore = CheckCoppia(db, sistematico, e.secondo);
                nuovi << e;
            }
        } else {
            ElementoRec e;
            e.primo = sistematico;
            // With no starred text, the element carries only the systematic code and no check is
            // run.
            if (!valori.asteriscato.isEmpty()) {
                e.secondo = valori.asteriscato;
                e.valore = CheckAsteriscato(db, sistematico, e.secondo);
            }
            nuovi << e;
        }
        for (const ElementoRec& e : nuovi)
            doc.classificazioni.append() = e;
        return;
    }

    if (!doc.classificazioni.isValidIndex(indice))
        return;
    QString secondo;
    // With neither box filled, the element gets an empty second code and the valid-pair value 0.
    int valore = kCoppiaValida;
    // A typed descriptor takes precedence over the starred text; modify mode reads the single
    // descriptor box, not the list.
    if (!valori.descrittore.isEmpty()) {
        secondo = valori.descrittore;
        valore = CheckCoppia(db, sistematico, secondo);
    } else if (!valori.asteriscato.isEmpty()) {
        secondo = valori.asteriscato;
        valore = CheckAsteriscato(db, sistematico, secondo);
    }
    ElementoRec& e = doc.classificazioni[indice];
    e.primo = sistematico;
    e.secondo = secondo;
    e.valore = valore;
}

bool isCodiceRadice1999(const QString& codice)
{
    // For example, "AB" and "d9x" are top-level codes, while "D12" and "ABCD" are not.
    return codice.size() == 2 ||
           (codice.size() == 3 && codice.left(2).toUpper() == QLatin1String("D9"));
}

std::optional<Voce1999> CercaCodice1999(db::Database& db, const QString& codice)
{
    if (isCodiceRadice1999(codice)) {
        // A top-level code needs no parent, so it is read alone; ORDER BY rowid LIMIT 1 takes the
        // first stored row when several rows match.
        db::Statement st(db,
                         QStringLiteral("SELECT descrizione FROM TabClasse1999 WHERE %1 "
                                        "ORDER BY rowid LIMIT 1")
                             .arg(uguale("Codice", 1)),
                         {codice});
        if (!st.step())
            return std::nullopt;
        return Voce1999{st.column(0).toString(), QString()};
    }
    // The inner join leaves out a code whose parent row is missing: that is a wrong code too.
    db::Statement st(db,
                     QStringLiteral("SELECT c.descrizione, p.Codice AS CODICE_P, "
                                    "p.descrizione AS DESCRIZIONE_P "
                                    "FROM TabClasse1999 AS c INNER JOIN TabClasse1999 AS p "
                                    "ON p.IDClasse1999 = c.ID_PADRE WHERE c.%1 "
                                    "ORDER BY c.rowid LIMIT 1")
                         .arg(uguale("Codice", 1)),
                     {codice});
    if (!st.step())
        return std::nullopt;
    // The parent part joins the parent's code and description with " - " between them.
    return Voce1999{st.column(0).toString(),
                    st.column(1).toString() + QStringLiteral(" - ") + st.column(2).toString()};
}

void ScriviClassificazione1999(DocumentoInMemoria& doc, bool nuova, qsizetype indice,
                               const QString& codice)
{
    // The pointer goes to a new element or to the existing one; it stays null for a position
    // outside the list, and then nothing is written.
    ElementoRec* e = nullptr;
    if (nuova)
        e = &doc.classificazioni.append();
    else if (doc.classificazioni.isValidIndex(indice))
        e = &doc.classificazioni[indice];
    if (!e)
        return;
    e->primo = codice;
    // The 1999 scheme keeps no second code or check value, so both are reset here, and the
    // deletion mark is cleared as well.
    e->secondo.clear();
    e->valore = 0;
    e->cancellato = false;
}

} // namespace velk
