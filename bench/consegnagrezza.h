#pragma once

// The baseline of the export benchmarks: the export's statements on a bare SQLite connection
// (prepared once, stepped by hand) and the same bytes built without the program's layers, for
// the shapes of data the synthetic archive holds. The benchmarks check that both sides wrote
// the same bytes, so the difference in time is what the layers cost.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velk::bench {

// A record being built: its field count and its tagged lines.
struct RecordGrezzo {
    int campi = 0;
    QByteArray corpo;
    void campo(const QString& tag, const QString& valore);      // folded at 245
    void campoLungo(const QString& tag, const QString& valore); // split at 1000, then folded
    void scrivi(QByteArray& dump, const QString& docID) const;
};

// A whole line of an error file.
void rigaGrezza(QByteArray& file, const QString& testo);

class ConsegnaGrezza {
  public:
    // `catalogo` empty: every legislation source counts as confirmed.
    ConsegnaGrezza(const QString& archivio, const QString& prefisso, const QString& catalogo = {});
    ~ConsegnaGrezza();
    ConsegnaGrezza(const ConsegnaGrezza&) = delete;
    ConsegnaGrezza& operator=(const ConsegnaGrezza&) = delete;

    // The next document in key order; false after the last.
    bool prossimo();
    const QString& docID() const { return m_docID; }

    // " 1" and " 2".
    void inizia(RecordGrezzo& r) const;
    // " 5", "14", "21" with their findings; true when the 2000 scheme applies.
    bool bibliografici(RecordGrezzo& r, QByteArray& errori);
    // The authors and the texts up to the English abstract, with the driver's lines when asked.
    void testi(RecordGrezzo& r, QByteArray& errori, bool righeDriver);
    void campoNota(RecordGrezzo& r);
    // Fields "10" and "22" (each when given a record) with the source findings.
    void fonti(RecordGrezzo* r10, RecordGrezzo* r22, QByteArray& errori, QByteArray& errFonte,
               bool controlloFonti);
    // The classification string with its findings.
    QString classifica(bool anno2000, QByteArray& errori, QByteArray& errClasse);
    QString storico(const QString& codici, bool anno2000);
    QString cassazione(const QString& codici, bool anno2000);

  private:
    sqlite3_stmt* prepara(sqlite3* db, const char* sql);
    bool cerca(sqlite3_stmt* st, qint64 id);
    bool cerca(sqlite3_stmt* st, const QString& chiave);
    QString sistematico(const QString& codice, QChar separatore);
    std::optional<QString> descrittore(const QString& elemento);
    QString testo1999(const QString& codice);
    int catalogo(qint64 fonte, const QString& giorno, const QString& mese, const QString& anno,
                 const QString& numero);

    sqlite3* m_db = nullptr;
    sqlite3* m_catalogo = nullptr;
    std::vector<sqlite3_stmt*> m_stmts;
    QString m_prefisso;
    QHash<QString, QString> m_bib;

    sqlite3_stmt* m_documenti;
    sqlite3_stmt* m_numeroSt;
    sqlite3_stmt* m_autori;
    sqlite3_stmt* m_testi;
    sqlite3_stmt* m_fonti;
    sqlite3_stmt* m_righe2000;
    sqlite3_stmt* m_righe1999;
    sqlite3_stmt* m_sistematico;
    sqlite3_stmt* m_descrittore;
    sqlite3_stmt* m_codice1999;
    sqlite3_stmt *m_interna, *m_com, *m_intl, *m_can, *m_stato, *m_ministero, *m_amm, *m_aut,
        *m_regione, *m_provincia, *m_citta, *m_sezione;
    sqlite3_stmt* m_nomeAtto;
    sqlite3_stmt* m_atto = nullptr;

    // The current document.
    qint64 m_numero = 0;
    qint64 m_id = 0;
    qint64 m_idRifBibl = 0;
    QString m_docID, m_pagine, m_td, m_tabs, m_codBib, m_lin, m_lo, m_lr, m_la;
    QVector<std::pair<QString, QString>> m_testiDoc;
    bool m_traduzione = false;
};

} // namespace velk::bench
