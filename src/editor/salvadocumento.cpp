#include "editor/salvadocumento.h"

#include "editor/salvafasi.h"
#include "platform/avviso.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/stringhe.h"

#include <array>
#include <iterator>
#include <stdexcept>

namespace velk {

namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

// The code a combo holds: its first `lunghezza` characters, or std::nullopt while it shows its
// placeholder.
std::optional<QString> codiceCombo(const QString& testo, const QString& segnaposto,
                                   qsizetype lunghezza)
{
    if (testo == segnaposto)
        return std::nullopt;
    return testo.left(lunghezza);
}

QVariant testoOppureNull(const QString& testo)
{
    return testo.isEmpty() ? QVariant() : testo;
}

} // namespace

QString TestoData(const QString& gg, const QString& mm, const QString& aa)
{
    const auto dueCifre = [](const QString& t) -> QString {
        if (t.isEmpty())
            return QStringLiteral("00");
        if (t.size() == 1)
            return QStringLiteral("0") + t;
        return t;
    };
    QString data = dueCifre(gg) + QLatin1Char('/') + dueCifre(mm);
    if (!aa.isEmpty())
        data += QLatin1Char('/') + aa;
    return data;
}

namespace salva {

std::optional<qint64> cercaChiave(db::Database& db, const QString& table, const QString& column,
                                  const QString& key, const QString& idColumn)
{
    // The first row in the order of the column's index, as a seek finds it: of equal keys the
    // oldest.
    db::Params params;
    const QString condizione = db::textKeyCondition(db::quoteIdentifier(column), key, params);
    db::Statement st(
        db,
        QStringLiteral("SELECT MIN(rowid), %1 FROM %2 WHERE %3")
            .arg(db::quoteIdentifier(idColumn), db::quoteIdentifier(table), condizione),
        params);
    if (!st.step() || st.column(0, db::ColumnKind::Integer).isNull())
        return std::nullopt;
    return st.column(1, db::ColumnKind::Integer).toLongLong();
}

qint64 inserisci(db::Database& db, const QString& table, const Colonne& colonne)
{
    db::Recordset rs = db.openTable(table);
    rs.addNew();
    for (const auto& [nome, valore] : colonne)
        rs.setValue(nome, valore);
    rs.update();
    // The counter is the row id.
    return rs.lastModifiedRowId();
}

Salvataggio::Salvataggio(ContestoSalvataggio& ctx)
    : m_ctx(ctx), m_db(ctx.db), m_schema2000(isSchema2000(ctx.campi.txtAA))
{
}

void Salvataggio::controlla()
{
    controllaTestiSalvabili();
    if (!m_ctx.nuovoDocumento)
        m_idDoc = roundHalfEven(val(m_ctx.campi.txtID));
    controllaRivista();
    controllaClassificazioni();
    controllaFonti();
}

void Salvataggio::chiedi()
{
    chiediFonti();
}

void Salvataggio::scrivi()
{
    salvaRiferimento();
    salvaRigaDocumento();
    salvaResponsabilita();
    salvaTesti();
    salvaClassificazioni();
    salvaFonti();
}

void Salvataggio::applica()
{
    if (m_ctx.nuovoDocumento)
        m_ctx.campi.txtID = QString::number(m_idDoc);
    for (const auto& [posizione, id] : m_idAutori)
        m_ctx.doc.responsabilita[posizione].id = id;
    m_ctx.nuovoDocumento = false;
}

void Salvataggio::controllaTestiSalvabili()
{
    // Half a UTF-16 pair (pasted from a damaged text) has no form in the archive: rather than
    // store a "?" in its place, the save stops and says where it is. A control character
    // (NUL above all) would be stored but never found by a search, which refuses it: the
    // save refuses it too. Elements marked deleted are not written, so they do not count.
    QString difetto;
    const auto salvabile = [&difetto](const QString& testo) {
        if (!testo.isValidUtf16())
            difetto = QStringLiteral("un carattere non valido (metà di una coppia UTF-16)");
        else if (const auto c = carattereDiControllo(testo))
            difetto = QStringLiteral("un carattere di controllo (codice %1)").arg(int(*c));
        else
            return true;
        return false;
    };
    const auto rifiuta = [&difetto](const QString& dove, const QString& campo = {}) {
        throw Rifiuto{
            QStringLiteral("%1 contiene %2 che non può essere salvato: correggere il testo.")
                .arg(dove, difetto),
            kTitoloAttenzione, campo};
    };
    for (const CampoDocumento& c : campiDocumento()) {
        if (salvabile(m_ctx.campi.*c.valore))
            continue;
        QString nome = QString::fromLatin1(c.nome);
        const QString etichetta =
            nome.startsWith(QLatin1String("Combo")) ? nome.mid(5) : nome.mid(3);
        rifiuta(QStringLiteral("Il campo \"%1\"").arg(etichetta), nome);
    }
    using D = DocumentoInMemoria;
    static const std::pair<const char*, QString D::*> testi[] = {
        {"Riassunto", &D::testoRiassunto},
        {"Sommario", &D::testoSommario},
        {"Traduzione", &D::testoTraduzione},
        {"Nota al documento", &D::testoNotaDoc},
        {"Campo nota", &D::testoNotaAmb},
        {"In tema di", &D::testoInTemaDi},
        {"English abstract", &D::testoEnglishAbstract},
    };
    for (const auto& [nome, testo] : testi)
        if (!salvabile(m_ctx.doc.*testo))
            rifiuta(QStringLiteral("Il testo \"%1\"").arg(QLatin1String(nome)));
    const auto elementi = [&](const ListaRec<ElementoRec>& lista, const QString& cosa) {
        for (qsizetype i = 0; i < lista.count(); ++i)
            if (!lista[i].cancellato &&
                (!salvabile(lista[i].primo) || !salvabile(lista[i].secondo)))
                rifiuta(cosa.arg(i + 1));
    };
    elementi(m_ctx.doc.responsabilita, QStringLiteral("L'autore n. %1"));
    elementi(m_ctx.doc.classificazioni, QStringLiteral("La classificazione n. %1"));
    using F = FonteRec;
    static const QString F::*const campiFonte[] = {
        &F::fonte,    &F::tp,        &F::testo,
        &F::articolo, &F::comma,     &F::lettera,
        &F::numeroP,  &F::allegato,  &F::ripa,
        &F::ripc,     &F::anno,      &F::mese,
        &F::giorno,   &F::numero,    &F::ministero,
        &F::regione,  &F::provincia, &F::citta,
        &F::sezione,  &F::autorita,  &F::amministrazione,
        &F::stato,    &F::altro,
    };
    const auto& fonti = std::as_const(m_ctx.doc.fonti);
    for (qsizetype i = 0; i < fonti.count(); ++i)
        for (const auto campo : campiFonte)
            if (!fonti[i].cancellato && !salvabile(fonti[i].*campo))
                rifiuta(QStringLiteral("La fonte n. %1").arg(i + 1));
}

void Salvataggio::leggiLegami(const QString& sql, int colonneLegame, Legami& legami,
                              const std::function<void(const db::Statement&, qint64)>& riga)
{
    if (m_ctx.nuovoDocumento)
        return;
    legami.emplace();
    db::Statement st(m_db, sql, {m_idDoc});
    while (st.step()) {
        QVector<qint64> legame;
        legame.reserve(colonneLegame);
        for (int c = 0; c < colonneLegame; ++c) {
            if (!st.isInteger(c)) {
                legami.reset();
                return;
            }
            legame.append(st.integer(c));
        }
        riga(st, legame[0]);
        legami->append(std::move(legame));
    }
}

void Salvataggio::controllaRivista()
{
    const CampiDocumento& c = m_ctx.campi;
    // The issue the document is linked to, when it holds these very values (letter case
    // counting): the code of the review and the issue are kept without looking them up. Of
    // two reviews or issues equal but for letter case the linked one stays, where a lookup
    // would take the oldest.
    if (!m_ctx.nuovoDocumento) {
        db::Statement st(m_db,
                         QStringLiteral("SELECT r.IDRifBibl, r.IDRivista, v.Cper, r.fascicolo, "
                                        "r.annata, r.volume, r.parte, r.serie, r.supplemento, "
                                        "r.sezione, r.data FROM TabDocumento d JOIN TabRifBibl r "
                                        "ON r.IDRifBibl = d.IDRifBibl JOIN TabRivista v ON "
                                        "v.IDRivista = r.IDRivista WHERE d.IDDocumento = ?1"),
                         {m_idDoc});
        if (st.step() && testoMemorizzato(st, 2, c.txtCPer)) {
            m_idRivista = st.integer(1);
            const QString* campi[] = {&c.txtFascicolo, &c.txtAnnata, &c.txtVolume, &c.txtParte,
                                      &c.txtSerie,     &c.txtSuppl,  &c.txtSez};
            bool rif = testoMemorizzato(st, 10, TestoData(c.txtGG, c.txtMM, c.txtAA));
            for (int i = 0; rif && i < 7; ++i)
                rif =
                    campi[i]->isEmpty() ? st.isNull(3 + i) : testoMemorizzato(st, 3 + i, *campi[i]);
            if (rif)
                m_rifMemorizzato = st.integer(0);
            return;
        }
    }
    // A code the archive does not know would leave the document without its issue.
    const auto id = cercaChiave(m_db, QStringLiteral("TabRivista"), QStringLiteral("Cper"),
                                m_ctx.campi.txtCPer, QStringLiteral("IDRivista"));
    if (!id)
        throw Rifiuto{QStringLiteral("Codice periodico errato!"), kTitoloAttenzione,
                      QStringLiteral("txtCPer")};
    m_idRivista = *id;
}

void Salvataggio::salvaRiferimento()
{
    if (m_rifMemorizzato) {
        m_idRifBibl = *m_rifMemorizzato;
        return;
    }
    const CampiDocumento& c = m_ctx.campi;
    const QString data = TestoData(c.txtGG, c.txtMM, c.txtAA);
    const std::pair<const char*, const QString*> campi[] = {
        {"fascicolo", &c.txtFascicolo}, {"annata", &c.txtAnnata}, {"volume", &c.txtVolume},
        {"parte", &c.txtParte},         {"serie", &c.txtSerie},   {"supplemento", &c.txtSuppl},
        {"sezione", &c.txtSez}};

    // An empty box matches only a column without value, the form the insert stores it in.
    // Of identical rows the oldest, taken as MIN(+key): ordered by the key itself, the engine
    // would walk every row of the review in key order through the narrow index instead of
    // comparing the few candidates inside the covering one.
    QString sql = QStringLiteral("SELECT MIN(+IDRifBibl) FROM TabRifBibl WHERE IDRivista = ?1");
    db::Params params{m_idRivista};
    for (const auto& [colonna, testo] : campi) {
        params << testoOppureNull(*testo);
        sql += QStringLiteral(" AND ((?%2 IS NULL AND %1 IS NULL) OR %1 = ?%2 COLLATE %3)")
                   .arg(QLatin1String(colonna))
                   .arg(params.size())
                   .arg(QLatin1String(db::kTextCollation));
    }
    params << data;
    sql += QStringLiteral(" AND data = ?%1 COLLATE %2")
               .arg(params.size())
               .arg(QLatin1String(db::kTextCollation));
    if (const auto id = db::firstInteger(m_db, sql, params)) {
        m_idRifBibl = *id;
        return;
    }
    Colonne colonne{{QStringLiteral("IDRivista"), m_idRivista}};
    for (const auto& [colonna, testo] : campi)
        if (!testo->isEmpty())
            colonne.append({QLatin1String(colonna), *testo});
    colonne.append({QStringLiteral("data"), data});
    m_idRifBibl = inserisci(m_db, QStringLiteral("TabRifBibl"), colonne);
}

void Salvataggio::salvaRigaDocumento()
{
    const CampiDocumento& c = m_ctx.campi;
    const QString lin = codiceCombo(c.comboLIN, kSegnapostoLIN, 2).value_or(QStringLiteral("00"));
    const auto bib = codiceCombo(c.comboBib, kSegnapostoBib, 1);
    const auto td = codiceCombo(c.comboTD, kSegnapostoTD, 2);
    const auto tabs = codiceCombo(c.comboTAbs, kSegnapostoTAbs, 3);
    const QString zero = QStringLiteral("00");

    if (m_ctx.nuovoDocumento) {
        Colonne colonne{{QStringLiteral("IDRifBibl"), m_idRifBibl}};
        if (!c.txtPagine.isEmpty())
            colonne.append({QStringLiteral("pagine"), c.txtPagine});
        colonne.append({{QStringLiteral("LIN"), lin},
                        {QStringLiteral("lo"), zero},
                        {QStringLiteral("la"), zero},
                        {QStringLiteral("lr"), zero},
                        {QStringLiteral("Bib"), bib.value_or(QString())},
                        {QStringLiteral("td"), td.value_or(QString())},
                        {QStringLiteral("TAbs"), tabs.value_or(QString())}});
        // The archive numbers the row; the number it gives may be above the one proposed.
        m_idDoc = inserisci(m_db, QStringLiteral("TabDocumento"), colonne);
        return;
    }

    // An empty box or a placeholder leaves the stored value as it is. The four columns that
    // may be left out make sixteen sets, each with its query written once.
    static constexpr std::pair<const char*, int> colonne[] = {
        {"IDRifBibl", 0}, {"pagine", 1}, {"LIN", 0}, {"lo", 0},  {"lr", 0},
        {"la", 0},        {"Bib", 2},    {"td", 4},  {"TAbs", 8}};
    const std::optional<QVariant> scritti[] = {
        m_idRifBibl, c.txtPagine.isEmpty() ? std::nullopt : std::optional<QVariant>(c.txtPagine),
        lin,         zero,
        zero,        zero,
        bib,         td,
        tabs};
    int insieme = 0;
    QVector<std::pair<const char*, QVariant>> valori;
    for (int k = 0; k < int(std::size(colonne)); ++k) {
        if (!scritti[k])
            continue;
        insieme |= colonne[k].second;
        valori.append({colonne[k].first, *scritti[k]});
    }

    // A row that already holds these very values (compared as stored, letter case counting)
    // is left as it is.
    static const std::array<QString, 16> confronti = [] {
        std::array<QString, 16> out;
        for (int i = 0; i < 16; ++i) {
            out[i] = QStringLiteral("SELECT IDDocumento FROM TabDocumento WHERE IDDocumento = ?1");
            int n = 1;
            for (const auto& [colonna, bit] : colonne)
                if (bit == 0 || (i & bit) != 0)
                    out[i] += QStringLiteral(" AND %1 IS ?%2 COLLATE BINARY")
                                  .arg(QLatin1String(colonna))
                                  .arg(++n);
        }
        return out;
    }();
    db::Params params{m_idDoc};
    for (const auto& [colonna, valore] : valori)
        params << valore;
    if (db::firstInteger(m_db, confronti[insieme], params))
        return;

    QStringList assegna;
    params.clear();
    for (const auto& [colonna, valore] : valori) {
        params << valore;
        assegna << QStringLiteral("%1 = ?%2").arg(QLatin1String(colonna)).arg(params.size());
    }
    params << m_idDoc;
    const qint64 righe =
        m_db.execute(QStringLiteral("UPDATE TabDocumento SET %1 WHERE IDDocumento = ?%2")
                         .arg(assegna.join(QStringLiteral(", ")))
                         .arg(params.size()),
                     params);
    // Deleted from the chooser while the editor held it: nothing may be linked to it.
    if (righe == 0)
        throw Error(ErrNoCurrentRecord, QString(),
                    QStringLiteral("il documento %1 non è più nell'archivio.").arg(m_idDoc));
}

bool Salvataggio::legamiUguali(const QString& tabella, const QString& colonne,
                               const QVector<QVector<qint64>>& righe) const
{
    db::Statement st(
        m_db,
        QStringLiteral("SELECT %1 FROM %2 WHERE IDDoc = ?1 ORDER BY rowid").arg(colonne, tabella),
        {m_idDoc});
    qsizetype i = 0;
    for (; st.step(); ++i) {
        if (i >= righe.size())
            return false;
        for (int c = 0; c < righe[i].size(); ++c)
            if (!st.isInteger(c) || st.integer(c) != righe[i][c])
                return false;
    }
    return i == righe.size();
}

} // namespace salva

