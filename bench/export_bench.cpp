// The delivery export on the 10,000-document synthetic archive, each figure beside a baseline
// that runs the same statements through the raw SQLite C API (prepared once) and writes the
// same bytes: the difference is what the program's layers cost.

#include "export/campitesti.h"
#include "export/celex.h"
#include "export/controlloclassificazione.h"
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/fontiesportate.h"
#include "export/recordesportazione.h"
#include "export/tabelleclassificazione.h"
#include "export/urn.h"
#include "model/archive.h"
#include "model/docid.h"
#include "model/mesi.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include "common.h"

#include <QBuffer>
#include <QHash>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

using namespace velk;

namespace {

// The delivery prefix of the synthetic archive (production year 2026, centre B).
const QString kPrefisso = QStringLiteral("2026B");

struct Uscita {
    QByteArray dump;
    QByteArray errori;
};

// The records with the bibliographic, author and text fields, as the export writes them.
Uscita esportaCampiBase(db::Database& db)
{
    QBuffer dump;
    dump.open(QIODevice::WriteOnly);
    QBuffer fileErrori;
    fileErrori.open(QIODevice::WriteOnly);
    TextWriter errori(&fileErrori);
    const TipiBibliografia tipiBib(db);
    ScorriDocumenti scorri(db);
    RigaDocumento riga;
    CampiRecord campi;
    qint64 numero = 1;
    while (scorri.avanti(riga)) {
        riga.docID = docID(kPrefisso, numero);
        campi.clear();
        aggiungiCampo(campi, tag::kDocID, riga.docID);
        aggiungiCampo(campi, tag::kNumeroRecord,
                      QStringLiteral("AP=") + kPrefisso.left(4) + QStringLiteral(" NP=") +
                          kPrefisso.mid(4, 1) + numeroDocID(numero));
        const TestiDocumento testi = leggiTestiDocumento(db, riga.idDocumento);
        EsportaDatiBibliografici(db, tipiBib, riga, testi, campi, errori);
        EsportaResponsabili(db, riga, campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("0"), QStringLiteral("titolo"), tag::kTitolo,
                     campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("3"), QStringLiteral("traduzione"),
                     tag::kTraduzione, campi, errori);
        const QString tagN = tagNota(riga.td);
        if (!tagN.isEmpty())
            EsportaTesto(riga, testi, QStringLiteral("4"), QStringLiteral("nota"), tagN, campi,
                         errori);
        EsportaTesto(riga, testi, QStringLiteral("1"), QStringLiteral("riassunto"), tag::kRiassunto,
                     campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("2"), QStringLiteral("sommario"), tag::kSommario,
                     campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("7"), QStringLiteral("in tema di"), tag::kInTemaDi,
                     campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("8"), QStringLiteral("english abstract"),
                     tag::kEnglishAbstract, campi, errori);
        EsportaTesto(riga, testi, QStringLiteral("6"), QStringLiteral("nota amb"), tag::kCampoNota,
                     campi, errori);
        ScriviRecord(&dump, campi);
        ++numero;
    }
    return {dump.data(), fileErrori.data()};
}

// ---------------------------------------------------------------------------------------------
// The baseline: the same statements on a bare connection, the same bytes built by hand.

class Grezzo {
  public:
    explicit Grezzo(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("open");
    }
    ~Grezzo()
    {
        for (sqlite3_stmt* s : m_stmts)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    sqlite3_stmt* prepara(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_stmts.push_back(s);
        return s;
    }

  private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_stmts;
};

QString testo(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

QString zeri(const QString& t, qsizetype n)
{
    return t.size() >= n ? t : QString(n - t.size(), u'0') + t;
}

void riga(QByteArray& out, const QString& t)
{
    out += toAnsi(t);
    out += "\r\n";
}

void campo(int& n, QByteArray& corpo, const char* tag, const QString& valore)
{
    ++n;
    QStringView resto(valore);
    while (resto.size() > 245) {
        qsizetype p = resto.left(245).lastIndexOf(u' ');
        p = p < 0 ? 245 : p + 1;
        corpo += tag;
        corpo += toOem(resto.left(p).toString());
        corpo += "\t\r\n";
        resto = resto.mid(p);
    }
    corpo += tag;
    corpo += toOem(resto.toString());
    corpo += "\r\n";
}

void campoLungo(int& n, QByteArray& corpo, const char* tag, const QString& v)
{
    QStringView resto(v);
    while (resto.size() > 1000) {
        qsizetype p = resto.left(1000).lastIndexOf(u' ');
        p = p < 0 ? 1000 : p + 1;
        campo(n, corpo, tag, resto.left(p).toString());
        resto = resto.mid(p);
    }
    campo(n, corpo, tag, resto.toString());
}

Uscita esportaGrezzo(const QString& path)
{
    Grezzo g(path);
    sqlite3_stmt* documenti =
        g.prepara("SELECT IDDocumento, IDRifBibl, pagine, td, TAbs, Bib, LIN, lo, lr, la FROM "
                  "TabDocumento ORDER BY IDDocumento");
    sqlite3_stmt* numeroSt = g.prepara(
        "SELECT r.Cper, r.IDPeriodicita, r.TitoloRivista, n.serie, n.annata, n.data, "
        "n.fascicolo, n.supplemento, n.parte, n.sezione, n.volume, r.IDRivista IS NOT NULL "
        "FROM TabRifBibl n LEFT JOIN TabRivista r ON r.IDRivista = n.IDRivista "
        "WHERE n.IDRifBibl = ?1");
    sqlite3_stmt* autoriSt =
        g.prepara("SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento, r.flagCollettivo "
                  "FROM LegameDocResp l JOIN TabResponsabilita r ON r.IDResponsabilita = "
                  "l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    sqlite3_stmt* testiSt =
        g.prepara("SELECT l.Tipo, t.IDTesto IS NOT NULL, t.testo FROM LegameDocTesto l "
                  "LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                  "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    QHash<QString, QString> bib;
    {
        sqlite3_stmt* s = g.prepara("SELECT IDBib, TipoBibliografia FROM TabBib");
        while (sqlite3_step(s) == SQLITE_ROW)
            bib.insert(foldText(testo(s, 0)), testo(s, 1));
    }

    Uscita u;
    const QString sei(QChar(6));
    qint64 numero = 1;
    while (sqlite3_step(documenti) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(documenti, 0);
        const QString pagine = testo(documenti, 2), td = testo(documenti, 3),
                      tabs = testo(documenti, 4), codBib = testo(documenti, 5),
                      lin = testo(documenti, 6), lo = testo(documenti, 7), lr = testo(documenti, 8),
                      la = testo(documenti, 9);
        const QString id9 = kPrefisso + QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
        const auto errore = [&](const char* m) { riga(u.errori, QLatin1String(m) + id9); };
        QByteArray corpo;
        int n = 0;
        campo(n, corpo, " 1", id9);
        campo(n, corpo, " 2", QStringLiteral("AP=2026 NP=B") + id9.mid(5));

        QVector<std::pair<QString, QString>> testi;
        sqlite3_bind_int64(testiSt, 1, id);
        while (sqlite3_step(testiSt) == SQLITE_ROW)
            testi.append({testo(testiSt, 0), testo(testiSt, 2)});
        sqlite3_reset(testiSt);

        // Fields " 5", "14", "21" for the shapes the synthetic archive holds.
        sqlite3_bind_int64(numeroSt, 1, sqlite3_column_int64(documenti, 1));
        if (sqlite3_step(numeroSt) != SQLITE_ROW)
            throw std::runtime_error("issue");
        QString c5 = QStringLiteral("PER=") + testo(numeroSt, 0) + QStringLiteral(" FR=") +
                     testo(numeroSt, 1);
        QString c21 = testo(numeroSt, 2);
        const QString annata = testo(numeroSt, 4);
        if (!annata.isEmpty())
            c5 += QStringLiteral(" ANN=") + zeri(annata, 6);
        QString data = testo(numeroSt, 5);
        data.remove(u'/');
        const QString anno = data.right(4);
        c5 += QStringLiteral(" DATA=") + data;
        if (anno < QLatin1String("1970") || anno > QLatin1String("2026"))
            errore("Errore anno nel sottocampo DATA: ");
        c21 += QStringLiteral(", ") + sei + u'D' + anno + sei + u'd';
        const QString fasc = testo(numeroSt, 6);
        c21 += QStringLiteral(", fasc") + sei + QStringLiteral(". ") + fasc;
        QString mm = data.mid(2, 2);
        c21 += QStringLiteral(" (") + NomeMese(mm) + u')';
        c5 += QStringLiteral(" FASC=") + zeri(fasc, 9);
        c21 += u',';
        QStringList c14;
        const QString parte = testo(numeroSt, 8);
        if (!parte.isEmpty()) {
            c14 << QStringLiteral("PT=") + parte;
            c21 += QStringLiteral(" pt") + sei + QStringLiteral(". ") + parte + u',';
        }
        sqlite3_reset(numeroSt);
        const qsizetype t = pagine.indexOf(u'-');
        c21 += QStringLiteral(" pagg") + sei + QStringLiteral(". ") + pagine;
        const QString prima = pagine.left(t), ultima = pagine.mid(t + 1);
        if (val(prima) < val(ultima)) {
            c14 << QStringLiteral("PAG=") + zeri(prima, 4) + u'-' + zeri(ultima, 4);
        } else {
            errore("Errore di paginazione: ");
            c14 << QStringLiteral("PAG=") + prima;
        }
        c14 << QStringLiteral("TD=") + td << QStringLiteral("TABS=") + tabs;
        if (tabs == QLatin1String("500") || tabs == QLatin1String("800")) {
            bool trovato = false;
            for (const auto& [tipo, _] : testi)
                trovato = trovato || tipo == QLatin1String("2") || tipo == QLatin1String("7");
            if (!trovato)
                errore("Manca 'In tema di'/'Sommario' e TABS = 500/800: ");
        }
        c14 << QStringLiteral("BIB=") + codBib;
        c21 += QStringLiteral(", (") + bib.value(foldText(codBib)) + u')';
        c14 << QStringLiteral("LIN=") + lin;
        if (lo != QLatin1String("00"))
            c14 << QStringLiteral("LO=") + lo;
        if (lr != QLatin1String("00"))
            c14 << QStringLiteral("LR=") + lr;
        if (la != QLatin1String("00"))
            c14 << QStringLiteral("LA=") + la;
        campo(n, corpo, " 5", c5);
        campo(n, corpo, "14", c14.join(u' '));
        campo(n, corpo, "21", c21);

        sqlite3_bind_int64(autoriSt, 1, id);
        QString nomi;
        const char* tagAutori = nullptr;
        while (sqlite3_step(autoriSt) == SQLITE_ROW) {
            if (!tagAutori)
                tagAutori = sqlite3_column_int(autoriSt, 0) ? " 3" : " 4";
            else
                nomi += QStringLiteral("\\ ");
            nomi += testo(autoriSt, 1).trimmed();
            if (sqlite3_column_int(autoriSt, 3) == 0)
                nomi += u'+' + testo(autoriSt, 2).trimmed();
        }
        sqlite3_reset(autoriSt);
        campoLungo(n, corpo, tagAutori, nomi);

        const auto esporta = [&](const char* tipo, const char* tag) {
            for (const auto& [k, v] : testi)
                if (k == QLatin1String(tipo)) {
                    QString p = v;
                    p.replace(u'\\', QStringLiteral(" \\ "))
                        .replace(QStringLiteral("  "), QStringLiteral(" "));
                    campoLungo(n, corpo, tag, p);
                    return true;
                }
            return false;
        };
        if (!esporta("0", " 6"))
            errore("Manca titolo: ");
        esporta("3", "11");
        const QString tn = tagNota(td);
        if (!tn.isEmpty() && !esporta("4", tn.toLatin1().constData()))
            errore("Manca nota e TD <> 01: ");
        if (!esporta("1", "13") && tabs != QLatin1String("600") && tabs != QLatin1String("700") &&
            tabs != QLatin1String("400"))
            errore("Manca riassunto e TABS <> 600, 700, 400: ");
        if (!esporta("2", " 9") && tabs == QLatin1String("600"))
            errore("Manca sommario e TABS = 600: ");
        if (!esporta("7", "88") && tabs == QLatin1String("700"))
            errore("Manca 'In tema di' e TABS = 700: ");
        esporta("8", "77");
        esporta("6", " 8");

        u.dump += toAnsi(id9);
        u.dump += "\r\n";
        u.dump += QByteArray::number(n);
        u.dump += "\r\n";
        u.dump += corpo;
        ++numero;
    }
    return u;
}

} // namespace

static void BM_EsportaCampiBase(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    Uscita u;
    for (auto _ : state)
        u = esportaCampiBase(*db);
    db->close();
    const Uscita grezza = esportaGrezzo(velk::bench::syntheticArchive());
    if (u.dump != grezza.dump || u.errori != grezza.errori)
        state.SkipWithError("the export and the baseline wrote different bytes");
    state.counters["MiB"] = double(u.dump.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaCampiBase)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaCampiBaseGrezzo(benchmark::State& state)
{
    Uscita u;
    for (auto _ : state)
        u = esportaGrezzo(velk::bench::syntheticArchive());
    state.counters["MiB"] = double(u.dump.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaCampiBaseGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------------------------------------
// Classification: the check and both layouts for every document.

namespace {

// Each document's key and whether its issue date puts it in the 2000 scheme.
const char* const kDocumentiConData =
    "SELECT d.IDDocumento, n.data FROM TabDocumento d LEFT JOIN TabRifBibl n "
    "ON n.IDRifBibl = d.IDRifBibl ORDER BY d.IDDocumento";

bool anno2000(QString data)
{
    data.remove(u'/');
    return !data.isEmpty() && data.right(4) >= QLatin1String("2000");
}

Uscita classificaTutto(db::Database& db)
{
    Uscita u;
    QBuffer fileErrori;
    fileErrori.open(QIODevice::WriteOnly);
    QBuffer fileClasse;
    fileClasse.open(QIODevice::WriteOnly);
    TextWriter errori(&fileErrori);
    TextWriter errClasse(&fileClasse);
    const TabelleClassificazione tabelle(db);
    db::Statement documenti(db, QString::fromLatin1(kDocumentiConData));
    qint64 numero = 1;
    while (documenti.step()) {
        RigaDocumento riga;
        riga.idDocumento = documenti.column(0, db::ColumnKind::Integer).toLongLong();
        riga.docID = docID(kPrefisso, numero++);
        const bool a2000 = anno2000(documenti.column(1, db::ColumnKind::Text).toString());
        const QString codici = ControllaClassificazione(db, riga, a2000, errori, errClasse);
        if (codici.isEmpty())
            continue;
        CampiRecord campi;
        EsportaClassificazioneStorico(tabelle, codici, a2000, campi);
        EsportaClassificazioneCassazione(tabelle, codici, a2000, campi);
        for (const CampoRecord& c : campi)
            u.dump += toAnsi(codici + c.tag + c.contenuto) + "\r\n";
    }
    u.errori = fileErrori.data() + fileClasse.data();
    return u;
}

Uscita classificaGrezzo(const QString& path)
{
    Grezzo g(path);
    sqlite3_stmt* documenti = g.prepara(kDocumentiConData);
    sqlite3_stmt* righe2000 =
        g.prepara("SELECT s.CodiceS, c.\"IDClasse2000-D\", d.CodiceD, d.IDClasseD IS NOT NULL, "
                  "c.\"classe2000-D\", c.\"Check\" FROM LegameDocClass l JOIN TabClasse2000 c "
                  "ON c.IDClasse2000 = l.IDClass JOIN \"TabClasse2000-S\" s ON s.IDClasseS = "
                  "c.\"IDClasse2000-S\" LEFT JOIN \"TabClasse2000-D\" d ON d.IDClasseD = "
                  "c.\"IDClasse2000-D\" WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    sqlite3_stmt* righe1999 =
        g.prepara("SELECT c.Codice FROM LegameDocClass1999 l JOIN TabClasse1999 c "
                  "ON c.IDClasse1999 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    sqlite3_stmt* sistematico = g.prepara(
        "SELECT sigla, descrizione FROM \"TabClasse2000-S\" WHERE CodiceS = ?1 COLLATE NOCASE "
        "ORDER BY rowid LIMIT 1");
    sqlite3_stmt* descrittore =
        g.prepara("SELECT descrizione FROM \"TabClasse2000-D\" WHERE CodiceD = ?1 COLLATE "
                  "NOCASE ORDER BY rowid LIMIT 1");
    sqlite3_stmt* codice1999 = g.prepara(
        "SELECT c.descrizione, p.descrizione, p.IDClasse1999 IS NOT NULL FROM TabClasse1999 c "
        "LEFT JOIN TabClasse1999 p ON p.IDClasse1999 = c.ID_PADRE "
        "WHERE c.Codice = ?1 COLLATE NOCASE ORDER BY c.rowid LIMIT 1");
    const auto lega = [](sqlite3_stmt* s, const QString& t) {
        sqlite3_reset(s);
        const QByteArray u = t.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return sqlite3_step(s) == SQLITE_ROW;
    };
    const auto testoSistematico = [&](const QString& codice, QChar sep) {
        return lega(sistematico, codice.left(5))
                   ? testo(sistematico, 0) + sep + testo(sistematico, 1)
                   : QString(sep);
    };
    const auto descrizione = [&](const QString& e) -> std::optional<QString> {
        if (e.size() <= 5 || e.at(5) != u';')
            return std::nullopt;
        return lega(descrittore, e.mid(6, 5)) ? testo(descrittore, 0) : e.mid(6);
    };
    const auto testo1999 = [&](const QString& c) {
        if (!lega(codice1999, c))
            return QString();
        const bool primo = c.size() == 2 || (c.size() == 3 && c.left(2).toUpper() == "D9");
        if (primo || sqlite3_column_int(codice1999, 2) == 0)
            return testo(codice1999, 0);
        return testo(codice1999, 1) + QStringLiteral(": ") + testo(codice1999, 0);
    };
    const auto punta = [](const QString& c) {
        QString p = c.left(1);
        for (qsizetype i = 1; i < c.size(); ++i)
            p += c.at(i) + QLatin1Char('.');
        return p;
    };

    Uscita u;
    QByteArray classe;
    qint64 numero = 1;
    while (sqlite3_step(documenti) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(documenti, 0);
        const QString id9 = kPrefisso + QStringLiteral("%1").arg(numero++, 4, 10, QLatin1Char('0'));
        const bool a2000 = anno2000(testo(documenti, 1));
        const QString record = QStringLiteral(", record=") + QString::number(id);
        QStringList elementi;
        sqlite3_stmt* righe = a2000 ? righe2000 : righe1999;
        sqlite3_bind_int64(righe, 1, id);
        while (sqlite3_step(righe) == SQLITE_ROW) {
            QString e = testo(righe, 0);
            if (a2000) {
                const QString check = testo(righe, 5);
                const char* apertura = nullptr;
                QString secondo;
                if (sqlite3_column_int64(righe, 1) != 0) {
                    secondo = testo(righe, 2);
                    if (check == QLatin1String("1"))
                        apertura = "Coppia non valida (";
                } else if (sqlite3_column_bytes(righe, 4) > 0) {
                    secondo = testo(righe, 4);
                    if (check == QLatin1String("2"))
                        apertura = "Coppia asteriscata valida (";
                    else if (check == QLatin1String("3"))
                        apertura = "Coppia asteriscata non valida (";
                }
                if (apertura)
                    riga(classe, QLatin1String(apertura) + id9 + record + QStringLiteral("): ") +
                                     e + u';' + secondo);
                if (!secondo.isEmpty())
                    e += u';' + secondo;
            }
            elementi << e;
        }
        sqlite3_reset(righe);
        if (elementi.isEmpty()) {
            riga(u.errori, QStringLiteral("Manca classificazione: ") + id9 + record);
            continue;
        }
        const QString codici = elementi.join(u'\\');
        QStringList storico;
        QString cassazione;
        QString gruppo;
        for (const QString& e : elementi) {
            if (!a2000) {
                const QString t = testo1999(e);
                storico << punta(e) + QStringLiteral(" (") + t + u')';
                if (!cassazione.isEmpty())
                    cassazione += u'\\';
                cassazione += punta(e) + u' ' + e + QStringLiteral(" (") + t + u')';
                continue;
            }
            const auto d = descrizione(e);
            storico << testoSistematico(e, u'|') + (d ? QStringLiteral("; ") + *d : QString());
            if (gruppo.isNull() || e.left(5) != gruppo) {
                if (!gruppo.isNull())
                    cassazione += u'\\';
                cassazione += testoSistematico(e, u' ');
                gruppo = e.left(5);
            }
            if (d)
                cassazione += QStringLiteral("; ") + *d;
        }
        const QString joined = storico.join(u'\\');
        const auto aggiungi = [&](const QString& tagCampo, const QString& v) {
            QStringView resto(v);
            while (resto.size() > 1000) {
                qsizetype p = resto.left(1000).lastIndexOf(u' ');
                p = p < 0 ? 1000 : p + 1;
                riga(u.dump, codici + tagCampo + resto.left(p).toString());
                resto = resto.mid(p);
            }
            riga(u.dump, codici + tagCampo + resto.toString());
        };
        aggiungi(a2000 ? QStringLiteral("24") : QStringLiteral("12"), joined);
        aggiungi(a2000 ? QStringLiteral("25") : QStringLiteral("12"), cassazione);
    }
    u.errori += classe;
    return u;
}

} // namespace

static void BM_EsportaClassificazione(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    Uscita u;
    for (auto _ : state)
        u = classificaTutto(*db);
    db->close();
    const Uscita grezza = classificaGrezzo(velk::bench::syntheticArchive());
    if (u.dump != grezza.dump || u.errori != grezza.errori)
        state.SkipWithError("the export and the baseline built different strings");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaClassificazione)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaClassificazioneGrezzo(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(classificaGrezzo(velk::bench::syntheticArchive()));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaClassificazioneGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------------------------------------
// Sources: fields "10" and "22" for every document.

namespace {

Uscita fontiTutte(db::Database& db)
{
    Uscita u;
    QBuffer fileErrori;
    fileErrori.open(QIODevice::WriteOnly);
    QBuffer fileFonte;
    fileFonte.open(QIODevice::WriteOnly);
    TextWriter errori(&fileErrori);
    TextWriter errFonte(&fileFonte);
    const TabelleFonti tabelle(db);
    const VerificaCatalogoFonte confermata = [](const RigaFonte&) { return 0; };
    ScorriDocumenti scorri(db);
    RigaDocumento riga;
    qint64 numero = 1;
    while (scorri.avanti(riga)) {
        riga.docID = docID(kPrefisso, numero++);
        const QVector<RigaFonte> fonti = leggiFontiDocumento(db, riga.idDocumento);
        CampiRecord campi;
        EsportaTestoFonti(riga, fonti, true, confermata, campi, errori, errFonte);
        EsportaFontiIsis(fonti, tabelle, kPrefisso, campi);
        for (const CampoRecord& c : campi)
            u.dump += toAnsi(c.tag + c.contenuto) + "\r\n";
    }
    u.errori = fileErrori.data() + fileFonte.data();
    return u;
}

Uscita fontiGrezze(const QString& path)
{
    Grezzo g(path);
    sqlite3_stmt* documenti =
        g.prepara("SELECT IDDocumento FROM TabDocumento ORDER BY IDDocumento");
    sqlite3_stmt* fontiSt = g.prepara(
        "SELECT f.IDFonte, f.fonte, f.tp, f.testo, f.numero, f.anno, f.mese, f.giorno, "
        "f.articolo, f.ripa, f.comma, f.ripc, f.lettera, f.allegato, f.altro, f.ordinanza, "
        "f.IDStato, f.IDMinistero, f.IDAmministrazione, f.IDAutorita, f.IDRegione, "
        "f.IDProvincia, f.IDCitta, f.IDSezione "
        "FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    struct Ricerca {
        sqlite3_stmt* st;
        bool cerca(qint64 id)
        {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, id);
            return sqlite3_step(st) == SQLITE_ROW;
        }
    };
    Ricerca interna{g.prepara("SELECT FonteNorm, URN FROM TabFonteInterna WHERE "
                              "IDFonteInterna = ?1")};
    Ricerca com{g.prepara(
        "SELECT FonteCom, Settore, Codice, AnnoF FROM TabFonteCom WHERE IDFonteCom = ?1")};
    Ricerca intl{g.prepara("SELECT FonteInt FROM TabFonteInt WHERE IDFonteInt = ?1")};
    Ricerca can{g.prepara("SELECT FonteCan FROM TabFonteCan WHERE IDFonteCan = ?1")};
    Ricerca stato{g.prepara("SELECT stato FROM TabStato WHERE IDStato = ?1")};
    Ricerca ministero{g.prepara("SELECT MinisteroNorm FROM TabMinistero WHERE IDMinistero = ?1")};
    Ricerca amm{g.prepara(
        "SELECT AmministrazioneNorm FROM TabAmministrazione WHERE IDAmministrazione = ?1")};
    Ricerca aut{g.prepara("SELECT AutoritaNorm FROM TabAutorita WHERE IDAutorita = ?1")};
    Ricerca regione{
        g.prepara("SELECT regione, codRegioneURN FROM TabRegione WHERE IDRegione = ?1")};
    Ricerca provincia{g.prepara("SELECT provincia FROM TabProvincia WHERE IDProvincia = ?1")};
    Ricerca citta{g.prepara("SELECT citta FROM TabCitta WHERE IDCitta = ?1")};
    Ricerca sezione{g.prepara("SELECT sigla FROM TabSezione WHERE IDSez = ?1")};

    Uscita u;
    qint64 numero = 1;
    while (sqlite3_step(documenti) == SQLITE_ROW) {
        const QString id9 = kPrefisso + QStringLiteral("%1").arg(numero++, 4, 10, QLatin1Char('0'));
        sqlite3_bind_int64(fontiSt, 1, sqlite3_column_int64(documenti, 0));
        QStringList testi;
        QStringList descrittori;
        while (sqlite3_step(fontiSt) == SQLITE_ROW) {
            const auto t = [&](int i) { return testo(fontiSt, i); };
            const auto n = [&](int i) { return sqlite3_column_int64(fontiSt, i); };
            const QString tp = t(2);
            const QString citazione = t(3);
            const bool marca = tp.startsWith(QLatin1String("NI")) ||
                               tp.startsWith(QLatin1String("GE")) || tp == QLatin1String("NS") ||
                               tp == QLatin1String("GS") || tp.startsWith(u'F');
            testi << citazione +
                         (marca && !citazione.contains(u'*') ? u'*' + tp + u'*' : QString());
            const auto errore = [&](const char* m) {
                riga(u.errori, QLatin1String(m) + citazione + QStringLiteral(" (") + id9 + u')');
            };
            if (tp == QLatin1String("GIA") && n(1) == 117 && n(20) == 0)
                errore("Fonte TAR senza regione: ");
            if (tp == QLatin1String("GICO") && val(t(4)) > 1000)
                errore("Fonte GICO con numero > 1000: ");
            if ((tp == QLatin1String("GICO") || tp == QLatin1String("GICA")) && t(4).isEmpty())
                errore("Fonte GICO/GICA senza numero: ");

            QString d = QStringLiteral("^t") + tp;
            const auto sotto = [&d](char m, bool c, const QString& v) {
                d += u'^';
                d += QLatin1Char(m);
                d += c ? v : QStringLiteral(" ");
            };
            QString urnPrefisso;
            bool italiana = false;
            static const QStringList kItaliane = {
                "LIO", "LIC",  "LICO", "LIOA", "LIR", "LIP", "LIAB", "AC",   "GICO", "GICA",
                "GIO", "GICD", "GIT",  "GICC", "GIA", "GIQ", "GIM",  "GIAL", "GIS",  "GIB"};
            if (kItaliane.contains(tp)) {
                italiana = interna.cerca(n(1));
                sotto('f', italiana, italiana ? testo(interna.st, 0) : QString());
                urnPrefisso = italiana ? testo(interna.st, 1) : QString();
                d += QStringLiteral("^x ");
            } else if (tp == QLatin1String("NIC") || tp == QLatin1String("GEC")) {
                const bool c = com.cerca(n(1));
                sotto('f', c, c ? testo(com.st, 0) : QString());
                QString celex = QStringLiteral(" ");
                if (c && sqlite3_column_bytes(com.st, 1) == 0)
                    celex.clear();
                else if (c)
                    celex = ComponiCelex(testo(com.st, 1), testo(com.st, 2), t(8),
                                         n(1) == 5 ? QStringLiteral("2002") : testo(com.st, 3),
                                         t(14), t(4), t(5), sqlite3_column_int(fontiSt, 15) != 0);
                sotto('x', true, celex);
            } else if (tp == QLatin1String("NIT") || tp == QLatin1String("NIA") ||
                       tp == QLatin1String("GEI")) {
                const bool c = intl.cerca(n(1));
                sotto('f', c, c ? testo(intl.st, 0) : QString());
                d += QStringLiteral("^x ");
            } else if (tp == QLatin1String("FCC") || tp == QLatin1String("FCG")) {
                const bool c = can.cerca(n(1));
                sotto('f', c, c ? testo(can.st, 0) : QString());
                d += QStringLiteral("^x ");
            } else {
                d += QStringLiteral("^f ^x ");
            }
            const std::pair<char, int> semplici[] = {{'y', 5},  {'m', 6}, {'d', 7},  {'n', 4},
                                                     {'a', 8},  {'j', 9}, {'c', 10}, {'k', 11},
                                                     {'l', 12}, {'g', 13}};
            for (const auto& [m, col] : semplici)
                sotto(m, sqlite3_column_bytes(fontiSt, col) > 0, t(col));
            const auto perId = [&](char m, int col, Ricerca& r) {
                const bool c = n(col) != 0 && r.cerca(n(col));
                sotto(m, c, c ? testo(r.st, 0) : QString());
                return c;
            };
            perId('s', 16, stato);
            perId('o', 17, ministero);
            if (n(18) == 0 && n(19) == 0) {
                d += QStringLiteral("^e ");
            } else {
                if (n(18) != 0)
                    perId('e', 18, amm);
                if (n(19) != 0)
                    perId('e', 19, aut);
            }
            const bool r = perId('r', 20, regione);
            const std::optional<QString> parteRegione =
                r ? std::optional(testo(regione.st, 1)) : std::nullopt;
            const bool p = perId('p', 21, provincia);
            const std::optional<QString> nomeProvincia =
                p ? std::optional(testo(provincia.st, 0)) : std::nullopt;
            perId('i', 22, citta);
            perId('z', 23, sezione);
            const QString urn = italiana ? ComponiURN(urnPrefisso, t(5), t(6), t(7), t(4),
                                                      parteRegione, nomeProvincia)
                                         : QString();
            sotto('u', !urn.isEmpty(), urn);
            descrittori << d;
        }
        sqlite3_reset(fontiSt);
        if (testi.isEmpty()) {
            riga(u.errori, QStringLiteral("Manca fonte: ") + id9);
            continue;
        }
        const auto aggiungi = [&](const QString& tagCampo, const QString& v) {
            QStringView resto(v);
            while (resto.size() > 1000) {
                qsizetype p = resto.left(1000).lastIndexOf(u' ');
                p = p < 0 ? 1000 : p + 1;
                riga(u.dump, tagCampo + resto.left(p).toString());
                resto = resto.mid(p);
            }
            riga(u.dump, tagCampo + resto.toString());
        };
        aggiungi(QStringLiteral("10"), testi.join(u'\\'));
        aggiungi(QStringLiteral("22"), descrittori.join(u'\\'));
    }
    return u;
}

} // namespace

static void BM_EsportaFonti(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    Uscita u;
    for (auto _ : state)
        u = fontiTutte(*db);
    db->close();
    const Uscita grezza = fontiGrezze(velk::bench::syntheticArchive());
    if (u.dump != grezza.dump || u.errori != grezza.errori)
        state.SkipWithError("the export and the baseline built different fields");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaFonti)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaFontiGrezzo(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fontiGrezze(velk::bench::syntheticArchive()));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaFontiGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);
