/*
 * Fixtures for the export tests: an archive copied from the template into a temporary folder and
 * prepared with known review and bibliography values, a program folder redirected for the life of
 * a test, and an in-memory text file whose bytes read back as ANSI lines.
 */
#include "support/esportazione.h"

#include "model/archive.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

namespace velk::test {

// The initializer list relies on the header's member order: the temporary folder, then its path,
// the copied file, the open archive, and the builder on that archive, each made from the one
// before.
ArchivioEsportazione::ArchivioEsportazione()
    : m_cartella(m_dir.path()), m_path(copyTemplate(m_cartella)), m_db(openArchive(m_path)),
      m_builder(*m_db)
{
    m_builder.setInfo(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("A"),
                      QStringLiteral("2005"));
    m_db->execute(QStringLiteral("UPDATE TabRivista SET TitoloRivista = 'Rivista di prova', "
                                 "IDPeriodicita = 2 WHERE IDRivista = ?1"),
                  {kRivista});
    m_db->execute(QStringLiteral("UPDATE TabBib SET TipoBibliografia = 'Nota' WHERE IDBib = '1'"));
}

// The issue on `doc` is dropped before the builder adds it; an issue that is given is added on its
// own and linked through IDRifBibl.
qint64 ArchivioEsportazione::documento(DocumentRow doc, const std::optional<IssueRow>& numero)
{
    doc.issue.reset();
    const qint64 id = m_builder.addDocument(doc);
    if (numero)
        m_db->execute(
            QStringLiteral("UPDATE TabDocumento SET IDRifBibl = ?1 WHERE IDDocumento = ?2"),
            {m_builder.addIssue(*numero), id});
    return id;
}

// Walks every exported row until the id matches; an id that is not found gives a default
// DocumentoEsportato.
DocumentoEsportato ArchivioEsportazione::riga(qint64 id, const QString& docID)
{
    ScorriDocumenti scorri(*m_db);
    DocumentoEsportato r;
    while (scorri.avanti(r))
        if (r.idDocumento == id) {
            r.docID = docID;
            return r;
        }
    return {};
}

CartellaProgramma::CartellaProgramma()
{
    setProgramFolder(m_dir.path());
    ensureProgramFolders();
}

CartellaProgramma::~CartellaProgramma()
{
    // Clearing the folder keeps later code from using a path this object's temporary folder no
    // longer backs.
    setProgramFolder({});
}

QString CartellaProgramma::dump(const QString& nome) const
{
    return QDir(m_dir.filePath(QStringLiteral("dump"))).filePath(nome);
}

QByteArray contenuto(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FileInMemoria::FileInMemoria() : m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::ReadWrite);
}

// Reading a separate copy leaves the writer's buffer and its position untouched.
QStringList righeAnsi(const QByteArray& dati)
{
    QBuffer copia;
    copia.setData(dati);
    copia.open(QIODevice::ReadOnly);
    return readAnsiLines(&copia);
}

QStringList FileInMemoria::righe() const
{
    return righeAnsi(m_buffer.data());
}

} // namespace velk::test
