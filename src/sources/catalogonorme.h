#pragma once

#include "platform/database.h"
#include "platform/paths.h"
#include "sources/citazione.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velk {

// What the user reads when the catalogue of norms is not in its place.
inline const QString kMancaCatalogo = QStringLiteral("Manca il catalogo !");

// How opening the catalogue of norms went. A missing file and a file that cannot be read as the
// catalogue are told apart, each with the message to show for it.
struct AperturaCatalogo {
    enum class Stato {
        Aperto,
        Mancante, // no file: "Manca il catalogo !"
        NonValido // a file that is not the catalogue, or that cannot be read: its description
    };
    Stato stato = Stato::Mancante;
    db::DatabasePtr db;
    QString messaggio;

    bool aperto() const { return stato == Stato::Aperto; }
};

// Opens the catalogue; never creates it, never throws.
AperturaCatalogo ApriCatalogo(const QString& percorso = mdbPath(kCatalogueArchive));

// The catalogue of one run (an export, a search panel): opened the first time it is needed, at
// most once, and closed with the object.
class CatalogoNorme final {
  public:
    explicit CatalogoNorme(QString percorso = mdbPath(kCatalogueArchive))
        : m_percorso(std::move(percorso))
    {
    }
    // Opens it on the first call; every later call answers the same.
    const AperturaCatalogo& apri();
    bool tentato() const { return m_tentato; }

  private:
    QString m_percorso;
    AperturaCatalogo m_apertura;
    bool m_tentato = false;
};

// The catalogue writes three kinds of act otherwise than the source editor: "l. cost." is
// "l.cost.", "dir. p.c.m." is "dir.p.c.m.", "d.lg." is "d.lgs."; any other name is the same.
QString abbreviazioneCatalogo(const QString& atto);

// Whether the catalogue lists acts of this name: "l. cost.", "d.l.", "l.", "d.p.r.", "d.lg.",
// "d.p.c.m.", "dir. p.c.m.", "r.d." (compared exactly).
bool attoCatalogato(const QString& atto);

// The columns of a stored source (a TabFonte row) that the check reads: the key of the act's
// name in TabFonteInterna and the day, month number ("1" to "12", "0" for none), year and number
// as stored.
struct FonteDaVerificare {
    qint64 fonte = 0;
    QString giorno;
    QString mese;
    QString anno;
    QString numero;
};

enum class EsitoCatalogo {
    Confermata = 0,    // the catalogue holds the act
    NonCatalogata = 1, // not a kind the catalogue lists (or no name): not consulted
    NonConfermata = 2, // incomplete or impossible date, or no act of the catalogue matches
    SenzaCatalogo = 3  // a catalogued act, but the catalogue could not be opened (see apri())
};

// Checks one stored legislation source against the catalogue, for the export. The act's name
// comes from the archive by the source's key. A source whose date is incomplete or no calendar
// date is answered without a query; the catalogue is opened only when a query is due. The
// statements are prepared once per connection and every value is bound.
EsitoCatalogo VerificaCatalogo(db::Database& archivio, CatalogoNorme& catalogo,
                               const FonteDaVerificare& fonte);

// ---------------------------------------------------------------------------------------------
// The catalogue panel of the Italian source editor: search and fill-in.

// The kinds the panel searches by, in the source editor's names, and the kind combo's text
// when none is chosen.
const QStringList& vociCatalogoFonte(); // "l.", "l. cost.", "d.p.r.", "d.l.", "d.lg.", ...
inline const QString kProvvedimento = QStringLiteral("Provvedimento");

// What the panel's search fields hold.
struct RicercaCatalogo {
    QString giorno;
    QString mese = kMese; // the month combo's text
    QString anno;
    QString numero;
    QString tipo = kProvvedimento; // the kind combo's text
    QString parole;                // words of the title
    bool campoIntero = true;       // "Campo intero"; else "Parte campo" with comboParte
    QString comboParte;
};

struct IstruzioneCatalogo {
    QString sql;
    db::Params params;
};

// The search statement: a condition for each field that holds a value, in the order year,
// number, day, month, kind, title words, every value bound; acts ordered by date, then number.
// The day matches "7" and "07" alike; the month goes by its number; the kind in the editor's
// name is sought in the catalogue's form. The title words go through the program's one word
// condition, in brackets, so that every other field holds for each alternative word. None when
// no field holds a value.
std::optional<IstruzioneCatalogo> CostruisciRicercaCatalogo(const RicercaCatalogo& ricerca);

// One hit of a search, as the result list shows it: id, ") ", heading, " --- ", title.
struct AttoTrovato {
    qint64 id = 0;
    QString riga;
};
QVector<AttoTrovato> EseguiRicercaCatalogo(db::Database& catalogo,
                                           const IstruzioneCatalogo& istruzione);

// The key at the head of a result line (the digits before its first ") "); none for a line
// that does not begin so.
std::optional<qint64> idRigaCatalogo(const QString& riga);

// An act read back by its key: what the detail box shows (heading, CR LF, title), and what the
// fill-in writes into the Normativa page: year, number (empty without one), day without a
// leading "0", month name, the page's kind and the act to select in its list (none for a
// constitutional law).
struct AttoCatalogo {
    QString dettaglio;
    QString anno;
    QString numero;
    QString giorno;
    QString mese;
    QString tipo;
    std::optional<QString> atto;
};
// None when no act has that key any more.
std::optional<AttoCatalogo> LeggiAttoCatalogo(db::Database& catalogo, qint64 id);

} // namespace velk
