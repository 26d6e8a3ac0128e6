/*
 * Runs one operation over every archive that a list names and writes the run's files in the "dump"
 * folder. fileAggiornamento gives each kind of run its output path from the list's extension, and
 * archivioDellaRiga turns a list line into the path of an archive in the "mdb" folder.
 * eseguiSuOgniArchivio opens each archive in turn as stato.dbArchivio, runs the operation and
 * closes it, while an AccodamentoLotto holds what is appended until the run ends. The count run is
 * built on it: ContaDocumenti writes one line per archive, and eseguiConteggio adds the total line
 * and commits its file only at the end. ModalitaBatch holds the module's batch flag for as long as
 * it lives.
 */
#include "admin/aggiornamento.h"

#include "export/nomifile.h"
#include "model/archive.h"
#include "model/docid.h"
#include "model/modulevelkeditor.h"
#include "model/tabinfo.h"
#include "platform/accodamento.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/stringhe.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace velk::admin {

namespace {

// The count file is this prefix plus the list's extension, e.g. "conteggio.ab1" for a list ending
// in "ab1".
inline const QString kFileConteggio = QStringLiteral("conteggio.");

// The line is quoted with its control characters made visible: a list saved in another code
// page, or damaged, shows what it holds.
Error erroreDellaRiga(int numero, const QString& riga, qsizetype posizione, const QString& perche)
{
    return Error(numero, riga,
                 QStringLiteral("Riga %1 della lista (\"%2\"): %3")
                     .arg(posizione)
                     .arg(controlliVisibili(riga), perche));
}

} // namespace

QString estensioneLista(const QString& percorsoLista)
{
    // A list "C:/liste/sigle.ab1" gives "ab1"; a path shorter than three characters is returned
    // whole.
    return percorsoLista.right(3);
}

QString fileAggiornamento(TipoAggiornamento tipo, const QString& ext)
{
    // Each kind adds the extension to its dump name; the two HTML kinds put it inside the name,
    // before ".htm", e.g. "StampaHTML ab1.htm".
    switch (tipo) {
    case TipoAggiornamento::Storico:
        return dumpPath(kFileDumpStorico + ext);
    case TipoAggiornamento::Isis:
        return dumpPath(kFileDumpIsis + ext);
    case TipoAggiornamento::Cassazione:
        return dumpPath(kFileDumpCassazione + ext);
    case TipoAggiornamento::Note:
        return dumpPath(kFileNote + ext);
    case TipoAggiornamento::Nuovi:
        return dumpPath(kFileNuovi + ext);
    case TipoAggiornamento::HtmlCelex:
        return dumpPath(QStringLiteral("StampaHTML ") + ext + QStringLiteral(".htm"));
    case TipoAggiornamento::HtmlHudoc:
        return dumpPath(QStringLiteral("StampaHTML_GEI ") + ext + QStringLiteral(".htm"));
    // Breaking out instead of returning here lets the function still return a path after the
    // switch for a value outside the enum.
    case TipoAggiornamento::Conteggio:
        break;
    }
    return dumpPath(kFileConteggio + ext);
}

ModalitaBatch::ModalitaBatch(ModuleVelkEditor& stato) : m_stato(stato)
{
    m_stato.aggiornamentoBatch = true;
}

ModalitaBatch::~ModalitaBatch()
{
    m_stato.aggiornamentoBatch = false;
}

QString archivioDellaRiga(const QString& riga, qsizetype numero)
{
    // The checks run in order: empty line, forbidden text, then existence. A name holding no
    // separator, drive colon or ".." cannot point outside the "mdb" folder.
    if (riga.isEmpty())
        throw erroreDellaRiga(ErrBadFileName, riga, numero,
                              QStringLiteral("la riga è vuota e non nomina alcun archivio."));
    // ".." is refused anywhere in the line, so "a..b" fails too.
    for (const char* vietato : {"/", "\\", ":", ".."})
        if (riga.contains(QLatin1String(vietato)))
            throw erroreDellaRiga(ErrBadFileName, riga, numero,
                                  QStringLiteral("un nome di archivio non può contenere \"%1\".")
                                      .arg(QLatin1String(vietato)));
    // ".mdb" is appended, so the line "Roma" names mdbPath("Roma.mdb").
    const QString percorso = mdbPath(riga + QStringLiteral(".mdb"));
    // isFile also rejects a folder with that name; a file that exists but is not an archive is
    // caught later, when openArchive fails.
    if (!QFileInfo(percorso).isFile())
        throw erroreDellaRiga(ErrDatabaseNotFound, riga, numero,
                              QStringLiteral("impossibile trovare il file '%1'.")
                                  .arg(controlliVisibili(QDir::toNativeSeparators(percorso))));
    return percorso;
}

