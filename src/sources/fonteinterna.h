#pragma once

// The Italian source editor without its window: its pages, fixed lists and kinds, the layout of
// the Normativa and Giurisprudenza pages by kind, the lists read from the archive, the store
// step and the citation composers of its four pages.

#include "sources/citazione.h"
#include "sources/elenchi.h"

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velk {
struct DocumentoInMemoria;
}

namespace velk::interna {

// Page indices. The tabs show them in the order Costituzione, Codificazioni, Normativa,
// Giurisprudenza: tab 0 is page 4, every other tab its own number. There is no page 0.
inline constexpr int kCodificazioni = 1;
inline constexpr int kNormativa = 2;
inline constexpr int kGiurisprudenza = 3;
inline constexpr int kCostituzione = 4;
inline constexpr int kSchede = 4;

int paginaDiScheda(int scheda); // -1 for a tab that does not exist
int schedaDiPagina(int pagina); // -1 for a page that does not exist
// The page's title, which is its tab caption and the first item of its kind list; the empty
// text for a page that does not exist.
QString titoloPagina(int pagina);
// The `liv1` of TabFonteInterna that names the page's acts ("0" Costituzione ... "3").
QString livelloPagina(int pagina);

// The fixed lists of every page, each with its placeholder first.
const QStringList& vociRipA(); // "Ripartizione", "bis" ... "vicester" (21 values)
const QStringList& vociRipC(); // "Ripartizione", "bis" ... "octiesdecies" (17 values)
// The month and region lists are the two editors' common ones (sources/citazione.h).

// The kinds of the Normativa and Giurisprudenza pages, in list order (after the title item).
namespace tipo {
inline const QString LeggeCostituzionale = QStringLiteral("Legge costituzionale");
inline const QString AttiStatali = QStringLiteral("Atti statali aventi forza di legge");
inline const QString LeggiProvinciali = QStringLiteral("Leggi e statuti provinciali");
inline const QString LeggiRegionali = QStringLiteral("Leggi e statuti regionali");
inline const QString RegolamentoCamera = QStringLiteral("Regolamento della Camera");
inline const QString RegolamentoSenato = QStringLiteral("Regolamento del Senato");
inline const QString AttiGovernativi = QStringLiteral("Atti governativi e ministeriali");
inline const QString AttiAmministrazioni =
    QStringLiteral("Atti di altre amministrazioni statali e locali");
inline const QString AttiEntiLocali = QStringLiteral("Regolamenti ed altri atti degli enti locali");
inline const QString AttiAutorita =
    QStringLiteral("Atti delle autorità amministrative indipendenti");
inline const QString ContrattiCollettivi = QStringLiteral("Contratti collettivi");

inline const QString CorteCostituzionale = QStringLiteral("Corte costituzionale");
inline const QString ConsiglioCamera =
    QStringLiteral("Consiglio di giurisdizione della Camera dei Deputati");
inline const QString Cassazione = QStringLiteral("Corte suprema di Cassazione");
inline const QString Ordinaria = QStringLiteral("Giurisprudenza ordinaria");
inline const QString Tributaria = QStringLiteral("Giurisprudenza tributaria");
inline const QString CorteConti = QStringLiteral("Corte dei Conti");
inline const QString Amministrativa = QStringLiteral("Giurisprudenza amministrativa");
inline const QString Speciale = QStringLiteral("Giurisprudenza speciale");
inline const QString Alternative =
    QStringLiteral("Forme di risoluzione delle controversie alternative alla giurisdizione");
inline const QString Sportiva = QStringLiteral("Giurisprudenza sportiva");
} // namespace tipo

const QStringList& vociNormativa();      // the 11 kinds
const QStringList& vociGiurisprudenza(); // the 10 kinds

// How the Normativa page is laid out for a kind. Every group not shown is hidden; the second
// lookup group and the decree/order frame are hidden for every kind.
struct AssettoNormativa {
    enum class Elenco { Nessuno, Ministero, Amministrazione, Autorita, Provincia };
    QString tipo;
    std::optional<QString> sottolivello; // the act list's sublevel; none: no act list
    Elenco elenco = Elenco::Nessuno;     // the first lookup group
    bool specifica = false;              // txtInfo3 shown, labelled "Specifica", emptied
    bool regione = false;
    bool estremi = true;
    bool ripartizioni = true;
};
// The kind's layout; none for a text that is no kind of the page.
const AssettoNormativa* assettoNormativa(const QString& tipo);
// The caption of the first lookup group for a list ("Ministero", ..., "Provincia").
QString etichettaElenco(AssettoNormativa::Elenco elenco);
// The two autonomous provinces the provincial kinds offer.
const QStringList& vociProvincia(); // "BZ - Bolzano", "TN - Trento"

// How the Giurisprudenza page is laid out for a kind. The date frame is shown for every kind,
// the partitions for none.
struct AssettoGiurisprudenza {
    enum class Casella { Nascosta, Svuotata, Tenuta };
    QString tipo;
    std::optional<QString> sottolivello; // "3", or two codes joined by "-" ("7-8")
    Casella citta = Casella::Nascosta;   // first lookup group
    Casella sezione = Casella::Nascosta; // second lookup group
    QString etichettaInfo3;              // txtInfo3 shown and emptied under this label
    bool altro = true; // the decree/order frame shown with both boxes cleared; else hidden, kept
    bool regione = false;
};
const AssettoGiurisprudenza* assettoGiurisprudenza(const QString& tipo);

using velk::Elenco;
using velk::elencoCitta;
using velk::elencoSezioni;

// The names of TabFonteInterna of one level and sublevel, in stored order: sublevel "*" every
// row of the level, one code its rows, "x-y" the rows of either code.
Elenco CaricaListaFonte(db::Database& db, const QString& livello, const QString& sottolivello);
// The ministries, administrations or authorities in stored order, or the two provinces.
Elenco elencoNormativa(db::Database& db, AssettoNormativa::Elenco elenco);

// One page as the window hands it to the store step: the text of every control of the page,
// shown or hidden, under the controls' names. A default page is a cleared one.
struct ValoriPagina {
    QString ComboFonte{};              // the kind list's text
    std::optional<QString> lstFonte{}; // the act list's selected line, if any
    QString txtInfo1{};
    QString txtInfo2{};
    QString txtInfo3{};
    bool chkDecr = false;
    bool chkOrd = false;
    QString ComboRegione = kRegione;
    QString txtArt{};
    QString ComboRipA = kRipartizione;
    QString txtComma{};
    QString ComboRipC = kRipartizione;
    QString txtLett{};
    QString txtNumP{};
    QString txtAll{};
    QString txtGG{};
    QString ComboMese = kMese;
    QString txtAA{};
    QString txtN{};
};

using CitazioneInterna = Citazione<ValoriPagina>;

// A question with the buttons Yes, No and Cancel and the title "Attenzione!"; true for Yes.
using Domanda = std::function<bool(const QString& domanda)>;
inline const QString kTitoloDomanda = QStringLiteral("Attenzione!");

// The store step: refuses a page whose kind list shows the page's title ("Nessuna fonte
// immessa!", title "Attenzione"), appends a fresh element to the document's sources (only while
// the document editor is adding sources) and has the page's composer fill it; a refused
// composition, and one that gave no citation text (a kind typed into the list that composes
// nothing: "Nessuna fonte immessa!" again), takes the element back, so the sources are exactly
// as they were.
EsitoFonte SalvaFonte(int pagina, const ValoriPagina& valori, DocumentoInMemoria& doc,
                      const Domanda& domanda);

// The composers, each on the element just appended, with the kind list's text.
// Costituzione and Codificazioni: the seven partition pieces, a blank and the kind.
EsitoFonte ComponiFonteCodificata(CitazioneInterna& c, const QString& tipo, const QString& tp);
// Normativa: the act, its place or body, date and number, annex; never starts or ends with a
// blank.
EsitoFonte ComponiFonteNormativa(CitazioneInterna& c, const QString& tipo, const Domanda& domanda);
// Giurisprudenza: decree or order, court, region, city, section or further text, date and
// number.
EsitoFonte ComponiFonteGiurisprudenziale(CitazioneInterna& c, const QString& tipo);

} // namespace velk::interna
