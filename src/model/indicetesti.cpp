#include "model/indicetesti.h"

#include "platform/textcompare.h"

namespace velk::indicetesti {

const QStringList& tipiIndicizzati()
{
    // Titolo, Riassunto, Sommario, Nota, In tema di: the kinds the search offers.
    static const QStringList tipi{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("4"), QStringLiteral("7")};
    return tipi;
}

bool indicizzato(const QString& tipo)
{
    return tipiIndicizzati().contains(tipo);
}

QString tabella(const QString& tipo)
{
    return QStringLiteral("TabTestoIndice") + tipo;
}

QStringList sqlCreazione()
{
    // The texts go in folded already: the tokenizer keeps every character as it is, so a
    // match is exactly the program's own "contains" on folded texts.
    QStringList sql;
    for (const QString& tipo : tipiIndicizzati())
        sql << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(testo, tokenize = 'trigram "
                              "case_sensitive 1')")
                   .arg(db::quoteIdentifier(tabella(tipo)));
    return sql;
}

void aggiungi(db::Database& db, qint64 idTesto, const QString& tipo, const QString& testo)
{
    if (!indicizzato(tipo))
        return;
    db.execute(QStringLiteral("INSERT INTO %1 (rowid, testo) VALUES (?1, ?2)")
                   .arg(db::quoteIdentifier(tabella(tipo))),
               {idTesto, foldText(testo)});
}

void togli(db::Database& db, qint64 idTesto, const QString& tipo)
{
    if (!indicizzato(tipo))
        return;
    db.execute(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(db::quoteIdentifier(tabella(tipo))),
        {idTesto});
}

void togliDocumento(db::Database& db, qint64 idDocumento)
{
    for (const QString& tipo : tipiIndicizzati())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT IDTesto FROM "
                                  "LegameDocTesto WHERE IDDoc = ?1 AND Tipo = ?2)")
                       .arg(db::quoteIdentifier(tabella(tipo))),
                   {idDocumento, tipo});
}

void ricostruisci(db::Database& db)
{
    for (const QString& tipo : tipiIndicizzati()) {
        const QString t = db::quoteIdentifier(tabella(tipo));
        db.execute(QStringLiteral("DELETE FROM %1").arg(t));
        db.execute(QStringLiteral("INSERT INTO %1 (rowid, testo) SELECT DISTINCT t.IDTesto, "
                                  "%2(t.testo) FROM TabTesto t JOIN LegameDocTesto l ON "
                                  "l.IDTesto = t.IDTesto JOIN TabDocumento d ON d.IDDocumento = "
                                  "l.IDDoc WHERE l.Tipo = ?1 AND t.testo IS NOT NULL")
                       .arg(t, QLatin1String(db::kFoldFunction)),
                   {tipo});
    }
}

std::optional<QString> interrogazione(const QStringList& parole, bool tutte)
{
    QStringList frasi;
    for (const QString& parola : parole) {
        const QString piegata = foldText(parola);
        if (piegata.toUcs4().size() < kLunghezzaMinima) {
            if (!tutte)
                return std::nullopt;
            continue;
        }
        // A quoted string is taken literally; a quote inside it is doubled.
        QString frase = piegata;
        frase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        frasi << QLatin1Char('"') + frase + QLatin1Char('"');
    }
    if (frasi.isEmpty())
        return std::nullopt;
    return frasi.join(tutte ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

} // namespace velk::indicetesti
