/*
 * Reads the other-sources editor's lists from the archive: the names offered for the kind picked
 * on a page, the states, and the EU conventions already cited. Name queries sort by the archive's
 * text collation, and rowid breaks ties so that equal names keep their stored order. Convention
 * lines are numbered from 1, and convenzioneScelta reads that number back to find the picked
 * entry, so both sides must keep the same "k) " head.
 */
#include "sources/listealtrafonte.h"

#include "model/mesi.h"
#include "platform/errors.h"
#include "sources/altrafonte.h"

namespace velk::altrafonte {

namespace {

// Names of a reference table by type, in name order.
Elenco nomiInOrdine(db::Database& db, const char* tabella, const char* nome, int tipo)
{
    // The table name, the column name and the collation are pasted into the SQL text; only the
    // type is passed as a bound parameter.
    return leggiElenco(
        db, QLatin1String(tabella),
        QStringLiteral("SELECT %2 FROM %1 WHERE Tipo = ?1 ORDER BY %2 COLLATE %3, rowid")
            .arg(QLatin1String(tabella), QLatin1String(nome), QLatin1String(db::kTextCollation)),
        {tipo});
}

QVector<Convenzione> leggiConvenzioni(db::Database& db)
{
    QVector<Convenzione> out;
    db::Statement st(db,
                     QStringLiteral("SELECT testo, giorno, mese, anno, numero, altro FROM TabFonte "
                                    "WHERE fonte = ?1 AND tp = ?2 ORDER BY IDFonte"),
                     {kIdConvenzioneUE, QStringLiteral("NIC")});
    while (st.step()) {
        Convenzione c;
        // The number is the line's position in the list being built: the third row read gets "3) "
        // before its text.
        c.riga = QString::number(out.size() + 1) + QStringLiteral(") ") + st.column(0).toString();
        c.giorno = st.column(1).toString();
        QString mese = st.column(2).toString();
        c.mese = NomeMese(mese);
        c.anno = st.column(3).toString();
        c.numero = st.column(4).toString();
        c.altro = st.column(5).toString();
        out << c;
    }
    return out;
}

} // namespace

std::optional<Elenco> nomiDelTipo(db::Database& db, int pagina, const QString& voceTipo)
{
    switch (pagina) {
    case 0:
        if (voceTipo == voce::NIA)
            return nomiInOrdine(db, "TabFonteInt", "FonteInt", 2);
        if (voceTipo == voce::GEI)
            return nomiInOrdine(db, "TabFonteInt", "FonteInt", 3);
        return std::nullopt;
    case 1: {
        // Each page-1 kind picks a type in TabFonteCom; any other text maps to 0, and 0 gives no
        // list.
        const int tipo = voceTipo == voce::NICTrattati      ? 1
                         : voceTipo == voce::NICDerivato    ? 2
                         : voceTipo == voce::NICConvenzioni ? 4
                         : voceTipo == voce::GEC            ? 3
                                                            : 0;
        if (!tipo)
            return std::nullopt;
        return nomiInOrdine(db, "TabFonteCom", "FonteCom", tipo);
    }
    case 3:
        if (voceTipo == voce::FCC)
            return Elenco{{kCodiceCanonico}, {}};
        if (voceTipo == voce::FCG)
            // The church courts in the order the table keeps them.
            return leggiElenco(db, QStringLiteral("TabFonteCan"),
                               QStringLiteral("SELECT FonteCan FROM TabFonteCan WHERE Tipo = 3 "
                                              "ORDER BY rowid"));
        return std::nullopt;
    case 4: {
        // Page 4's sub-kinds are worked out without the database; an empty set means the kind has
        // none.
        const QStringList sotto = sottoTipiStorici(voceTipo);
        if (sotto.isEmpty())
            return std::nullopt;
        return Elenco{sotto, {}};
    }
    // Page 2 and any page past 4 have no name lists.
    default:
        return std::nullopt;
    }
}

Elenco elencoStati(db::Database& db)
{
    return leggiElenco(db, QStringLiteral("TabStato"),
                       QStringLiteral("SELECT stato FROM TabStato ORDER BY stato COLLATE %1, rowid")
                           .arg(QLatin1String(db::kTextCollation)));
}

ElencoConvenzioni elencoConvenzioni(db::Database& db)
{
    ElencoConvenzioni elenco;
    try {
        elenco.convenzioni = leggiConvenzioni(db);
    } catch (const Error& e) {
        // The message goes back with an empty list, never with part of one.
        elenco.convenzioni.clear();
        elenco.errore = erroreLettura(QStringLiteral("TabFonte"), e);
    }
    return elenco;
}

std::optional<qsizetype> convenzioneScelta(const QVector<Convenzione>& convenzioni,
                                           const QString& riga)
{
    const qsizetype fine = riga.indexOf(QStringLiteral(") "));
    if (fine < 0)
        return std::nullopt;
    bool ok = false;
    // This is the number before the first ") ". For example, "12) ..." with at least 12
    // conventions gives 12 and position 11, while "0) ..." or a number beyond the list gives none.
    const qsizetype k = riga.left(fine).toLongLong(&ok);
    if (!ok || k < 1 || k > convenzioni.size())
        return std::nullopt;
    return k - 1;
}

} // namespace velk::altrafonte