EsitoSalvataggio SalvaDocumento(ContestoSalvataggio& ctx)
{
    const auto rifiutato = [](const salva::Rifiuto& rifiuto) {
        return EsitoSalvataggio{EsitoSalvataggio::Stato::Rifiutato, rifiuto.messaggio,
                                rifiuto.titolo, rifiuto.campoFocus, std::nullopt};
    };
    if (!ctx.confermaNuovoValore)
        throw std::invalid_argument("SalvaDocumento: the question about new lookup values is "
                                    "the caller's to ask");
    // The box to fill is the review code: the focus stays there, and is not taken out of it to
    // meet its own check on leaving, which would tell the same lack a second time.
    if (ctx.campi.txtCPer.isEmpty())
        return rifiutato({QStringLiteral("periodico non ancora immesso"), kApplicationTitle,
                          QStringLiteral("txtCPer")});
    try {
        salva::Salvataggio salvataggio(ctx);
        salvataggio.controlla();
        salvataggio.chiedi();
        {
            // One transaction: an error anywhere leaves the archive as it was, the editor
            // keeps the document and can save it again.
            db::Transaction transazione(ctx.db);
            salvataggio.scrivi();
            transazione.commit();
        }
        salvataggio.applica();
    } catch (const salva::Rifiuto& rifiuto) {
        return rifiutato(rifiuto);
    } catch (const Error& errore) {
        return EsitoSalvataggio{EsitoSalvataggio::Stato::Fallito,
                                QStringLiteral("Documento non salvato: ") + errore.description(),
                                kApplicationTitle,
                                {},
                                errore};
    }
    return EsitoSalvataggio{EsitoSalvataggio::Stato::Salvato,
                            QStringLiteral("Documento salvato!"),
                            kApplicationTitle,
                            {},
                            std::nullopt};
}

} // namespace velk
