#pragma once

// Small archives for the chooser and search tests.

#include "model/archive.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QVector>

namespace velk::test {

// Documents with the given keys (one title each), delivery year 2005, centre "B".
inline db::DatabasePtr archivioConDocumenti(const QString& folder, const QString& numInizio,
                                            const QVector<qint64>& ids)
{
    auto db = openArchive(copyTemplate(folder));
    ArchiveBuilder(*db).setInfo(QStringLiteral("PRV"), numInizio, QStringLiteral("B"),
                                QStringLiteral("2005"));
    for (const qint64 id : ids) {
        db->execute(
            QStringLiteral("INSERT INTO TabDocumento (IDDocumento, IDRifBibl) VALUES (?1, 0)"),
            {id});
        db->execute(QStringLiteral("INSERT INTO TabTesto (testo) VALUES (?1)"),
                    {QStringLiteral("Titolo %1").arg(id)});
        db->execute(QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) "
                                   "VALUES (?1, last_insert_rowid(), '0')"),
                    {id});
    }
    return db;
}

// Four documents, the third deleted again (its links stay behind, as a deletion leaves them):
// the keys are 1, 2 and 4, so document 4 is the third of the delivery. Delivery year 2005,
// centre "B", first number 1.
//   1: review RDC, issue 3 of 00/05/2005; authors Rossi Mario and Rossini Luca; title
//      "L'appalto pubblico nella città"; summary "Tasso del 5% annuo"; two sources "LIC" whose
//      texts both hold "legge"; classification pair 01000 / 00001.
//   2: review FI; editor Bianchi Anna; title "Il contratto [di lavoro]"; abstract "Sommario:
//      obblighi"; summary "Tasso del 5 per cento"; note "nota_bene".
//   3: (deleted) title "Appalto abusivo".
//   4: review RDC; author Verdi Carlo; title "Contratto e appalto"; "in tema di"
//      "responsabilità"; note "nota bene".
inline db::DatabasePtr archivioDiRicerca(const QString& folder)
{
    auto db = openArchive(copyTemplate(folder));
    ArchiveBuilder b(*db);
    b.setInfo(QStringLiteral("PRV"), QStringLiteral("1"), QStringLiteral("B"),
              QStringLiteral("2005"));
    IssueRow rdc;
    rdc.idRivista = 1;
    rdc.fascicolo = QStringLiteral("3");
    rdc.data = QStringLiteral("00/05/2005");
    IssueRow fi;
    fi.idRivista = 2;
    fi.fascicolo = QStringLiteral("7");
    fi.data = QStringLiteral("00/09/2005");
    IssueRow rdc2 = rdc;
    rdc2.fascicolo = QStringLiteral("4");
    rdc2.data = QStringLiteral("00/06/2005");
    const auto fonte = [](const QString& testo) {
        return QVariantMap{{QStringLiteral("tp"), QStringLiteral("LIC")},
                           {QStringLiteral("testo"), testo}};
    };

    DocumentRow d1;
    d1.issue = rdc;
    d1.authors = {{QStringLiteral("Rossi"), QStringLiteral("Mario"), true},
                  {QStringLiteral("Rossini"), QStringLiteral("Luca"), true}};
    d1.texts = {{QStringLiteral("0"), QStringLiteral("L'appalto pubblico nella città")},
                {QStringLiteral("1"), QStringLiteral("Tasso del 5% annuo")}};
    d1.sources = {fonte(QStringLiteral("Art. 1 della legge sugli appalti")),
                  fonte(QStringLiteral("Art. 2 della legge sugli appalti"))};
    d1.classes2000 = {ClassRow{1, 1, {}, QStringLiteral("0")}};
    b.addDocument(d1);

    DocumentRow d2;
    d2.issue = fi;
    d2.authors = {{QStringLiteral("Bianchi"), QStringLiteral("Anna"), false}};
    d2.texts = {{QStringLiteral("0"), QStringLiteral("Il contratto [di lavoro]")},
                {QStringLiteral("2"), QStringLiteral("Sommario: obblighi")},
                {QStringLiteral("1"), QStringLiteral("Tasso del 5 per cento")},
                {QStringLiteral("4"), QStringLiteral("nota_bene")}};
    b.addDocument(d2);

    DocumentRow d3;
    d3.issue = rdc;
    d3.texts = {{QStringLiteral("0"), QStringLiteral("Appalto abusivo")}};
    const qint64 id3 = b.addDocument(d3);

    DocumentRow d4;
    d4.issue = rdc2;
    d4.authors = {{QStringLiteral("Verdi"), QStringLiteral("Carlo"), true}};
    d4.texts = {{QStringLiteral("0"), QStringLiteral("Contratto e appalto")},
                {QStringLiteral("7"), QStringLiteral("responsabilità")},
                {QStringLiteral("4"), QStringLiteral("nota bene")}};
    b.addDocument(d4);

    db->execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = ?1"), {id3});
    return db;
}

// Removes the delivery row; returns the description of the error that reading it now gives.
inline QString togliRigaConsegna(db::Database& db)
{
    db.execute(QStringLiteral("DELETE FROM TabInfo"));
    try {
        LeggiTabInfo(db);
    } catch (const Error& e) {
        return e.description();
    }
    return {};
}

} // namespace velk::test
