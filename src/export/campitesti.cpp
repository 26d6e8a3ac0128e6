#include "export/campitesti.h"

#include "export/documentoesportato.h"
#include "platform/database.h"
#include "platform/stringhe.h"
#include "platform/textfile.h"

#include <algorithm>

namespace velk {

void EsportaResponsabili(db::Database& db, const DocumentoEsportato& doc, CampiRecord& campiRecord,
                         TextWriter& errori)
{
    static const QString kSql =
        QStringLiteral("SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento, r.flagCollettivo "
                       "FROM LegameDocResp l JOIN TabResponsabilita r ON r.IDResponsabilita = "
                       "l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {doc.idDocumento});
    QString tag;
    QString valore;
    thread_local QString nome; // a column's text, its memory kept from row to row
    while (st.step()) {
        if (tag.isEmpty()) {
            valore.reserve(256);
            // The first row decides for all of them; a flag without value is an editor.
            tag = st.column(0, db::ColumnKind::Boolean).toBool() ? tag::kAutori : tag::kCuratori;
        } else {
            valore += QLatin1String("\\ ");
        }
        st.textInto(1, nome);
        valore += senzaSpaziEsterni(QStringView(nome));
        // Only a row marked as a person has a given name; a flag without value is a body.
        const QVariant collettivo = st.column(3, db::ColumnKind::Boolean);
        if (!collettivo.isNull() && !collettivo.toBool()) {
            st.textInto(2, nome);
            valore += QLatin1Char('+');
            valore += senzaSpaziEsterni(QStringView(nome));
        }
    }
    if (tag.isEmpty()) {
        errori.writeLine(QStringLiteral("Manca autore/curatore: ") + doc.docID);
        return;
    }
    AggiungiCampo(campiRecord, valore, tag);
}

QString pulisciTesto(const QString& testo)
{
    // Most texts have neither: they go on as they are, without a copy. The look runs through
    // blocks without a branch per character.
    const auto daPulire = [&testo] {
        const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
        const qsizetype n = testo.size();
        constexpr qsizetype kBlocco = 64;
        for (qsizetype inizio = 0; inizio < n; inizio += kBlocco) {
            const qsizetype fine = std::min(n - 1, inizio + kBlocco);
            bool trovato = false;
            for (qsizetype i = inizio; i < fine; ++i)
                trovato |= (c[i] == u'\\') | ((c[i] == u' ') & (c[i + 1] == u' '));
            if (trovato)
                return true;
        }
        return n > 0 && c[n - 1] == u'\\';
    };
    if (!daPulire())
        return testo;
    QString pulito = testo;
    pulito.replace(QLatin1Char('\\'), QStringLiteral(" \\ "));
    // One pass, pairs not overlapping: four blanks become two, three become two.
    pulito.replace(QStringLiteral("  "), QStringLiteral(" "));
    return pulito;
}

bool EsportaTesto(const DocumentoEsportato& doc, const TestiDocumento& testi, const QString& tipo,
                  const QString& nome, const QString& tag, CampiRecord& campiRecord,
                  TextWriter& errori)
{
    if (const LegameTesto* testo = testi.primo(tipo)) {
        const QString pulito = pulisciTesto(testo->testo);
        AggiungiCampo(campiRecord, pulito, tag);
        if (tag == tag::kTraduzione && pulito.contains(QLatin1Char('[')))
            errori.writeLine(QStringLiteral("Traduzione del titolo immessa dal compilatore: ") +
                             doc.docID);
        return true;
    }

    QString riga;
    if (tipo == QLatin1String("0"))
        riga = QStringLiteral("Manca ") + nome + QStringLiteral(": ");
    else if (tipo == QLatin1String("1") && doc.tabs != QLatin1String("600") &&
             doc.tabs != QLatin1String("700") && doc.tabs != QLatin1String("400"))
        riga = QStringLiteral("Manca riassunto e TABS <> 600, 700, 400: ");
    else if (tipo == QLatin1String("2") && doc.tabs == QLatin1String("600"))
        riga = QStringLiteral("Manca sommario e TABS = 600: ");
    else if (tipo == QLatin1String("4") && doc.td != QLatin1String("01"))
        riga = QStringLiteral("Manca nota e TD <> 01: ");
    else if (tipo == QLatin1String("7") && doc.tabs == QLatin1String("700"))
        riga = QStringLiteral("Manca 'In tema di' e TABS = 700: ");
    if (!riga.isEmpty())
        errori.writeLine(riga + doc.docID);
    return false;
}

bool PresenzaNota(const TestiDocumento& testi)
{
    return testi.haLegame(QStringLiteral("4"));
}

} // namespace velk