void eseguiSuOgniArchivio(ModuleVelkEditor& stato, const QStringList& righe,
                          const std::function<void()>& operazione)
{
    // The parts of every archive gather in one working copy per output file, which takes the
    // file's place once, when the run ends: appending never writes the file again.
    AccodamentoLotto lotto;
    try {
        for (qsizetype i = 0; i < righe.size(); ++i) {
            // i + 1 numbers the lines from 1 in every message.
            const QString percorso = archivioDellaRiga(righe[i], i + 1);
            db::DatabasePtr archivio;
            try {
                archivio = openArchive(percorso);
            } catch (const Error& e) {
                // The open error keeps its number; only the path in its description is rewritten
                // with control characters made visible, matching how the line is quoted.
                throw erroreDellaRiga(
                    e.number(), righe[i], i + 1,
                    QString(e.description())
                        .replace(QDir::toNativeSeparators(percorso),
                                 controlliVisibili(QDir::toNativeSeparators(percorso))));
            }
            // Set before the operation, which reaches the archive through stato (ContaDocumenti
            // reads it there).
            stato.dbArchivio = archivio;
            // Closed however the operation ends, so the next run or command finds it free.
            struct Chiusura {
                db::Database& db;
                ~Chiusura() { db.close(); }
            } chiusura{*archivio};
            operazione();
        }
    } catch (const Error& e) {
        // A run stopped by an error keeps the parts of the archives done before it; a file
        // that cannot take them is told after the error that stopped the run.
        try {
            // If concluding the batch fails too, the error thrown keeps the first error's number
            // and detail and joins both descriptions; otherwise the original error is rethrown
            // unchanged.
            lotto.concludi();
        } catch (const Error& scrittura) {
            throw Error(e.number(), e.detail(),
                        e.description() + QLatin1Char('\n') + scrittura.description());
        }
        throw;
    }
    // Reached only when every line succeeded; a failure to conclude here propagates as it is.
    lotto.concludi();
}

qint64 ContaDocumenti(ModuleVelkEditor& stato, TextWriter& conteggio)
{
    // Reads this archive's TabInfo first, so that prefissoDocID, numeroRecord and consegna match
    // the archive being counted.
    LeggiTabInfo(stato);
    db::Statement conta(*stato.dbArchivio, QStringLiteral("SELECT COUNT(*) FROM TabDocumento"));
    conta.step();
    const qint64 n = conta.column(0).toLongLong();
    const QString primo = docID(stato.prefissoDocID, stato.numeroRecord);
    // The last DocID is numeroRecord + n - 1: numeroRecord 101 and 50 documents give 101 to 150.
    const QString ultimo = docID(stato.prefissoDocID, stato.numeroRecord + n - 1);
    // 7 gets two spaces, 42 one, and 100 or more none.
    const QString pad = n < 10 ? QStringLiteral("  ") : n < 100 ? QStringLiteral(" ") : QString();
    conteggio.writeLine(rigaConsegna(stato.consegna) + QStringLiteral(": ") + pad +
                        QString::number(n) + QStringLiteral(" documenti da ") + primo +
                        QStringLiteral(" a ") + ultimo);
    return n;
}

void eseguiConteggio(ModuleVelkEditor& stato, const QStringList& righe,
                     const QString& fileConteggio)
{
    // In Replace mode the new content becomes the file only at commit; an error thrown by the run
    // skips the commit.
    OutputFile file(fileConteggio, OutputFile::Mode::Replace);
    const auto guasto = [&] {
        return erroreScrittura(fileConteggio, file.errorString(), ErrPathFileAccess);
    };
    if (!file.open())
        throw guasto();
    TextWriter conteggio(file.device());
    qint64 totale = 0;
    qint64 consegne = 0;
    eseguiSuOgniArchivio(stato, righe, [&] {
        totale += ContaDocumenti(stato, conteggio);
        ++consegne;
    });
    conteggio.writeLine(QStringLiteral("%1 documenti in %2 consegne").arg(totale).arg(consegne));
    // A failed write or a failed commit both report the file's error string.
    if (!conteggio.ok() || !file.commit())
        throw guasto();
}

} // namespace velk::admin
