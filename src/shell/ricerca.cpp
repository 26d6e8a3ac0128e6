#include "shell/ricerca.h"

#include "model/indicetesti.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "platform/stringhe.h"
#include "shell/sceltadoc.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velk {

namespace {

// How each field is reached from TabDocumento, and what narrows the linked rows before the
// words' condition.
struct CampoRicerca {
    const char* voce;
    const char* colonna;
    const char* from;
    const char* filtro; // joined to the words' condition with AND; empty for none
    bool distinct;
    bool soloAlmenoUna;
    const char* tipoTesto = nullptr; // the kind of the document texts searched, if any
};

constexpr const char* kFromRivista =
    "FROM TabDocumento INNER JOIN TabRifBibl ON TabRifBibl.IDRifBibl = TabDocumento.IDRifBibl "
    "INNER JOIN TabRivista ON TabRivista.IDRivista = TabRifBibl.IDRivista ";
constexpr const char* kFromRifBibl =
    "FROM TabDocumento INNER JOIN TabRifBibl ON TabRifBibl.IDRifBibl = TabDocumento.IDRifBibl ";
constexpr const char* kFromResponsabilita =
    "FROM TabDocumento INNER JOIN LegameDocResp ON LegameDocResp.IDDoc = TabDocumento.IDDocumento "
    "INNER JOIN TabResponsabilita ON TabResponsabilita.IDResponsabilita = "
    "LegameDocResp.IDResponsabilita ";
constexpr const char* kFromTesto =
    "FROM TabDocumento INNER JOIN LegameDocTesto ON LegameDocTesto.IDDoc = "
    "TabDocumento.IDDocumento "
    "INNER JOIN TabTesto ON TabTesto.IDTesto = LegameDocTesto.IDTesto ";
constexpr const char* kFromFonte =
    "FROM TabDocumento INNER JOIN LegameDocFonte ON LegameDocFonte.IDDoc = "
    "TabDocumento.IDDocumento "
    "INNER JOIN TabFonte ON TabFonte.IDFonte = LegameDocFonte.IDFnt ";
constexpr const char* kFromSistematico =
    "FROM TabDocumento INNER JOIN LegameDocClass ON LegameDocClass.IDDoc = "
    "TabDocumento.IDDocumento "
    "INNER JOIN TabClasse2000 ON TabClasse2000.IDClasse2000 = LegameDocClass.IDClass "
    "INNER JOIN \"TabClasse2000-S\" ON \"TabClasse2000-S\".IDClasseS = "
    "TabClasse2000.\"IDClasse2000-S\" ";
constexpr const char* kFromDescrittore =
    "FROM TabDocumento INNER JOIN LegameDocClass ON LegameDocClass.IDDoc = "
    "TabDocumento.IDDocumento "
    "INNER JOIN TabClasse2000 ON TabClasse2000.IDClasse2000 = LegameDocClass.IDClass "
    "INNER JOIN \"TabClasse2000-D\" ON \"TabClasse2000-D\".IDClasseD = "
    "TabClasse2000.\"IDClasse2000-D\" ";

constexpr const char* kColonnaTesti = "TabTesto.testo";

constexpr std::array<CampoRicerca, 16> kCampi = {{
    {"CPer", "TabRivista.Cper", kFromRivista, "", false, true},
    {"Data pubblicazione", "TabRifBibl.data", kFromRifBibl, "", false, true},
    {"Fascicolo", "TabRifBibl.fascicolo", kFromRifBibl, "", false, true},
    {"Autore - 1° elemento (cognome)", "TabResponsabilita.PrimoElemento", kFromResponsabilita,
     "LegameDocResp.flagAutore <> 0", false, false},
    {"Autore - 2° elemento (nome)", "TabResponsabilita.SecondoElemento", kFromResponsabilita,
     "LegameDocResp.flagAutore <> 0", false, false},
    {"Curatore - 1° elemento (cognome)", "TabResponsabilita.PrimoElemento", kFromResponsabilita,
     "LegameDocResp.flagAutore = 0", false, false},
    {"Curatore - 2° elemento (nome)", "TabResponsabilita.SecondoElemento", kFromResponsabilita,
     "LegameDocResp.flagAutore = 0", false, false},
    {"Titolo", kColonnaTesti, kFromTesto, "LegameDocTesto.Tipo = '0'", false, false, "0"},
    {"Riassunto", kColonnaTesti, kFromTesto, "LegameDocTesto.Tipo = '1'", false, false, "1"},
    {"Sommario", kColonnaTesti, kFromTesto, "LegameDocTesto.Tipo = '2'", false, false, "2"},
    {"In tema di", kColonnaTesti, kFromTesto, "LegameDocTesto.Tipo = '7'", false, false, "7"},
    {"Nota", kColonnaTesti, kFromTesto, "LegameDocTesto.Tipo = '4'", false, false, "4"},
    {"Fonte (testo)", "TabFonte.testo", kFromFonte, "", true, false},
    {"Fonte (TP)", "TabFonte.tp", kFromFonte, "", false, true},
    {"Classificazione sistematico (codice)", "\"TabClasse2000-S\".CodiceS", kFromSistematico, "",
     false, false},
    {"Classificazione descrittore (codice)", "\"TabClasse2000-D\".CodiceD", kFromDescrittore, "",
     false, false},
}};

const CampoRicerca* trovaCampo(const QString& voce)
{
    for (const CampoRicerca& c : kCampi)
        if (voce == QString::fromUtf8(c.voce))
            return &c;
    return nullptr;
}

QString literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    return value.toString();
}

} // namespace

