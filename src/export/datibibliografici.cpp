#include "export/datibibliografici.h"

#include "export/documentoesportato.h"
#include "model/mesi.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/stringhe.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include <QStringList>

namespace velk {

namespace {

// The receiving systems read character 6 as markup: before "." an abbreviation point, with
// "D" and "d" the frame of the year.
const QChar kMarcatore(6);

// The two sides of a range at its first "-", each filled to four digits.
QString intervallo(const QString& testo, qsizetype trattino)
{
    return riempiZeri(testo.left(trattino), 4) + QLatin1Char('-') +
           riempiZeri(testo.mid(trattino + 1), 4);
}

QString abbreviazione(const char* parola)
{
    return QLatin1String(parola) + kMarcatore + QStringLiteral(". ");
}

} // namespace

TipiBibliografia::TipiBibliografia(db::Database& db)
{
    db::Statement st(db, QStringLiteral("SELECT IDBib, TipoBibliografia FROM TabBib"));
    while (st.step()) {
        const QString chiave = foldText(st.column(0, db::ColumnKind::Text).toString());
        // Two codes that fold alike: the first one stored answers, as a keyed seek would.
        if (!m_tipi.contains(chiave))
            m_tipi.insert(chiave, st.column(1, db::ColumnKind::Text).toString());
    }
}

std::optional<QString> TipiBibliografia::tipo(const QString& bib) const
{
    const auto it = m_tipi.constFind(foldText(bib));
    if (it == m_tipi.constEnd())
        return std::nullopt;
    return *it;
}

bool datiBibliograficiIncompleti(const RigaDocumento& doc, const EsitoDatiBibliografici& esito)
{
    return doc.pagine.isEmpty() || doc.td.isEmpty() || doc.tabs.isEmpty() || doc.bib.isEmpty() ||
           !esito.numeroTrovato || !esito.rivistaTrovata || !esito.bibTrovato;
}

EsitoDatiBibliografici EsportaDatiBibliografici(db::Database& db, const TipiBibliografia& tipiBib,
                                                const RigaDocumento& doc,
                                                const TestiDocumento& testi,
                                                CampiRecord& campiRecord, TextWriter& errori)
{
    enum Colonna {
        Cper,
        IDPeriodicita,
        TitoloRivista,
        Serie,
        Annata,
        Data,
        Fascicolo,
        Supplemento,
        Parte,
        Sezione,
        Volume,
        RivistaTrovata
    };
    static const QString kSql = QStringLiteral(
        "SELECT r.Cper, r.IDPeriodicita, r.TitoloRivista, n.serie, n.annata, n.data, "
        "n.fascicolo, n.supplemento, n.parte, n.sezione, n.volume, r.IDRivista IS NOT NULL "
        "FROM TabRifBibl n LEFT JOIN TabRivista r ON r.IDRivista = n.IDRivista "
        "WHERE n.IDRifBibl = ?1");

    EsitoDatiBibliografici esito;
    QString colonne[RivistaTrovata];
    QVariant periodicita;
    {
        db::Statement st(db, kSql, {doc.idRifBibl});
        // A document without its issue row still gets its three fields, with the issue's
        // columns absent; the driver reports it.
        if (st.step()) {
            esito.numeroTrovato = true;
            esito.rivistaTrovata = st.column(RivistaTrovata, db::ColumnKind::Integer).toBool();
            for (int i = 0; i < RivistaTrovata; ++i)
                colonne[i] = st.column(i, db::ColumnKind::Text).toString();
            periodicita = st.column(IDPeriodicita, db::ColumnKind::Integer);
        }
    }
    const auto errore = [&](const char* messaggio) {
        errori.writeLine(QLatin1String(messaggio) + doc.docID);
    };

    // Step by step, in the order the findings are written.
    QString periodico =
        QStringLiteral("PER=") + colonne[Cper] + QStringLiteral(" FR=") + colonne[IDPeriodicita];
    QString esteso = colonne[TitoloRivista];
    if (!colonne[Serie].isEmpty())
        periodico += QStringLiteral(" SR=") + riempiZeri(colonne[Serie], 2);
    if (!colonne[Annata].isEmpty())
        periodico += QStringLiteral(" ANN=") + riempiZeri(colonne[Annata], 6);

    QString data = colonne[Data];
    data.remove(QLatin1Char('/'));
    if (!data.isEmpty()) {
        periodico += QStringLiteral(" DATA=") + data;
        const QString anno = data.right(4);
        esito.anno2000 = anno >= QLatin1String("2000");
        if (anno < QLatin1String("1970") || anno > doc.docID.left(4))
            errore("Errore anno nel sottocampo DATA: ");
        esteso += QStringLiteral(", ") + kMarcatore + QLatin1Char('D') + anno + kMarcatore +
                  QLatin1Char('d');
    }

    const QString& fascicolo = colonne[Fascicolo];
    if (!fascicolo.isEmpty()) {
        if (fascicolo.contains(QLatin1Char('/')))
            errore("Fascicolo con '/': ");
        esteso += QStringLiteral(", ") + abbreviazione("fasc") + fascicolo;
        QString mese = data.mid(2, 2);
        if (mese != QLatin1String("00")) {
            const QString nomeMese = NomeMese(mese);
            if (nomeMese.isEmpty()) {
                errore("Errore mese nel sottocampo DATA: ");
            } else {
                const QString giorno = data.left(2);
                const double g = val(giorno);
                if (giorno == QLatin1String("00"))
                    esteso += QStringLiteral(" (") + nomeMese + QLatin1Char(')');
                else if (g >= 1 && g <= 31)
                    esteso += QStringLiteral(" (") +
                              (giorno.startsWith(QLatin1Char('0')) ? giorno.mid(1, 1) : giorno) +
                              QLatin1Char(' ') + nomeMese + QLatin1Char(')');
                else
                    errore("Errore giorno nel sottocampo DATA: ");
            }
        }
        const qsizetype trattino = fascicolo.indexOf(QLatin1Char('-'));
        periodico += QStringLiteral(" FASC=") +
                     (trattino >= 0 ? intervallo(fascicolo, trattino) : riempiZeri(fascicolo, 9));
    } else if (!periodicita.isNull() && periodicita.toLongLong() != 9) {
        errore("Errore fascicolo mancante: ");
    }

    if (!colonne[Supplemento].isEmpty())
        periodico += QStringLiteral(" SUPP=") + riempiZeri(colonne[Supplemento], 3);
    aggiungiCampo(campiRecord, tag::kPeriodico, senzaSpaziEsterni(periodico));
    esteso += QLatin1Char(',');

    QStringList pagine;
    if (!colonne[Parte].isEmpty()) {
        pagine << QStringLiteral("PT=") + colonne[Parte];
        esteso += QLatin1Char(' ') + abbreviazione("pt") + colonne[Parte] + QLatin1Char(',');
    }
    if (!colonne[Sezione].isEmpty())
        pagine << QStringLiteral("SEZ=") + colonne[Sezione] + QLatin1Char(',');

    if (doc.pagine.isEmpty()) {
        errore("Errore pagina mancante: ");
    } else {
        if (doc.pagine.contains(QLatin1Char('.')))
            errore("Errore di paginazione: ");
        const qsizetype trattino = doc.pagine.indexOf(QLatin1Char('-'));
        QString pag;
        if (trattino < 0) {
            esteso += QLatin1Char(' ') + abbreviazione("pag") + doc.pagine;
            pag = riempiZeri(doc.pagine, 9);
        } else {
            esteso += QLatin1Char(' ') + abbreviazione("pagg") + doc.pagine;
            const QString prima = doc.pagine.left(trattino);
            const QString ultima = doc.pagine.mid(trattino + 1);
            if (prima.startsWith(QLatin1Char('*')) || ultima.startsWith(QLatin1Char('*')) ||
                val(prima) < val(ultima)) {
                pag = intervallo(doc.pagine, trattino);
            } else {
                errore("Errore di paginazione: ");
                pag = prima;
            }
        }
        pagine << QStringLiteral("PAG=") + pag;
    }

    if (doc.td.isEmpty())
        errore("Errore TD mancante: ");
    else
        pagine << QStringLiteral("TD=") + doc.td;

    if (doc.tabs.isEmpty()) {
        errore("Errore TAbs mancante: ");
    } else {
        pagine << QStringLiteral("TABS=") + doc.tabs;
        if ((doc.tabs == QLatin1String("500") || doc.tabs == QLatin1String("800")) &&
            !testi.haLegame(QStringLiteral("2")) && !testi.haLegame(QStringLiteral("7")))
            errore("Manca 'In tema di'/'Sommario' e TABS = 500/800: ");
    }

    if (doc.bib.isEmpty()) {
        errore("Errore BIB mancante: ");
    } else {
        pagine << QStringLiteral("BIB=") + doc.bib;
        if (const auto tipo = tipiBib.tipo(doc.bib)) {
            esito.bibTrovato = true;
            esteso += QStringLiteral(", (") + *tipo + QLatin1Char(')');
        }
    }

    pagine << QStringLiteral("LIN=") + doc.lin;
    const QLatin1String nessuna("00");
    if (doc.lo != nessuna)
        pagine << QStringLiteral("LO=") + doc.lo;
    if (doc.lr != nessuna)
        pagine << QStringLiteral("LR=") + doc.lr;
    if (doc.la != nessuna)
        pagine << QStringLiteral("LA=") + doc.la;
    if (!colonne[Volume].isEmpty())
        pagine << QStringLiteral("VOL=") + riempiZeri(colonne[Volume], 6);

    aggiungiCampo(campiRecord, tag::kPagine, senzaSpaziEsterni(pagine.join(QLatin1Char(' '))));
    aggiungiCampo(campiRecord, tag::kRiferimentoEsteso, senzaSpaziEsterni(esteso));
    return esito;
}

} // namespace velk
