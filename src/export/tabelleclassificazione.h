#pragma once

#include "export/recordesportazione.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <optional>

namespace velk::db {
class Database;
}

namespace velk {

// The classification tables of an archive, loaded once for a run (the export or the print).
// Codes are looked up with letter case ignored, as the archive's indexes compare them.
class TabelleClassificazione final {
  public:
    explicit TabelleClassificazione(db::Database& db);

    struct Sistematico {
        QString sigla;
        QString descrizione;
    };
    // By CodiceS; nullopt when the table has no such code.
    std::optional<Sistematico> sistematico(const QString& codiceS) const;
    // The description of a descriptor by its CodiceD; nullopt when there is none.
    std::optional<QString> descrittore(const QString& codiceD) const;
    // The text a 1999 code is shown with: its own description for a top-level code, the direct
    // parent's description, ": " and its own otherwise; its own alone when the parent row is
    // missing, the empty text when the code itself is.
    QString testo1999(const QString& codice) const;

    // An element of a 2000-scheme string as the layouts show it: characters 1 to 5 the
    // systematic code, a ";" at 6 when a second part follows from 7 on. The views hold while
    // the element and the tables do.
    struct Elemento2000 {
        QStringView codice;
        QStringView intestazioneStorico;    // sigla "|" descrizione; "|" for a missing code
        QStringView intestazioneCassazione; // sigla " " descrizione; " " for a missing code
        std::optional<QString> descrittore; // the descriptor text, when the element has one
    };
    Elemento2000 elemento2000(const QString& elemento) const;

    // The two layouts' pieces of a 1999 code, worked out the first time the run meets the
    // code: the tables do not change while it runs.
    struct Pezzi1999 {
        QString storico;
        QString cassazione;
    };
    const Pezzi1999& pezzi1999(const QString& codice) const;

  private:
    struct Riga1999 {
        QString descrizione;
        qint64 idPadre = 0;
    };
    struct Intestazioni {
        QString storico;
        QString cassazione;
    };
    QHash<QString, Sistematico> m_sistematici;
    QHash<QString, QString> m_descrittori;
    // The same answers by the codes as stored, so that most lookups fold nothing.
    QHash<QString, Intestazioni> m_intestazioni;
    QHash<QString, Intestazioni> m_intestazioniEsatte;
    QHash<QString, QString> m_descrittoriEsatti;
    QHash<QString, Riga1999> m_codici1999;
    QHash<qint64, QString> m_descrizioni1999; // by IDClasse1999
    mutable QHash<QString, Pezzi1999> m_pezzi1999;
};

// A 1999 code in dotted form: the first character, then every further one followed by ".".
// "A12" → "A1.2.", "A1" → "A1.", "A" → "A".
QString PuntaCodice(const QString& codice);

// A 1999 code that is shown without its parent: two characters, or three beginning "D9" in any
// letter case.
bool codice1999DiPrimoLivello(const QString& codice);

// The pieces of the Storico layout, one per element of the classification string: for the
// 2000 scheme sigla "|" descrizione ["; " descriptor text], for the 1999 scheme the dotted code
// and its text in parentheses. The export joins them by "\", the RTF print by line breaks.
QStringList pezziClassificazioneStorico(const TabelleClassificazione& tabelle,
                                        const QString& codici, bool anno2000);

// The Cassazione layout: for the 2000 scheme one piece per group of adjacent elements with the
// same systematic code (letter case counts), for the 1999 scheme the dotted code, the code and
// its text; pieces joined by "\".
QString classificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                  bool anno2000);

// Fields "24" (2000 scheme) or "12", and "25" or "12", through AggiungiCampo.
void EsportaClassificazioneStorico(const TabelleClassificazione& tabelle, const QString& codici,
                                   bool anno2000, CampiRecord& campiRecord);
void EsportaClassificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                      bool anno2000, CampiRecord& campiRecord);

} // namespace velk
