/*
 * ConsegnaGrezza writes a delivery's dump records through the raw SQLite C API, opening the
 * archive read-only and, optionally, a catalogue. The constructor prepares every statement once
 * and records each in m_stmts; the destructor finalizes them before closing the connections.
 * prossimo advances to the next document and fills the per-document state (id, docID, texts) that
 * inizia, bibliografici, testi, campoNota, fonti and classifica then read, so it must return true
 * before those are called. The field writers fill a RecordGrezzo whose scrivi emits the finished
 * record, and rigaGrezza appends error lines to byte arrays. cerca resets and rebinds a lookup
 * statement, so its row must be read before the next cerca on the same statement.
 */
#include "consegnagrezza.h"
#include "grezzo.h"

#include "export/celex.h"
#include "export/urn.h"
#include "model/mesi.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"
#include "sources/catalogonorme.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

namespace velk::bench {

namespace {

// Left-pads with '0' to n characters, and leaves longer text unchanged: zeri("12", 4) gives
// "0012".
QString zeri(const QString& t, qsizetype n)
{
    return t.size() >= n ? t : QString(n - t.size(), u'0') + t;
}

// Keeps the first character and puts a dot after each later one: "A12" gives "A1.2."; an empty
// code gives an empty string.
QString punta(const QString& c)
{
    QString p = c.left(1);
    for (qsizetype i = 1; i < c.size(); ++i)
        p += c.at(i) + QLatin1Char('.');
    return p;
}

// The character with code 6, written before the marker letters and around words in field 21.
const QString kSei(QChar(6));

} // namespace

// Counts one field per call, however many lines it takes. Text longer than 245 characters is cut
// at the last space inside the first 245, and at 245 exactly when there is none. Every line starts
// with the tag and is converted with toOem.
void RecordGrezzo::campo(const QString& tag, const QString& valore)
{
    ++campi;
    const QByteArray t = tag.toLatin1();
    QStringView resto(valore);
    while (resto.size() > 245) {
        qsizetype p = resto.left(245).lastIndexOf(u' ');
        // p + 1 leaves the space at the end of the earlier line: with a space at index 200, the
        // first line carries 201 characters.
        p = p < 0 ? 245 : p + 1;
        corpo += t;
        corpo += toOem(resto.left(p).toString());
        // Only non-final lines end with a tab before CRLF; the last piece ends with a bare CRLF.
        corpo += "\t\r\n";
        resto = resto.mid(p);
    }
    corpo += t;
    corpo += toOem(resto.toString());
    corpo += "\r\n";
}

// Values over 1000 characters become several fields with the same tag, each counted and further
// cut by campo: 2500 characters with spaces give at least three fields.
void RecordGrezzo::campoLungo(const QString& tag, const QString& valore)
{
    QStringView resto(valore);
    while (resto.size() > 1000) {
        qsizetype p = resto.left(1000).lastIndexOf(u' ');
        p = p < 0 ? 1000 : p + 1;
        campo(tag, resto.left(p).toString());
        resto = resto.mid(p);
    }
    campo(tag, resto.toString());
}

// Header lines are the document id and then the field count, so campi must match the fields in
// corpo.
void RecordGrezzo::scrivi(QByteArray& dump, const QString& docID) const
{
    dump += docID.toLatin1();
    dump += "\r\n";
    dump += QByteArray::number(campi);
    dump += "\r\n";
    dump += corpo;
}

// Error lines are converted with toAnsi, unlike the records, which use toOem.
void rigaGrezza(QByteArray& file, const QString& t)
{
    file += toAnsi(t);
    file += "\r\n";
}

// Throws runtime_error when a file cannot be opened. With an empty catalogue path no catalogue
// statement is prepared, and catalogo() returns 1 through its m_catalogo check.
ConsegnaGrezza::ConsegnaGrezza(const QString& archivio, const QString& prefisso,
                               const QString& catalogo)
    : m_prefisso(prefisso)
{
    if (sqlite3_open_v2(archivio.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("archivio");
    if (!catalogo.isEmpty()) {
        if (sqlite3_open_v2(catalogo.toUtf8().constData(), &m_catalogo, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("catalogo");
        // The unary + keeps SQLite from using an index for anno and abbreviazione. An empty ?4
        // matches any number, so an act with no number is checked by date, year and name only.
        m_atto = prepara(m_catalogo, "SELECT 1 FROM tabCatalogo WHERE promulgazione = ?1 AND "
                                     "+anno = ?2 AND +abbreviazione = ?3 AND "
                                     "(?4 = '' OR numero = ?4) LIMIT 1");
    }
    // The fields of each document row are read by position in prossimo, so the select list and
    // those reads change together.
    m_documenti = prepara(m_db, kSqlDocumenti);
    m_numeroSt = prepara(m_db, kSqlNumero);
    m_autori = prepara(m_db, kSqlAutori);
    m_testi = prepara(m_db, kSqlTesti);
    // fonti reads these columns by index: 1 is the source id, 2 the type, 3 the citation, 4 to 7
    // number, year, month and day, and 16 to 23 the lookup ids. Ordering by link rowid keeps the
    // order in which the sources were linked.
    m_fonti = prepara(
        m_db, "SELECT f.IDFonte, f.fonte, f.tp, f.testo, f.numero, f.anno, f.mese, f.giorno, "
              "f.articolo, f.ripa, f.comma, f.ripc, f.lettera, f.allegato, f.altro, f.ordinanza, "
              "f.IDStato, f.IDMinistero, f.IDAmministrazione, f.IDAutorita, f.IDRegione, "
              "f.IDProvincia, f.IDCitta, f.IDSezione "
              "FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
              "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    m_righe2000 = prepara(m_db, kSqlClassi2000);
    m_righe1999 = prepara(m_db, kSqlClassi1999);
    // The code is matched without regard to case; with duplicate codes the first row wins.
    m_sistematico =
        prepara(m_db, "SELECT sigla, descrizione FROM \"TabClasse2000-S\" WHERE CodiceS = ?1 "
                      "COLLATE NOCASE ORDER BY rowid LIMIT 1");
    m_descrittore = prepara(m_db, "SELECT descrizione FROM \"TabClasse2000-D\" WHERE CodiceD = ?1 "
                                  "COLLATE NOCASE ORDER BY rowid LIMIT 1");
    // Through the LEFT JOIN, the third column is 1 only when a parent row exists; testo1999 uses
    // it to decide whether to prefix the parent.
    m_codice1999 =
        prepara(m_db, "SELECT c.descrizione, p.descrizione, p.IDClasse1999 IS NOT NULL FROM "
                      "TabClasse1999 c LEFT JOIN TabClasse1999 p ON p.IDClasse1999 = c.ID_PADRE "
                      "WHERE c.Codice = ?1 COLLATE NOCASE ORDER BY c.rowid LIMIT 1");
    m_interna = prepara(m_db, "SELECT FonteNorm, URN FROM TabFonteInterna WHERE "
                              "IDFonteInterna = ?1");
    m_com = prepara(m_db, "SELECT FonteCom, Settore, Codice, AnnoF FROM TabFonteCom WHERE "
                          "IDFonteCom = ?1");
    m_intl = prepara(m_db, "SELECT FonteInt FROM TabFonteInt WHERE IDFonteInt = ?1");
    m_can = prepara(m_db, "SELECT FonteCan FROM TabFonteCan WHERE IDFonteCan = ?1");
    m_stato = prepara(m_db, "SELECT stato FROM TabStato WHERE IDStato = ?1");
    m_ministero = prepara(m_db, "SELECT MinisteroNorm FROM TabMinistero WHERE IDMinistero = ?1");
    m_amm = prepara(m_db, "SELECT AmministrazioneNorm FROM TabAmministrazione WHERE "
                          "IDAmministrazione = ?1");
    m_aut = prepara(m_db, "SELECT AutoritaNorm FROM TabAutorita WHERE IDAutorita = ?1");
    m_regione = prepara(m_db, "SELECT regione, codRegioneURN FROM TabRegione WHERE IDRegione = ?1");
    m_provincia = prepara(m_db, "SELECT provincia FROM TabProvincia WHERE IDProvincia = ?1");
    m_citta = prepara(m_db, "SELECT citta FROM TabCitta WHERE IDCitta = ?1");
    m_sezione = prepara(m_db, "SELECT sigla FROM TabSezione WHERE IDSez = ?1");
    m_nomeAtto = prepara(m_db, "SELECT FonteNorm FROM TabFonteInterna WHERE IDFonteInterna = ?1");

    // The map is keyed by foldText of the code, as the lookup in bibliografici is; a repeated key
    // keeps the later row.
    sqlite3_stmt* s = prepara(m_db, "SELECT IDBib, TipoBibliografia FROM TabBib");
    while (sqlite3_step(s) == SQLITE_ROW)
        m_bib.insert(foldText(testo(s, 0)), testo(s, 1));
}

// Statements are finalized before the connections close, because sqlite3_close refuses a
// connection with unfinalized statements.
ConsegnaGrezza::~ConsegnaGrezza()
{
    for (sqlite3_stmt* s : m_stmts)
        sqlite3_finalize(s);
    sqlite3_close(m_db);
    if (m_catalogo)
        sqlite3_close(m_catalogo);
}

// On failure the exception carries SQLite's message; on success the statement is recorded for the
// destructor.
sqlite3_stmt* ConsegnaGrezza::prepara(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    m_stmts.push_back(s);
    return s;
}

// Resetting first lets one prepared statement serve many lookups; the found row stays readable
// until the next reset.
bool ConsegnaGrezza::cerca(sqlite3_stmt* st, qint64 id)
{
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
    return sqlite3_step(st) == SQLITE_ROW;
}

// SQLITE_TRANSIENT makes SQLite copy the key, because u is destroyed when the function returns.
bool ConsegnaGrezza::cerca(sqlite3_stmt* st, const QString& chiave)
{
    sqlite3_reset(st);
    const QByteArray u = chiave.toUtf8();
    sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st) == SQLITE_ROW;
}

// Returns false once the document statement has no more rows. The counter gives the id: prefix "P"
// and the 12th document give "P0012", and numbers past 9999 simply grow longer.
bool ConsegnaGrezza::prossimo()
{
    if (sqlite3_step(m_documenti) != SQLITE_ROW)
        return false;
    ++m_numero;
    sqlite3_stmt* d = m_documenti;
    m_id = sqlite3_column_int64(d, 0);
    m_idRifBibl = sqlite3_column_int64(d, 1);
    m_pagine = testo(d, 2);
    m_td = testo(d, 3);
    m_tabs = testo(d, 4);
    m_codBib = testo(d, 5);
    m_lin = testo(d, 6);
    m_lo = testo(d, 7);
    m_lr = testo(d, 8);
    m_la = testo(d, 9);
    m_docID = m_prefisso + QStringLiteral("%1").arg(m_numero, 4, 10, QLatin1Char('0'));
    // The document's texts are kept as pairs of columns 0 and 2, and the statement is reset so
    // that the next document can rebind it.
    m_testiDoc.clear();
    sqlite3_bind_int64(m_testi, 1, m_id);
    while (sqlite3_step(m_testi) == SQLITE_ROW)
        m_testiDoc.append({testo(m_testi, 0), testo(m_testi, 2)});
    sqlite3_reset(m_testi);
    return true;
}

// With prefix "ABCDE" and docID "ABCDE0012", field 2 reads "AP=ABCD NP=E0012".
void ConsegnaGrezza::inizia(RecordGrezzo& r) const
{
    r.campo(QStringLiteral(" 1"), m_docID);
    r.campo(QStringLiteral(" 2"), QStringLiteral("AP=") + m_prefisso.left(4) +
                                      QStringLiteral(" NP=") + m_prefisso.mid(4) + m_docID.mid(5));
}

// Builds fields 5, 14 and 21 from the issue row and throws when the issue is missing. The returned
// flag chooses the 2000 or 1999 classification.
bool ConsegnaGrezza::bibliografici(RecordGrezzo& r, QByteArray& errori)
{
    const auto errore = [&](const char* m) { rigaGrezza(errori, QLatin1String(m) + m_docID); };
    sqlite3_stmt* n = m_numeroSt;
    if (!cerca(n, m_idRifBibl))
        throw std::runtime_error("issue");
    QString c5 = QStringLiteral("PER=") + testo(n, 0) + QStringLiteral(" FR=") + testo(n, 1);
    QString c21 = testo(n, 2);
    const QString annata = testo(n, 4);
    if (!annata.isEmpty())
        c5 += QStringLiteral(" ANN=") + zeri(annata, 6);
    // Slashes are removed and the year is taken from the end: "07/08/1999" gives DATA=07081999,
    // year "1999" and month "08".
    QString data = testo(n, 5);
    data.remove(u'/');
    const QString anno = data.right(4);
    c5 += QStringLiteral(" DATA=") + data;
    // The comparisons are on strings, so both bounds only work for four-digit years; the upper
    // bound is the first four characters of docID.
    if (anno < QLatin1String("1970") || anno > m_docID.left(4))
        errore("Errore anno nel sottocampo DATA: ");
    c21 += QStringLiteral(", ") + kSei + u'D' + anno + kSei + u'd';
    const QString fasc = testo(n, 6);
    c21 += QStringLiteral(", fasc") + kSei + QStringLiteral(". ") + fasc;
    QString mm = data.mid(2, 2);
    c21 += QStringLiteral(" (") + NomeMese(mm) + u')';
    c5 += QStringLiteral(" FASC=") + zeri(fasc, 9);
    c21 += u',';
    QStringList c14;
    const QString parte = testo(n, 8);
    if (!parte.isEmpty()) {
        c14 << QStringLiteral("PT=") + parte;
        c21 += QStringLiteral(" pt") + kSei + QStringLiteral(". ") + parte + u',';
    }
    // "12-30" gives PAG=0012-0030. Reversed or equal pages, or no dash, where left(-1) and mid(0)
    // both return the whole text, log a pagination error and write PAG with the first part only.
    const qsizetype t = m_pagine.indexOf(u'-');
    c21 += QStringLiteral(" pagg") + kSei + QStringLiteral(". ") + m_pagine;
    const QString prima = m_pagine.left(t), ultima = m_pagine.mid(t + 1);
    if (val(prima) < val(ultima)) {
        c14 << QStringLiteral("PAG=") + zeri(prima, 4) + u'-' + zeri(ultima, 4);
    } else {
        errore("Errore di paginazione: ");
        c14 << QStringLiteral("PAG=") + prima;
    }
    c14 << QStringLiteral("TD=") + m_td << QStringLiteral("TABS=") + m_tabs;
    // For TABS 500 or 800, a text of type 2 or 7 must exist, otherwise an error line is written.
    if (m_tabs == QLatin1String("500") || m_tabs == QLatin1String("800")) {
        bool trovato = false;
        for (const auto& [tipo, _] : m_testiDoc)
            trovato = trovato || tipo == QLatin1String("2") || tipo == QLatin1String("7");
        if (!trovato)
            errore("Manca 'In tema di'/'Sommario' e TABS = 500/800: ");
    }
    c14 << QStringLiteral("BIB=") + m_codBib;
    // An unknown bibliography code leaves the parentheses empty.
    c21 += QStringLiteral(", (") + m_bib.value(foldText(m_codBib)) + u')';
    c14 << QStringLiteral("LIN=") + m_lin;
    // Language codes "00" are left out of field 14.
    if (m_lo != QLatin1String("00"))
        c14 << QStringLiteral("LO=") + m_lo;
    if (m_lr != QLatin1String("00"))
        c14 << QStringLiteral("LR=") + m_lr;
    if (m_la != QLatin1String("00"))
        c14 << QStringLiteral("LA=") + m_la;
    r.campo(QStringLiteral(" 5"), c5);
    r.campo(QStringLiteral("14"), c14.join(u' '));
    r.campo(QStringLiteral("21"), c21);
    // A string comparison: years from "2000" up return true.
    return anno >= QLatin1String("2000");
}

void ConsegnaGrezza::testi(RecordGrezzo& r, QByteArray& errori, bool righeDriver)
{
    const auto errore = [&](const QString& m) { rigaGrezza(errori, m + m_docID); };
    sqlite3_bind_int64(m_autori, 1, m_id);
    QString nomi;
    QString tagAutori;
    while (sqlite3_step(m_autori) == SQLITE_ROW) {
        if (tagAutori.isEmpty())
            tagAutori =
                sqlite3_column_int(m_autori, 0) ? QStringLiteral(" 3") : QStringLiteral(" 4");
        else
            nomi += QStringLiteral("\\ ");
        nomi += testo(m_autori, 1).trimmed();
        if (sqlite3_column_int(m_autori, 3) == 0)
            nomi += u'+' + testo(m_autori, 2).trimmed();
    }
    sqlite3_reset(m_autori);
    r.campoLungo(tagAutori, nomi);

    // Writes only the first text of the given type, with backslashes spaced out, and reports
    // whether one existed. The order of the calls below is the order of the fields in the record.
    const auto esporta = [&](const char* tipo, const QString& tag) {
        for (const auto& [k, v] : m_testiDoc)
            if (k == QLatin1String(tipo)) {
                QString p = v;
                p.replace(u'\\', QStringLiteral(" \\ "))
                    .replace(QStringLiteral("  "), QStringLiteral(" "));
                r.campoLungo(tag, p);
                return true;
            }
        return false;
    };
    const bool straniero = m_lin != QLatin1String("00");
    if (!esporta("0", QStringLiteral(" 6")))
        errore(QStringLiteral("Manca titolo: "));
    m_traduzione = esporta("3", QStringLiteral("11"));
    // Lines that report without being faults appear only when righeDriver is set.
    if (righeDriver && straniero)
        errore(m_traduzione ? QStringLiteral("Contributo in lingua straniera: ")
                            : QStringLiteral("Contributo in lingua straniera senza traduzione del "
                                             "titolo: "));
    // TD values outside the map export no note and log nothing.
    if (m_td != QLatin1String("01")) {
        static const QHash<QString, QString> kNote = {{QStringLiteral("02"), QStringLiteral("20")},
                                                      {QStringLiteral("03"), QStringLiteral("15")},
                                                      {QStringLiteral("04"), QStringLiteral("16")},
                                                      {QStringLiteral("07"), QStringLiteral("17")},
                                                      {QStringLiteral("08"), QStringLiteral("18")},
                                                      {QStringLiteral("09"), QStringLiteral("19")}};
        const QString tn = kNote.value(m_td);
        if (!tn.isEmpty() && !esporta("4", tn))
            errore(QStringLiteral("Manca nota e TD <> 01: "));
    } else if (righeDriver) {
        // TD 01 together with a type 4 note is reported once, with the record id.
        for (const auto& [k, v] : m_testiDoc)
            if (k == QLatin1String("4")) {
                rigaGrezza(errori, QStringLiteral("TD = 01 e presenza nota: ") + m_docID +
                                       QStringLiteral(" (record = ") + QString::number(m_id) +
                                       u')');
                break;
            }
    }
    // A missing summary is an error except for TABS 600, 700 and 400.
    if (!esporta("1", QStringLiteral("13")) && m_tabs != QLatin1String("600") &&
        m_tabs != QLatin1String("700") && m_tabs != QLatin1String("400"))
        errore(QStringLiteral("Manca riassunto e TABS <> 600, 700, 400: "));
    if (!esporta("2", QStringLiteral(" 9")) && m_tabs == QLatin1String("600"))
        errore(QStringLiteral("Manca sommario e TABS = 600: "));
    if (!esporta("7", QStringLiteral("88")) && m_tabs == QLatin1String("700"))
        errore(QStringLiteral("Manca 'In tema di' e TABS = 700: "));
    // m_traduzione was set by the field 11 export above, so this test depends on that order.
    if (esporta("8", QStringLiteral("77")) && righeDriver && !m_traduzione)
        rigaGrezza(errori, QStringLiteral("C'è abstract in inglese e manca traduzione del titolo: "
                                          "rec. ") +
                               QString::number(m_id));
}

// Writes the first type 6 text as field " 8", and nothing when there is none.
void ConsegnaGrezza::campoNota(RecordGrezzo& r)
{
    for (const auto& [k, v] : m_testiDoc)
        if (k == QLatin1String("6")) {
            QString p = v;
            p.replace(u'\\', QStringLiteral(" \\ "))
                .replace(QStringLiteral("  "), QStringLiteral(" "));
            r.campoLungo(QStringLiteral(" 8"), p);
            return;
        }
}

// Returns 0 when the catalogue confirms the act, 1 when the act cannot be checked (no catalogue,
// unknown id, or an act that is not catalogued), and 2 for a bad date or no match.
int ConsegnaGrezza::catalogo(qint64 fonte, const QString& giorno, const QString& mese,
                             const QString& anno, const QString& numero)
{
    if (!m_catalogo || !cerca(m_nomeAtto, fonte))
        return 1;
    const QString atto = testo(m_nomeAtto, 0);
    if (!attoCatalogato(atto))
        return 1;
    const double g = val(giorno), m = val(mese), a = val(anno);
    // Day, month and year must be non-empty whole numbers with the year in 1 to 9999, and then a
    // real date: day 31, month 2, year 2001 gives an invalid QDate and 2.
    if (giorno.isEmpty() || mese.isEmpty() || anno.isEmpty() || g != std::floor(g) ||
        m != std::floor(m) || a != std::floor(a) || a < 1 || a > 9999)
        return 2;
    const QDate data(static_cast<int>(a), static_cast<int>(m), static_cast<int>(g));
    if (!data.isValid())
        return 2;
    // The act is matched on ISO date, year, the catalogue's abbreviation and the number.
    sqlite3_reset(m_atto);
    const QByteArray d = data.toString(Qt::ISODate).toUtf8();
    const QByteArray ab = abbreviazioneCatalogo(atto).toUtf8();
    const QByteArray nu = numero.toUtf8();
    sqlite3_bind_text(m_atto, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_atto, 2, qint64(a));
    sqlite3_bind_text(m_atto, 3, ab.constData(), int(ab.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_atto, 4, nu.constData(), int(nu.size()), SQLITE_TRANSIENT);
    return sqlite3_step(m_atto) == SQLITE_ROW ? 0 : 2;
}

void ConsegnaGrezza::fonti(RecordGrezzo* r10, RecordGrezzo* r22, QByteArray& errori,
                           QByteArray& errFonte, bool controlloFonti)
{
    static const QStringList kItaliane = {
        QStringLiteral("LIO"),  QStringLiteral("LIC"),  QStringLiteral("LICO"),
        QStringLiteral("LIOA"), QStringLiteral("LIR"),  QStringLiteral("LIP"),
        QStringLiteral("LIAB"), QStringLiteral("AC"),   QStringLiteral("GICO"),
        QStringLiteral("GICA"), QStringLiteral("GIO"),  QStringLiteral("GICD"),
        QStringLiteral("GIT"),  QStringLiteral("GICC"), QStringLiteral("GIA"),
        QStringLiteral("GIQ"),  QStringLiteral("GIM"),  QStringLiteral("GIAL"),
        QStringLiteral("GIS"),  QStringLiteral("GIB")};
    sqlite3_stmt* f = m_fonti;
    sqlite3_bind_int64(f, 1, m_id);
    QStringList testi;
    QStringList descrittori;
    while (sqlite3_step(f) == SQLITE_ROW) {
        const auto t = [&](int i) { return testo(f, i); };
        const auto n = [&](int i) { return sqlite3_column_int64(f, i); };
        const QString tp = t(2);
        const QString citazione = t(3);
        // Types starting with NI, GE or F, and exactly NS or GS, get their type appended between
        // asterisks unless the citation already holds one: "X" with NIC gives "X*NIC*".
        const bool marca = tp.startsWith(QLatin1String("NI")) ||
                           tp.startsWith(QLatin1String("GE")) || tp == QLatin1String("NS") ||
                           tp == QLatin1String("GS") || tp.startsWith(u'F');
        testi << citazione + (marca && !citazione.contains(u'*') ? u'*' + tp + u'*' : QString());
        const auto errore = [&](const char* m) {
            rigaGrezza(errFonte,
                       QLatin1String(m) + citazione + QStringLiteral(" (") + m_docID + u')');
        };
        if (tp == QLatin1String("GIA") && n(1) == 117 && n(20) == 0)
            errore("Fonte TAR senza regione: ");
        if (tp == QLatin1String("GICO") && val(t(4)) > 1000)
            errore("Fonte GICO con numero > 1000: ");
        if ((tp == QLatin1String("GICO") || tp == QLatin1String("GICA")) && t(4).isEmpty())
            errore("Fonte GICO/GICA senza numero: ");
        // Only LICO, LIO and LIOA are checked, with giorno, mese, anno and numero from columns 7,
        // 6, 5 and 4; a result of 1 passes silently.
        if ((tp == QLatin1String("LICO") || tp == QLatin1String("LIO") ||
             tp == QLatin1String("LIOA")) &&
            catalogo(n(1), t(7), t(6), t(5), t(4)) == 2)
            errore("Fonte errata: ");
        // Without r22 only field 10 and the checks are produced.
        if (!r22)
            continue;

        QString d = QStringLiteral("^t") + tp;
        // Every subfield is always written: a missing value becomes a single space, so "^y1999" or
        // "^y ".
        const auto sotto = [&d](char m, bool c, const QString& v) {
            d += u'^';
            d += QLatin1Char(m);
            d += c ? v : QStringLiteral(" ");
        };
        QString urnPrefisso;
        bool italiana = false;
        // For Italian types the norm name fills ^f and its URN prefix is kept for ^u.
        if (kItaliane.contains(tp)) {
            italiana = cerca(m_interna, n(1));
            sotto('f', italiana, italiana ? testo(m_interna, 0) : QString());
            urnPrefisso = italiana ? testo(m_interna, 1) : QString();
            d += QStringLiteral("^x ");
        } else if (tp == QLatin1String("NIC") || tp == QLatin1String("GEC")) {
            // For EU sources, an empty Settore column leaves "^x" with nothing after it; otherwise
            // the Celex number is composed, with year "2002" when the source id is 5.
            const bool c = cerca(m_com, n(1));
            sotto('f', c, c ? testo(m_com, 0) : QString());
            QString celex = QStringLiteral(" ");
            if (c && sqlite3_column_bytes(m_com, 1) == 0)
                celex.clear();
            else if (c)
                celex = ComponiCelex(testo(m_com, 1), testo(m_com, 2), t(8),
                                     n(1) == 5 ? QStringLiteral("2002") : testo(m_com, 3), t(14),
                                     t(4), t(5), sqlite3_column_int(f, 15) != 0);
            sotto('x', true, celex);
        } else if (tp == QLatin1String("NIT") || tp == QLatin1String("NIA") ||
                   tp == QLatin1String("GEI")) {
            const bool c = cerca(m_intl, n(1));
            sotto('f', c, c ? testo(m_intl, 0) : QString());
            d += QStringLiteral("^x ");
        } else if (tp == QLatin1String("FCC") || tp == QLatin1String("FCG")) {
            const bool c = cerca(m_can, n(1));
            sotto('f', c, c ? testo(m_can, 0) : QString());
            d += QStringLiteral("^x ");
        } else {
            d += QStringLiteral("^f ^x ");
        }
        // Subfields taken straight from the source row's own columns.
        const std::pair<char, int> semplici[] = {{'y', 5},  {'m', 6}, {'d', 7},  {'n', 4},
                                                 {'a', 8},  {'j', 9}, {'c', 10}, {'k', 11},
                                                 {'l', 12}, {'g', 13}};
        for (const auto& [m, col] : semplici)
            sotto(m, sqlite3_column_bytes(f, col) > 0, t(col));
        // An id of 0 writes a blank subfield without a lookup; the return says whether a value was
        // written.
        const auto perId = [&](char m, int col, sqlite3_stmt* st) {
            const bool c = n(col) != 0 && cerca(st, n(col));
            sotto(m, c, c ? testo(st, 0) : QString());
            return c;
        };
        perId('s', 16, m_stato);
        perId('o', 17, m_ministero);
        // With neither administration nor authority set, one blank ^e is written; with both set,
        // two ^e subfields.
        if (n(18) == 0 && n(19) == 0) {
            d += QStringLiteral("^e ");
        } else {
            if (n(18) != 0)
                perId('e', 18, m_amm);
            if (n(19) != 0)
                perId('e', 19, m_aut);
        }
        // The region code and the province name are kept for composing the URN.
        const bool r = perId('r', 20, m_regione);
        const std::optional<QString> parteRegione =
            r ? std::optional(testo(m_regione, 1)) : std::nullopt;
        const bool p = perId('p', 21, m_provincia);
        const std::optional<QString> nomeProvincia =
            p ? std::optional(testo(m_provincia, 0)) : std::nullopt;
        perId('i', 22, m_citta);
        perId('z', 23, m_sezione);
        // Only Italian sources found in TabFonteInterna get a URN; an empty one is written as "^u
        // ".
        const QString urn =
            italiana ? ComponiURN(urnPrefisso, t(5), t(6), t(7), t(4), parteRegione, nomeProvincia)
                     : QString();
        sotto('u', !urn.isEmpty(), urn);
        descrittori << d;
    }
    // Reset so that the next document can rebind the statement.
    sqlite3_reset(f);
    // A document without sources writes neither field, and logs an error only when controlloFonti
    // is set.
    if (testi.isEmpty()) {
        if (controlloFonti)
            rigaGrezza(errori, QStringLiteral("Manca fonte: ") + m_docID);
        return;
    }
    if (r10)
        r10->campoLungo(QStringLiteral("10"), testi.join(u'\\'));
    if (r22)
        r22->campoLungo(QStringLiteral("22"), descrittori.join(u'\\'));
}

// Returns the document's codes joined by '\' and logs "Manca classificazione" when there are none.
QString ConsegnaGrezza::classifica(bool anno2000, QByteArray& errori, QByteArray& errClasse)
{
    const QString record = QStringLiteral(", record=") + QString::number(m_id);
    QStringList elementi;
    sqlite3_stmt* righe = anno2000 ? m_righe2000 : m_righe1999;
    sqlite3_bind_int64(righe, 1, m_id);
    while (sqlite3_step(righe) == SQLITE_ROW) {
        QString e = testo(righe, 0);
        // For 2000 codes, a nonzero column 1 takes the second code from column 2, and otherwise a
        // non-empty column 4 supplies it. Check values 1, 2 and 3 log a line to errClasse, and the
        // pair is written as "first;second".
        if (anno2000) {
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
                rigaGrezza(errClasse, QLatin1String(apertura) + m_docID + record +
                                          QStringLiteral("): ") + e + u';' + secondo);
            if (!secondo.isEmpty())
                e += u';' + secondo;
        }
        elementi << e;
    }
    sqlite3_reset(righe);
    if (elementi.isEmpty())
        rigaGrezza(errori, QStringLiteral("Manca classificazione: ") + m_docID + record);
    return elementi.join(u'\\');
}

// Looks up the first five characters: found gives sigla, the separator and the description; not
// found gives the separator alone.
QString ConsegnaGrezza::sistematico(const QString& codice, QChar separatore)
{
    return cerca(m_sistematico, codice.left(5))
               ? testo(m_sistematico, 0) + separatore + testo(m_sistematico, 1)
               : QString(separatore);
}

// Applies only to "xxxxx;..." codes: "A0001;D0002X" looks up "D0002" and falls back to "D0002X".
std::optional<QString> ConsegnaGrezza::descrittore(const QString& e)
{
    if (e.size() <= 5 || e.at(5) != u';')
        return std::nullopt;
    return cerca(m_descrittore, e.mid(6, 5)) ? testo(m_descrittore, 0) : e.mid(6);
}

QString ConsegnaGrezza::testo1999(const QString& c)
{
    if (!cerca(m_codice1999, c))
        return {};
    // First-level codes (two characters, or three starting D9 in any case) and codes without a
    // parent give their own description; others give "parent: own".
    const bool primo =
        c.size() == 2 || (c.size() == 3 && c.left(2).toUpper() == QLatin1String("D9"));
    if (primo || sqlite3_column_int(m_codice1999, 2) == 0)
        return testo(m_codice1999, 0);
    return testo(m_codice1999, 1) + QStringLiteral(": ") + testo(m_codice1999, 0);
}

QString ConsegnaGrezza::storico(const QString& codici, bool anno2000)
{
    QStringList pezzi;
    for (const QString& e : codici.split(u'\\')) {
        // Each '\'-separated code becomes "A1.2. (text)" for 1999 codes, and "sigla|description;
        // descriptor" for 2000 codes.
        if (!anno2000) {
            pezzi << punta(e) + QStringLiteral(" (") + testo1999(e) + u')';
            continue;
        }
        const auto d = descrittore(e);
        pezzi << sistematico(e, u'|') + (d ? QStringLiteral("; ") + *d : QString());
    }
    return pezzi.join(u'\\');
}

QString ConsegnaGrezza::cassazione(const QString& codici, bool anno2000)
{
    QString testoCampo;
    QString gruppo;
    for (const QString& e : codici.split(u'\\')) {
        if (!anno2000) {
            if (!testoCampo.isEmpty())
                testoCampo += u'\\';
            testoCampo += punta(e) + u' ' + e + QStringLiteral(" (") + testo1999(e) + u')';
            continue;
        }
        const auto d = descrittore(e);
        // Adjacent 2000 codes that share their first five characters are grouped: the systematic
        // text is written once, each descriptor follows as "; d", and '\' separates groups. A code
        // that repeats after another group starts a new group.
        if (gruppo.isNull() || e.left(5) != gruppo) {
            if (!gruppo.isNull())
                testoCampo += u'\\';
            testoCampo += sistematico(e, u' ');
            gruppo = e.left(5);
        }
        if (d)
            testoCampo += QStringLiteral("; ") + *d;
    }
    return testoCampo;
}

} // namespace velk::bench
