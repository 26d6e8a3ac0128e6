#include "support/indicetesti.h"

#include "model/condizione.h"
#include "model/indicetesti.h"
#include "model/schema.h"
#include "platform/textcompare.h"
#include "support/fixtures.h"

#include <QSet>

namespace velk::test {

QStringList differenzeIndice(db::Database& db)
{
    QStringList differenze;
    for (const QString& tipo : indicetesti::tipiIndicizzati()) {
        QSet<QString> attese;
        for (db::Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT t.IDTesto AS id, t.testo AS testo FROM TabTesto t JOIN "
                                "LegameDocTesto l ON l.IDTesto = t.IDTesto JOIN TabDocumento d "
                                "ON d.IDDocumento = l.IDDoc WHERE l.Tipo = ?1 AND t.testo IS "
                                "NOT NULL"),
                 {tipo});
             !rs.eof(); rs.moveNext())
            attese.insert(rs.text(QStringLiteral("id")) + QLatin1Char(' ') +
                          foldText(rs.text(QStringLiteral("testo"))));
        QSet<QString> presenti;
        for (db::Recordset rs =
                 db.openRecordset(QStringLiteral("SELECT rowid AS id, testo FROM %1")
                                      .arg(db::quoteIdentifier(indicetesti::tabella(tipo))));
             !rs.eof(); rs.moveNext())
            presenti.insert(rs.text(QStringLiteral("id")) + QLatin1Char(' ') +
                            rs.text(QStringLiteral("testo")));
        for (const QString& e : presenti - attese)
            differenze << QStringLiteral("indice %1 in più: %2").arg(tipo, e.left(60));
        for (const QString& e : attese - presenti)
            differenze << QStringLiteral("indice %1 manca: %2").arg(tipo, e.left(60));
    }
    return differenze;
}

QString archivioVersione1(const QString& cartella)
{
    const QString percorso = copyTemplate(cartella, QStringLiteral("versione1.mdb"));
    auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
    QString sql = QStringLiteral("BEGIN;\n");
    for (const QString& tipo : indicetesti::tipiIndicizzati())
        sql +=
            QStringLiteral("DROP TABLE %1;\n").arg(db::quoteIdentifier(indicetesti::tabella(tipo)));
    const std::pair<const char*, const char*> nuovi[] = {{"TabRifBibl", "Fascicolo"},
                                                         {"TabResponsabilita", "Nome"},
                                                         {"LegameDocTesto", "IDTesto"},
                                                         {"TabClasse2000", "Coppia"},
                                                         {"TabFonte", "Identica"}};
    for (const auto& [tabella, indice] : nuovi)
        sql += QStringLiteral("DROP INDEX %1;\n")
                   .arg(db::quoteIdentifier(QString::fromLatin1(tabella) + QLatin1Char('.') +
                                            QString::fromLatin1(indice)));
    sql += QStringLiteral("PRAGMA user_version = 1;\nCOMMIT;\nVACUUM;\n");
    db->executeScript(sql);
    db->close();
    return percorso;
}

QVector<qint64> ricercaAttesa(db::Database& db, const QString& tipo, const QString& parole,
                              const QString& combinazione)
{
    const QStringList frasi = combinazione == kSequenzaEsatta
                                  ? QStringList{parole}
                                  : parole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<qint64> trovati;
    if (frasi.isEmpty())
        return trovati;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT d.IDDocumento AS id, t.testo AS testo FROM TabDocumento d JOIN "
                            "LegameDocTesto l ON l.IDDoc = d.IDDocumento JOIN TabTesto t ON "
                            "t.IDTesto = l.IDTesto WHERE l.Tipo = ?1 ORDER BY d.IDDocumento"),
             {tipo});
         !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("testo")))
            continue;
        const QString testo = rs.text(QStringLiteral("testo"));
        int presenti = 0;
        for (const QString& f : frasi)
            presenti += textContains(testo, f) ? 1 : 0;
        const bool trovato =
            combinazione == kAlmenoUna ? presenti > 0 : presenti == int(frasi.size());
        if (trovato)
            trovati << rs.value(QStringLiteral("id")).toLongLong();
    }
    return trovati;
}

} // namespace velk::test
