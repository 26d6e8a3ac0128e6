#pragma once

// The pieces of SalvaDocumento, shared by its source files (salvadocumento.cpp, the driver and
// the document rows; salvaelementi.cpp, authors, texts and classification; salvafonti.cpp, the
// sources) and open to the tests.

#include "editor/salvadocumento.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

namespace velk {

// TabRifBibl.data from the day, month and year boxes as typed: "05/03/2001", "00/00/1998",
// "12/00".
QString TestoData(const QString& gg, const QString& mm, const QString& aa);

// A document text of kind `tipo` ("0" title … "8" English abstract) as the archive stores it.
QString PulisciTesto(int tipo, const QString& testo);

// The year box chooses the classification scheme by comparing texts: "2000" and above (as
// texts: "999" too) the 2000 scheme, below it ("", "1999", "19999") the 1999 scheme.
bool isSchema2000(const QString& anno);

// What a "NIT" source's name is sought by in TabFonteInt: the citation from the place where
// the name first occurs in it (letter case not counting), or the whole citation when the name
// is missing, empty or stands at its very start.
QString ChiaveNIT(const QString& fonte, const QString& testo);

namespace salva {

// A save refused before anything is written; the user is told why.
struct Rifiuto {
    QString messaggio;
    QString titolo;
    QString campoFocus;
};

enum class Famiglia { Italiana, Internazionale, Comunitaria, Canonica, Straniera, Nessuna };
Famiglia famigliaDi(const QString& tp);

// The six lookup tables that grow during data entry.
enum class Lookup { Citta, Ministero, Amministrazione, Autorita, Sezione, Stato };
// The non-empty lookup values of a source, in the order they are asked about.
QVector<std::pair<Lookup, QString>> lookupDi(const FonteRec& f);

// Key of the row of `table` whose `column` equals `key` (text compared without letter case),
// read from `idColumn`; std::nullopt when there is none. The column's index narrows the search.
std::optional<qint64> cercaChiave(db::Database& db, const QString& table, const QString& column,
                                  const QString& key, const QString& idColumn);

using Colonne = QVector<std::pair<QString, QVariant>>;

// Whether column `colonna` of the row holds a text, and exactly `testo` (letter case counting):
// a stored value of another kind is never taken as unchanged.
inline bool testoMemorizzato(const db::Statement& st, int colonna, QStringView testo)
{
    return st.isText(colonna) && st.textIs(colonna, testo);
}

// A document's links in one table as stored, in stored order, value for value; std::nullopt
// when a value is not an integer, which no save writes.
using Legami = std::optional<QVector<QVector<qint64>>>;
// Adds a row and gives back its counter.
qint64 inserisci(db::Database& db, const QString& table, const Colonne& colonne);

// One save under way. It reads the editor's state and writes only the archive; what the editor
// is to learn (the new document number, the author ids) waits here until the commit.
class Salvataggio final {
  public:
    explicit Salvataggio(ContestoSalvataggio& ctx);

    // Everything that can refuse the save, before anything is written; throws Rifiuto.
    void controlla();
    // The questions about new lookup values, in the order of the sources and their fields,
    // through the context's callbacks; the answers wait here for the writing.
    void chiedi();
    // Phases 1 to 7, inside the caller's transaction; asks nothing. Each phase finds its rows
    // first and compares them with what the document holds: only what differs is written.
    void scrivi();
    // After the commit: the new number into txtID, the author ids into the list.
    void applica();

  private:
    // Reference keys of one source, found before anything is written so that the identical-
    // source query and the insert use the very same ones.
    struct ChiaviRiferimento {
        std::optional<qint64> fonte;
        std::optional<qint64> regione;
        std::optional<qint64> provincia;
        std::optional<qint64> memorizzata; // the linked source, unchanged: no lookup at all
    };
    struct ClasseRisolta {
        std::optional<qint64> idS;
        std::optional<qint64> idD;
        std::optional<qint64> id1999;
        std::optional<qint64> id2000; // the linked pair, unchanged
    };
    // A lookup value of one source, as asked about and written.
    struct ValoreLookup {
        std::optional<qint64> id;  // the row's key: found, or added by the writing
        bool daAggiungere = false; // the user said Yes: the writing adds it, with `estesa`
        QString estesa;
    };

    // salvadocumento.cpp
    void controllaTestiSalvabili();
    // The rows `sql` reads for the document's links, in stored order: its first `colonneLegame`
    // columns are the link's own, the first of them the linked key, into `legami`. `riga` sees
    // each row and its key while the statement stands on it, to compare the stored values in
    // place. A new document has none; a link value that is not an integer ends the reading.
    void leggiLegami(const QString& sql, int colonneLegame, Legami& legami,
                     const std::function<void(const db::Statement&, qint64)>& riga);
    void controllaRivista();
    void salvaRiferimento();
    void salvaRigaDocumento();

    // Whether the document's links in `tabella` (the integer `colonne`, in stored order) are
    // these rows, value for value as stored: a save that would write them again keeps them.
    bool legamiUguali(const QString& tabella, const QString& colonne,
                      const QVector<QVector<qint64>>& righe) const;

    // salvaelementi.cpp
    void controllaClassificazioni();
    void salvaResponsabilita();
    void salvaTesti();
    void salvaClassificazioni();
    QVector<qint64> classi2000();
    QVector<qint64> classi1999() const;

    // salvafonti.cpp
    void controllaFonti();
    void chiediFonti();
    void salvaFonti();
    static QString chiaveLookup(Lookup tipo, const QString& valore);
    std::optional<qint64> scriviLookup(Lookup tipo, const QString& valore);

    ContestoSalvataggio& m_ctx;
    db::Database& m_db;
    bool m_schema2000 = false;
    qint64 m_idRivista = 0;
    qint64 m_idRifBibl = 0;
    std::optional<qint64> m_rifMemorizzato; // the linked issue, unchanged
    qint64 m_idDoc = 0;
    QVector<ClasseRisolta> m_classi;          // by position in classificazioni
    QVector<ChiaviRiferimento> m_riferimenti; // by position in fonti
    Legami m_legamiClassi;
    Legami m_legamiFonti;
    QVector<std::pair<qsizetype, qint64>> m_idAutori;
    // Each new lookup value is asked about once per save: the answer stands for every later
    // source (a key, or no value after a No). By table and folded value.
    QHash<QString, ValoreLookup> m_lookup;
};

} // namespace salva
} // namespace velk