const QStringList& vociCampoRicerca()
{
    static const QStringList voci = [] {
        QStringList v{kSceltaCampo};
        for (const CampoRicerca& c : kCampi)
            v << QString::fromUtf8(c.voce);
        return v;
    }();
    return voci;
}

bool campoSoloAlmenoUna(const QString& campo)
{
    const CampoRicerca* c = trovaCampo(campo);
    return c && c->soloAlmenoUna;
}

std::optional<IstruzioneRicerca> costruisciRicerca(const QString& campo, const QString& parole,
                                                   bool campoIntero, const QString& comboParte)
{
    const CampoRicerca* c = trovaCampo(campo);
    if (!c)
        return std::nullopt;
    const Condizione cond =
        CostruisciCondizione(QString::fromUtf8(c->colonna), parole, campoIntero, comboParte);
    // The words' condition stays in brackets, so that alternatives never escape the filter
    // (an author search must not find editors by its second word).
    QString where = QStringLiteral("WHERE ");
    if (*c->filtro)
        where += QString::fromUtf8(c->filtro) + QStringLiteral(" AND ");
    IstruzioneRicerca r;
    // The texts' words are first looked up in the full-text index: only the texts it gives
    // are then compared word by word, with the same exact test the scan makes.
    if (c->tipoTesto && !campoIntero) {
        const QStringList frasi = comboParte == kSequenzaEsatta
                                      ? QStringList{parole}
                                      : parole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (const auto query = indicetesti::interrogazione(frasi, comboParte != kAlmenoUna)) {
            where += QStringLiteral("TabTesto.IDTesto IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) "
                                    "AND ")
                         .arg(db::quoteIdentifier(
                             indicetesti::tabella(QString::fromLatin1(c->tipoTesto))));
            r.params << *query;
            r.tipoIndice = QString::fromLatin1(c->tipoTesto);
        }
    }
    where += QLatin1Char('(') + cond.sql + QLatin1Char(')');

    r.sql = (c->distinct ? QStringLiteral("SELECT DISTINCT TabDocumento.IDDocumento ")
                         : QStringLiteral("SELECT TabDocumento.IDDocumento ")) +
            QString::fromUtf8(c->from) + where +
            QStringLiteral(" ORDER BY TabDocumento.IDDocumento");
    r.params << cond.params;
    r.testo = testoLeggibile(r.sql, r.params);
    return r;
}

