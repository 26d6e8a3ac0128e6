// The authors, the nine texts and the classification of the document save.

#include "editor/caricadocumento.h"
#include "editor/salvafasi.h"

#include "platform/database.h"

namespace velk {

namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");
const QString kNonSalvato = QStringLiteral("\nDocumento non salvato.");

// The nine kinds of text and where the editor keeps each of them.
QString testoDelTipo(int tipo, const CampiDocumento& campi, const DocumentoInMemoria& doc)
{
    switch (tipo) {
    case 0:
        return campi.txtTitolo;
    case 1:
        return doc.testoRiassunto;
    case 2:
        return doc.testoSommario;
    case 3:
        return doc.testoTraduzione;
    case 4:
        return campi.txtNota;
    case 5:
        return doc.testoNotaDoc;
    case 6:
        return doc.testoNotaAmb;
    case 7:
        return doc.testoInTemaDi;
    default:
        return doc.testoEnglishAbstract;
    }
}

// Whether the stored author the row stands on (surname in `colonna`, given name after it) is
// what the lookup of this one compares: the surname and the given name, letter case counting,
// an empty given name and one without value alike.
bool autoreMemorizzato(const db::Statement& st, int colonna, const ElementoRec& e)
{
    return salva::testoMemorizzato(st, colonna, e.primo) &&
           (st.isNull(colonna + 1) ? e.secondo.isEmpty()
                                   : salva::testoMemorizzato(st, colonna + 1, e.secondo));
}

// The same for a classification pair of the 2000 scheme (systematic code, check, descriptor's
// key, descriptor's code and starred descriptor from `colonna` on): a starred descriptor by its
// text, any other by its descriptor's code, or by none.
bool classeMemorizzata(const db::Statement& st, int colonna, const ElementoRec& e)
{
    if (!salva::testoMemorizzato(st, colonna, e.primo) ||
        !salva::testoMemorizzato(st, colonna + 1, QString::number(e.valore)))
        return false;
    if (e.valore == 2 || e.valore == 3)
        return salva::testoMemorizzato(st, colonna + 4, e.secondo);
    const bool senza = st.isInteger(colonna + 2) && st.integer(colonna + 2) == 0;
    if (e.secondo.isEmpty())
        return senza;
    return !senza && salva::testoMemorizzato(st, colonna + 3, e.secondo);
}

QString descriviClasse(qsizetype posizione, const ElementoRec& e)
{
    QString codici = e.primo;
    if (!e.secondo.isEmpty())
        codici += QStringLiteral("; ") + e.secondo;
    return QStringLiteral("Classificazione n. %1 (%2)").arg(posizione + 1).arg(codici);
}

} // namespace

