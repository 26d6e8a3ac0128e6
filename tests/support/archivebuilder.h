#pragma once

#include "platform/database.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <optional>

namespace velk::test {

// Writes documents straight into the tables of an archive, the way a save leaves them: for
// fixtures, the synthetic archive generator and the benchmarks.
struct IssueRow {
    qint64 idRivista = 1;
    std::optional<QString> fascicolo, annata, volume, parte, serie, supplemento, sezione;
    QString data; // "dd/mm/yyyy"
};

struct AuthorRow {
    QString primo;
    std::optional<QString> secondo; // no value: a collective author
    bool autore = true;
};

struct TextRow {
    QString tipo; // "0" titolo … "8" English abstract
    QString testo;
};

struct ClassRow {
    qint64 idS = 0;
    qint64 idD = 0;
    QString libero; // starred free-text descriptor
    QString check = QStringLiteral("0");
};

struct DocumentRow {
    std::optional<IssueRow> issue; // no issue: IDRifBibl 0
    QString pagine;
    QString lin = QStringLiteral("00");
    QString bib = QStringLiteral("0");
    QString td = QStringLiteral("01");
    QString tabs = QStringLiteral("400");
    QVector<AuthorRow> authors;
    QVector<TextRow> texts;
    QVector<ClassRow> classes2000;
    QVector<qint64> classes1999;
    QVector<QVariantMap> sources; // TabFonte columns by name
};

class ArchiveBuilder {
  public:
    explicit ArchiveBuilder(db::Database& db) : m_db(db) {}

    void setInfo(const QString& consegna, const QString& numInizio, const QString& centro,
                 const QString& anno);
    qint64 addIssue(const IssueRow& issue);       // always a new row
    qint64 findOrAddIssue(const IssueRow& issue); // shared by equal issues
    qint64 findOrAddAuthor(const AuthorRow& author);
    qint64 findOrAddClass(const ClassRow& c);
    qint64 addSource(const QVariantMap& columns);
    qint64 addDocument(const DocumentRow& doc);

  private:
    qint64 insert(const QString& table, const QVariantMap& columns);
    qint64 findOrAddIssueInArchive(const IssueRow& issue);
    qint64 findOrAddAuthorInArchive(const AuthorRow& author);
    qint64 findOrAddClassInArchive(const ClassRow& c);

    db::Database& m_db;
    // What this builder has found or written, so that it asks the archive once per row.
    QHash<QString, qint64> m_fascicoli;
    QHash<QString, qint64> m_autori;
    QHash<QString, qint64> m_classi;
};

// A 10,000-document archive must come out in seconds: documents are written in one transaction
// with realistic sharing of issues, authors, classification pairs and sources. The same seed
// always gives the same archive. The archive is created from the template at `templatePath`.
struct SyntheticStats {
    int documents = 0;
    int issues = 0;
    int authors = 0;
    int sources = 0;
};
SyntheticStats generateSyntheticArchive(const QString& path, const QString& templatePath,
                                        int documents, quint32 seed);

} // namespace velk::test
