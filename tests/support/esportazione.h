#pragma once

#include "export/documentoesportato.h"
#include "platform/database.h"
#include "platform/textfile.h"
#include "support/archivebuilder.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace velk::test {

// A small archive for the export tests: the template with the delivery row ABC (first number
// 1, centre A, year 2005); the review of code FI is "Rivista di prova", periodicity 2, and the
// bibliography type 1 is "Nota".
class ArchivioEsportazione {
  public:
    ArchivioEsportazione();

    db::Database& db() { return *m_db; }
    const db::DatabasePtr& dbPtr() const { return m_db; }
    ArchiveBuilder& builder() { return m_builder; }
    const QString& path() const { return m_path; }
    const QString& cartella() const { return m_cartella; }
    static constexpr qint64 kRivista = 2; // FI

    // A document with an issue row of its own (none: IDRifBibl 0).
    qint64 documento(DocumentRow doc, const std::optional<IssueRow>& numero = std::nullopt);
    // Its row as the export reads it.
    DocumentoEsportato riga(qint64 id, const QString& docID = QStringLiteral("2005A0001"));

  private:
    QTemporaryDir m_dir;
    QString m_cartella;
    QString m_path;
    db::DatabasePtr m_db;
    ArchiveBuilder m_builder;
};

// The program folder of a test, with its "mdb" and "dump" folders, for as long as it lives.
class CartellaProgramma {
  public:
    CartellaProgramma();
    ~CartellaProgramma();
    CartellaProgramma(const CartellaProgramma&) = delete;
    CartellaProgramma& operator=(const CartellaProgramma&) = delete;
    QString dump(const QString& nome) const; // a file of the "dump" folder

  private:
    QTemporaryDir m_dir;
};

// The whole content of a file; an empty array when it cannot be read.
QByteArray contenuto(const QString& path);

// The lines of ANSI text, without their CR LF.
QStringList righeAnsi(const QByteArray& dati);

// An error file in memory: what a builder wrote, line by line.
class FileInMemoria {
  public:
    FileInMemoria();
    TextWriter& writer() { return m_writer; }
    QByteArray bytes() const { return m_buffer.data(); }
    QStringList righe() const; // without their CR LF

  private:
    QBuffer m_buffer;
    TextWriter m_writer;
};

} // namespace velk::test