QString PulisciTesto(int tipo, const QString& testo)
{
    const bool aCapo = tipo == 0 || tipo == 3 || tipo == 4 || tipo == 6;
    const bool tabulazioni = tipo != 5 && tipo != 6;
    const bool puntoFinale = tipo == 0 || tipo == 3 || tipo == 4;
    QString t = testo;
    if (aCapo)
        t.remove(QStringLiteral("\r\n"));
    if (tabulazioni)
        t.remove(QLatin1Char('\t'));
    if (puntoFinale && t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

bool isSchema2000(const QString& anno)
{
    return !usaSchema1999(anno);
}

namespace salva {

void Salvataggio::controllaClassificazioni()
{
    const auto& lista = m_ctx.doc.classificazioni;
    const qsizetype n = lista.count();
    m_classi = QVector<ClasseRisolta>(n);
    const auto codice1999 = [this](const QString& codice) {
        return cercaChiave(m_db, QStringLiteral("TabClasse1999"), QStringLiteral("Codice"), codice,
                           QStringLiteral("IDClasse1999"));
    };
    const auto sistematico = [this](const QString& codice) {
        return cercaChiave(m_db, QStringLiteral("TabClasse2000-S"), QStringLiteral("CodiceS"),
                           codice, QStringLiteral("IDClasseS"));
    };
    // A list made for the scheme of another year would land in the wrong link table.
    const auto altroSchema = [this](qsizetype i, const ElementoRec& e) {
        const QString schema = m_schema2000 ? QStringLiteral("1999") : QStringLiteral("2000");
        const QString richiesto = m_schema2000 ? QStringLiteral("2000") : QStringLiteral("1999");
        return Rifiuto{descriviClasse(i, e) +
                           QStringLiteral(": il codice è dello schema %1, ma l'anno \"%2\" "
                                          "richiede lo schema %3.\nCorreggere la "
                                          "classificazione o l'anno.")
                               .arg(schema, m_ctx.campi.txtAA, richiesto) +
                           kNonSalvato,
                       kTitoloAttenzione, QStringLiteral("lstClassificazione")};
    };

    // A pair or code that holds what the row its link points to holds passed every check when
    // it was saved and is kept as it is, without a lookup: of two codes equal but for letter
    // case the linked one stays, where a lookup would take the oldest. Each pair takes the
    // first stored row that holds it, compared in place.
    const auto linkata = [&](auto memorizzata) {
        return [&, memorizzata](const db::Statement& st, qint64 chiave) {
            for (qsizetype i = 0; i < n; ++i) {
                ClasseRisolta& r = m_classi[i];
                if (!lista[i].cancellato && !r.id1999 && !r.id2000 && memorizzata(st, lista[i]))
                    (m_schema2000 ? r.id2000 : r.id1999) = chiave;
            }
        };
    };
    if (n > 0 && m_schema2000)
        leggiLegami(
            QStringLiteral(
                "SELECT l.IDClass, s.CodiceS, c.\"Check\", c.\"IDClasse2000-D\", d.CodiceD, "
                "c.\"classe2000-D\" FROM LegameDocClass l LEFT JOIN TabClasse2000 c ON "
                "c.IDClasse2000 = l.IDClass LEFT JOIN \"TabClasse2000-S\" s ON s.IDClasseS "
                "= c.\"IDClasse2000-S\" LEFT JOIN \"TabClasse2000-D\" d ON d.IDClasseD = "
                "c.\"IDClasse2000-D\" WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
            1, m_legamiClassi, linkata([](const db::Statement& st, const ElementoRec& e) {
                return classeMemorizzata(st, 1, e);
            }));
    else if (n > 0)
        // A code of the 1999 scheme alone, by its text.
        leggiLegami(QStringLiteral("SELECT l.IDClass, c.Codice FROM LegameDocClass1999 l LEFT "
                                   "JOIN TabClasse1999 c ON c.IDClasse1999 = l.IDClass WHERE "
                                   "l.IDDoc = ?1 ORDER BY l.rowid"),
                    1, m_legamiClassi, linkata([](const db::Statement& st, const ElementoRec& e) {
                        return e.valore == 0 && e.secondo.isEmpty() &&
                               testoMemorizzato(st, 1, e.primo);
                    }));

    for (qsizetype i = 0; i < n; ++i) {
        const ElementoRec& e = lista[i];
        ClasseRisolta& r = m_classi[i];
        if (e.cancellato || r.id1999 || r.id2000)
            continue;
        if (!m_schema2000) {
            if (e.valore != 0 || !e.secondo.isEmpty())
                throw altroSchema(i, e);
            r.id1999 = codice1999(e.primo);
            // A code the 1999 table lacks is left out, unless it is one of the 2000 scheme.
            if (!r.id1999 && sistematico(e.primo))
                throw altroSchema(i, e);
            continue;
        }
        r.idS = sistematico(e.primo);
        if (!r.idS) {
            if (e.valore == 0 && e.secondo.isEmpty() && codice1999(e.primo))
                throw altroSchema(i, e);
            throw Rifiuto{
                descriviClasse(i, e) +
                    QStringLiteral(": codice sistematico \"%1\" inesistente.").arg(e.primo) +
                    kNonSalvato,
                kTitoloAttenzione, QStringLiteral("lstClassificazione")};
        }
        if (e.valore == 2 || e.valore == 3 || e.secondo.isEmpty())
            continue;
        r.idD = cercaChiave(m_db, QStringLiteral("TabClasse2000-D"), QStringLiteral("CodiceD"),
                            e.secondo, QStringLiteral("IDClasseD"));
        if (!r.idD)
            throw Rifiuto{descriviClasse(i, e) +
                              QStringLiteral(": descrittore \"%1\" inesistente.").arg(e.secondo) +
                              kNonSalvato,
                          kTitoloAttenzione, QStringLiteral("lstClassificazione")};
    }
}

void Salvataggio::salvaResponsabilita()
{
    const auto& lista = m_ctx.doc.responsabilita;
    const qsizetype n = lista.count();
    if (n < 1)
        return;

    // An author who holds what the row its link points to holds keeps that row without a
    // lookup: of two authors equal but for letter case the linked one stays, where a lookup
    // would take the oldest.
    QVector<std::optional<qint64>> linkati(n);
    Legami legamiLetti;
    leggiLegami(QStringLiteral("SELECT l.IDResponsabilita, l.flagAutore, r.PrimoElemento, "
                               "r.SecondoElemento FROM LegameDocResp l LEFT JOIN "
                               "TabResponsabilita r ON r.IDResponsabilita = l.IDResponsabilita "
                               "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
                2, legamiLetti, [&](const db::Statement& st, qint64 chiave) {
                    for (qsizetype i = 0; i < n; ++i)
                        if (!linkati[i] && !lista[i].cancellato &&
                            autoreMemorizzato(st, 2, lista[i]))
                            linkati[i] = chiave;
                });

    QVector<QVector<qint64>> legami;
    for (qsizetype i = 0; i < n; ++i) {
        const ElementoRec& e = lista[i];
        if (e.cancellato)
            continue;
        if (linkati[i]) {
            m_idAutori.append({i, *linkati[i]});
            legami.append(QVector<qint64>{*linkati[i], e.autore() ? 1 : 0});
            continue;
        }
        db::Params params;
        QString sql =
            QStringLiteral("SELECT MIN(+IDResponsabilita) FROM TabResponsabilita WHERE ") +
            db::textKeyCondition(QStringLiteral("PrimoElemento"), e.primo, params);
        // A collective author's given name is stored as no value; an empty text is the same.
        if (e.secondo.isEmpty()) {
            sql += QStringLiteral(" AND (SecondoElemento IS NULL OR SecondoElemento = '')");
        } else {
            params << e.secondo;
            sql += QStringLiteral(" AND SecondoElemento = ?%1 COLLATE %2")
                       .arg(params.size())
                       .arg(QLatin1String(db::kTextCollation));
        }
        qint64 id = 0;
        if (const auto trovato = db::firstInteger(m_db, sql, params)) {
            id = *trovato;
        } else {
            Colonne colonne{{QStringLiteral("PrimoElemento"), e.primo}};
            if (!e.secondo.isEmpty())
                colonne.append({QStringLiteral("SecondoElemento"), e.secondo});
            colonne.append({QStringLiteral("flagCollettivo"), e.secondo.isEmpty()});
            id = inserisci(m_db, QStringLiteral("TabResponsabilita"), colonne);
        }
        m_idAutori.append({i, id});
        legami.append(QVector<qint64>{id, e.autore() ? 1 : 0});
    }
    if (!m_ctx.nuovoDocumento) {
        if (legamiLetti == legami)
            return;
        m_db.execute(QStringLiteral("DELETE FROM LegameDocResp WHERE IDDoc = ?1"), {m_idDoc});
    }
    for (const QVector<qint64>& legame : legami)
        m_db.execute(QStringLiteral("INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, "
                                    "flagAutore) VALUES (?1, ?2, ?3)"),
                     {m_idDoc, legame[0], legame[1] != 0});
}

void Salvataggio::salvaTesti()
{
    QVector<std::pair<QString, QString>> testi;
    for (int tipo = 0; tipo <= 8; ++tipo) {
        const QString testo = testoDelTipo(tipo, m_ctx.campi, m_ctx.doc);
        // Emptiness is judged before cleaning: a lone full stop still makes an (empty) row.
        if (!testo.isEmpty())
            testi.append({QString::number(tipo), PulisciTesto(tipo, testo)});
    }
    // Texts are never shared: each old link of the nine kinds takes its text row with it.
    const QString tipi = QStringLiteral("('0', '1', '2', '3', '4', '5', '6', '7', '8')");
    if (!m_ctx.nuovoDocumento) {
        QVector<qint64> daTogliere;
        // The stored texts are kept as they are when they are these very texts, one row each
        // in the same order: rewriting them would leave the same archive behind.
        bool uguali = true;
        {
            static const QString sql =
                QStringLiteral("SELECT l.IDTesto, l.Tipo, t.testo FROM LegameDocTesto l LEFT JOIN "
                               "TabTesto t ON t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 AND "
                               "l.Tipo IN %1 ORDER BY l.rowid")
                    .arg(tipi);
            db::Statement vecchi(m_db, sql, {m_idDoc});
            for (qsizetype i = 0; vecchi.step(); ++i) {
                daTogliere.append(vecchi.integer(0));
                uguali = uguali && i < testi.size() && vecchi.textIs(1, testi[i].first) &&
                         !vecchi.isNull(2) && vecchi.textIs(2, testi[i].second);
            }
        }
        if (uguali && daTogliere.size() == testi.size())
            return;
        for (const qint64 id : daTogliere)
            m_db.execute(QStringLiteral("DELETE FROM TabTesto WHERE IDTesto = ?1"), {id});
        m_db.execute(
            QStringLiteral("DELETE FROM LegameDocTesto WHERE IDDoc = ?1 AND Tipo IN %1").arg(tipi),
            {m_idDoc});
    }
    for (const auto& [tipo, pulito] : testi) {
        const qint64 idTesto =
            inserisci(m_db, QStringLiteral("TabTesto"), {{QStringLiteral("testo"), pulito}});
        m_db.execute(
            QStringLiteral("INSERT INTO LegameDocTesto (IDTesto, IDDoc, Tipo) VALUES (?1, ?2, ?3)"),
            {idTesto, m_idDoc, tipo});
    }
}

void Salvataggio::salvaClassificazioni()
{
    if (m_ctx.doc.classificazioni.count() < 1)
        return;
    const QVector<qint64> classi = m_schema2000 ? classi2000() : classi1999();
    const QString tabella =
        m_schema2000 ? QStringLiteral("LegameDocClass") : QStringLiteral("LegameDocClass1999");
    if (!m_ctx.nuovoDocumento) {
        // Both schemes: a year moved across 2000 must not leave the old scheme's links behind.
        QVector<QVector<qint64>> righe;
        for (const qint64 id : classi)
            righe.append(QVector<qint64>{id});
        const QString altra =
            m_schema2000 ? QStringLiteral("LegameDocClass1999") : QStringLiteral("LegameDocClass");
        if (m_legamiClassi == righe && legamiUguali(altra, QStringLiteral("IDClass"), {}))
            return;
        m_db.execute(QStringLiteral("DELETE FROM LegameDocClass WHERE IDDoc = ?1"), {m_idDoc});
        m_db.execute(QStringLiteral("DELETE FROM LegameDocClass1999 WHERE IDDoc = ?1"), {m_idDoc});
    }
    for (const qint64 id : classi)
        m_db.execute(QStringLiteral("INSERT INTO %1 (IDDoc, IDClass) VALUES (?1, ?2)").arg(tabella),
                     {m_idDoc, id});
}

QVector<qint64> Salvataggio::classi2000()
{
    QVector<qint64> classi;
    const auto& lista = m_ctx.doc.classificazioni;
    for (qsizetype i = 0; i < lista.count(); ++i) {
        const ElementoRec& e = lista[i];
        if (e.cancellato)
            continue;
        const ClasseRisolta& r = m_classi[i];
        if (r.id2000) {
            classi.append(*r.id2000);
            continue;
        }
        const QString check = QString::number(e.valore);
        const bool asteriscato = e.valore == 2 || e.valore == 3;
        QString sql = QStringLiteral(
            "SELECT MIN(+IDClasse2000) FROM TabClasse2000 WHERE \"IDClasse2000-S\" = ?1 AND "
            "\"Check\" = ?2 AND ");
        db::Params params{*r.idS, check};
        if (asteriscato) {
            params << e.secondo;
            sql += QStringLiteral("\"classe2000-D\" = ?3 COLLATE ") +
                   QLatin1String(db::kTextCollation);
        } else {
            params << (r.idD ? *r.idD : 0);
            sql += QStringLiteral("\"IDClasse2000-D\" = ?3");
        }
        if (const auto trovato = db::firstInteger(m_db, sql, params)) {
            classi.append(*trovato);
            continue;
        }
        Colonne colonne{{QStringLiteral("IDClasse2000-S"), *r.idS},
                        {QStringLiteral("Check"), check}};
        if (asteriscato)
            colonne.append({QStringLiteral("classe2000-D"), e.secondo});
        else if (r.idD)
            colonne.append({QStringLiteral("IDClasse2000-D"), *r.idD});
        classi.append(inserisci(m_db, QStringLiteral("TabClasse2000"), colonne));
    }
    return classi;
}

QVector<qint64> Salvataggio::classi1999() const
{
    QVector<qint64> classi;
    const auto& lista = m_ctx.doc.classificazioni;
    for (qsizetype i = 0; i < lista.count(); ++i)
        if (!lista[i].cancellato && m_classi[i].id1999)
            classi.append(*m_classi[i].id1999);
    return classi;
}

} // namespace salva
} // namespace velk
