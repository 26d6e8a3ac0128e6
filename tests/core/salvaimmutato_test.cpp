// A save compares with what is stored first: a document saved as it is leaves the file as it
// was, and a change in one part rewrites that part alone.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace velk;

namespace {

QByteArray contenutoFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SalvaImmutato, AnUnchangedDocumentWritesNothingAndAChangedPartAloneIsRewritten)
{
    CampiDocumento campi;
    DocumentoInMemoria doc;
    test::riempiDocumentoRicco(campi, doc);
    QTemporaryDir dir;
    const QString path = test::copyTemplate(dir.path());
    auto db = openArchive(path);
    const auto salva = [&](bool nuovo) {
        ContestoSalvataggio ctx{*db, campi, doc, nuovo, test::nessunaDomanda, {}};
        const EsitoSalvataggio esito = SalvaDocumento(ctx);
        EXPECT_TRUE(esito.salvato()) << esito.messaggio.toStdString();
    };
    salva(true);
    const qint64 id = campi.txtID.toLongLong();
    const QStringList impronta = test::improntaDocumento(*db, id);

    const QByteArray file = contenutoFile(path);
    const sqlite3_int64 modifiche = sqlite3_total_changes64(db->handle());
    salva(false);
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()), modifiche);
    EXPECT_EQ(contenutoFile(path), file);
    EXPECT_EQ(test::improntaDocumento(*db, id), impronta);

    // One author becomes an editor: the five author links go and come back, nothing else.
    doc.responsabilita[1].valore = doc.responsabilita[1].autore() ? 0 : kVero;
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()) - modifiche, 2 * doc.responsabilita.count());
    EXPECT_NE(test::improntaDocumento(*db, id), impronta);
}