QString controllaParoleRicerca(const QString& parole, bool campoIntero)
{
    // What the save refuses to store no search can find: said here, in the search's words.
    if (const auto c = carattereDiControllo(parole))
        return QStringLiteral("Le parole da cercare contengono un carattere di controllo (codice "
                              "%1), che nessun testo dell'archivio può contenere: toglierlo.")
            .arg(int(*c));
    if (!parole.isValidUtf16())
        return QStringLiteral("Le parole da cercare contengono un carattere non valido (metà di "
                              "una coppia UTF-16): correggerle.");
    // Each word of a part-field search is one more condition of the statement.
    if (campoIntero ||
        parole.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= kMassimoParoleRicerca)
        return {};
    return QStringLiteral("Troppe parole da cercare: la ricerca ne accetta al massimo %1. "
                          "Ridurre il testo da cercare.")
        .arg(kMassimoParoleRicerca);
}

QString testoLeggibile(const QString& sql, const db::Params& params)
{
    QString out;
    qsizetype next = 0;
    for (const QChar ch : sql) {
        if (ch == QLatin1Char('?') && next < params.size())
            out += literal(params.at(next++));
        else
            out += ch;
    }
    return out;
}

// Up to this many hits are numbered by counting the documents between them; more, by one walk
// of the keys.
constexpr qsizetype kPocheRighe = 64;

EsitoRicerca EseguiRicerca(db::Database& db, const IstruzioneRicerca& istruzione)
{
    // The texts written since the last search (by the editor, or by anyone before the open)
    // are taken into the full-text index first, and the index is checked whole the first time
    // it is read: the search never finds fewer than a scan.
    indicetesti::primaDellaRicerca(db, istruzione.tipoIndice);
    const DatiConsegna consegna = LeggiTabInfo(db);
    const auto cerca = [&] {
        EsitoRicerca esito;
        db::Statement st(db, istruzione.sql, istruzione.params);
        while (st.step())
            esito.idTrovati << st.column(0).toLongLong();
        return esito;
    };
    EsitoRicerca esito;
    try {
        esito = cerca();
    } catch (const Error& e) {
        // A full-text index that cannot be read is derived data gone bad: it is made again
        // from the texts and the search runs once more. Texts that cannot be read fail again.
        if (istruzione.tipoIndice.isEmpty() ||
            (e.number() != ErrEngine && e.number() != ErrDamagedArchive))
            throw;
        indicetesti::ricostruisciIndice(db, istruzione.tipoIndice);
        esito = cerca();
    }
    // The hits come in ascending key. Few hits: each one's delivery number is the previous hit's
    // plus the documents between the two, counted by the archive. Many: the keys up to the last
    // hit are walked once. Either way a search reads only what its hits need.
    QVector<qint64> numeri;
    numeri.reserve(esito.idTrovati.size());
    if (esito.idTrovati.size() <= kPocheRighe) {
        static const QString kTra = QStringLiteral(
            "SELECT COUNT(*) FROM TabDocumento WHERE IDDocumento > ?1 AND IDDocumento < ?2");
        qint64 precedente = std::numeric_limits<qint64>::min();
        qint64 numero = consegna.numeroRecord - 1;
        for (const qint64 id : std::as_const(esito.idTrovati)) {
            if (id != precedente)
                numero += db::firstInteger(db, kTra, {precedente, id}).value_or(0) + 1;
            precedente = id;
            numeri << numero;
        }
    } else {
        db::Statement chiavi(db,
                             QStringLiteral("SELECT IDDocumento FROM TabDocumento WHERE "
                                            "IDDocumento <= ?1 ORDER BY IDDocumento"),
                             {esito.idTrovati.constLast()});
        qint64 numero = consegna.numeroRecord - 1;
        qint64 chiave = std::numeric_limits<qint64>::min();
        for (const qint64 id : std::as_const(esito.idTrovati)) {
            while (chiave < id && chiavi.step()) {
                chiave = chiavi.integer(0);
                ++numero;
            }
            numeri << numero;
        }
    }
    for (qsizetype i = 0; i < esito.idTrovati.size(); ++i)
        esito.righe << testoRigaDocumento(esito.idTrovati[i], consegna.prefissoDocID, numeri[i]) +
                           QStringLiteral(" ?");
    return esito;
}

} // namespace velk
