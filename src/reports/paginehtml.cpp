/*
 * Writes the two HTML check pages of a delivery. scriviPagina steps through a query sorted by
 * document and writes three things: the page head only at the first row, then a rule, a record
 * heading and the document's first type-0 title at each change of document ID, then the line the
 * row callback returns, if any. The CELEX and HUDOC writers differ only in their query and in the
 * link each row gets. stampaPagina hands a page writer to scriviUscitaConsegna with the file name
 * and the closing message, and in a batch file follows each page with an empty line.
 */
#include "reports/paginehtml.h"

#include "export/celex.h"
#include "model/tabinfo.h"
#include "platform/database.h"
#include "platform/html.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <functional>

namespace velk {

namespace {

// The frame of both pages: the head before the first row, a heading block for every new
// document, the foot after the last row; `riga` gives a row's citation line, if any.
void scriviPagina(db::Database& db, const QString& consegna, const QString& sql, QIODevice* uscita,
                  const std::function<std::optional<QString>(const db::Statement&)>& riga)
{
    // The first text of type '0' linked to the document, in the order the links were stored.
    static const QString kTitolo = QStringLiteral(
        "SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t ON t.IDTesto = l.IDTesto "
        "WHERE l.IDDoc = ?1 AND l.Tipo = '0' ORDER BY l.rowid LIMIT 1");
    TextWriter out(uscita);
    db::Statement righe(db, sql);
    // The ID of the document whose heading was written last; the query sorts by document, so each
    // document's rows are consecutive and get one heading.
    qint64 ultimo = 0;
    // The head waits for the first row, so a query with no rows writes nothing, not even an empty
    // page.
    bool testa = false;
    while (righe.step()) {
        if (!testa) {
            // The delivery code is escaped once for both the title and the h1.
            const QString c = testoHtml(consegna);
            for (const QString& r :
                 {QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                  QStringLiteral("<TITLE>Consegna ") + c + QStringLiteral("</TITLE>"),
                  QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
                  QStringLiteral("<h1>Consegna ") + c + QStringLiteral("</h1>")})
                out.writeLine(r);
            testa = true;
        }
        const qint64 id = righe.column(0, db::ColumnKind::Integer).toLongLong();
        if (id != ultimo) {
            out.writeLine(QStringLiteral("<hr size=\"1\"/>"));
            out.writeLine(QStringLiteral("<h2>Record: ") + QString::number(id) +
                          QStringLiteral("</h2>"));
            // A document without a type-0 text gets no h3.
            db::Statement titolo(db, kTitolo, {id});
            if (titolo.step())
                out.writeLine(QStringLiteral("<h3>") +
                              testoHtml(titolo.column(0, db::ColumnKind::Text).toString()) +
                              QStringLiteral("</h3>"));
            ultimo = id;
        }
        // A row the callback turns down still leaves its document's heading, which is already
        // written.
        if (const auto r = riga(righe))
            out.writeLine(*r);
    }
    // The closing tags are written only when the head was, which keeps an empty output empty.
    if (testa) {
        out.writeLine(QStringLiteral("</BODY>"));
        out.writeLine(QStringLiteral("</HTML>"));
    }
}

QString testoColonna(const db::Statement& st, int i)
{
    return st.column(i, db::ColumnKind::Text).toString();
}

// A text inside a JSON string.
QString stringaJson(QString testo)
{
    return testo.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
}

// The file is named `nome`, the delivery code and ".htm": kPaginaCelex and delivery "X1" give
// "stampaHTML X1.htm". The closing message is `fine`, the code and ")".
EsitoUscita stampaPagina(db::Database& db, const QString& fileAccodato, const QString& nome,
                         const char* fine,
                         const std::function<void(const QString&, QIODevice*)>& pagina)
{
    return scriviUscitaConsegna(
        db, fileAccodato,
        [&nome](const QString& consegna) { return nome + consegna + kEstensionePagina; },
        [&](const DatiConsegna& dati, QIODevice* uscita) {
            // The page comes first, then in a batch file its empty line, both on the same device.
            pagina(dati.consegna, uscita);
            // In a batch file every archive's page is followed by one empty line.
            if (!fileAccodato.isEmpty())
                TextWriter(uscita).writeLine();
        },
        [fine](const QString& consegna) {
            return QLatin1String(fine) + consegna + QLatin1Char(')');
        });
}

} // namespace

void scriviPaginaCelex(db::Database& db, const QString& consegna, const QString& indirizzo,
                       QIODevice* uscita)
{
    static const QString kSql = QStringLiteral(
        "SELECT d.IDDocumento, f.testo, c.Settore, c.Codice, f.articolo, c.AnnoF, f.altro, "
        "f.numero, f.anno, f.ordinanza FROM TabDocumento d "
        "JOIN LegameDocFonte l ON l.IDDoc = d.IDDocumento JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "JOIN TabFonteCom c ON c.IDFonteCom = f.fonte WHERE f.tp IN ('NIC', 'GEC') "
        "ORDER BY d.IDDocumento, l.rowid");
    scriviPagina(
        db, consegna, kSql, uscita, [&indirizzo](const db::Statement& r) -> std::optional<QString> {
            // Citations whose common source has no sector are left out of the page.
            const QString settore = testoColonna(r, 2);
            if (settore.isEmpty())
                return std::nullopt;
            // The name row's own year part: the check page has no year rule.
            const QString numero =
                ComponiCelex(settore, testoColonna(r, 3), testoColonna(r, 4), testoColonna(r, 5),
                             testoColonna(r, 6), testoColonna(r, 7), testoColonna(r, 8),
                             r.column(9, db::ColumnKind::Boolean).toBool());
            // ComponiCelex can give an empty number, and such a citation gets no line.
            if (numero.isEmpty())
                return std::nullopt;
            // The citation text is escaped as page text and the CELEX number as an attribute;
            // `indirizzo` goes into the link as it is.
            return testoHtml(testoColonna(r, 1)) + QStringLiteral(" ---> <A HREF=\"") + indirizzo +
                   QStringLiteral("/LexUriServ/LexUriServ.do?uri=CELEX:") + attributoHtml(numero) +
                   QStringLiteral(":IT:NOT\"><U><FONT SIZE=\"2\" COLOR=\"#0000ff\">"
                                  "[recupera via CELEX]</U></FONT></A><br>");
        });
}

QString nomeCausaHudoc(const QString& altro)
{
    // indexOf gives -1 without a "(", so mid(0) keeps the whole text.
    QString nome = altro.mid(altro.indexOf(QLatin1Char('(')) + 1);
    // The search ignores case. For "x (A c. B)": mid leaves "A c. B)", " c. " is found at 1, and
    // left(2) keeps "A ", blank included.
    const qsizetype c = nome.indexOf(QLatin1String(" c. "), 0, Qt::CaseInsensitive);
    nome = c < 0 ? QString() : nome.left(c + 1);
    // Both replacements work on the cut name and ignore case; " e " needs a blank on each side, so
    // an "e" inside a word is kept.
    nome.replace(QLatin1String("et al."), QLatin1String("and others"), Qt::CaseInsensitive);
    nome.replace(QLatin1String(" e "), QLatin1String(" and "), Qt::CaseInsensitive);
    return nome;
}

void scriviPaginaHudoc(db::Database& db, const QString& consegna, const QString& indirizzo,
                       QIODevice* uscita)
{
    static const QString kSql = QStringLiteral(
        "SELECT d.IDDocumento, f.testo, f.altro FROM TabDocumento d "
        "JOIN LegameDocFonte l ON l.IDDoc = d.IDDocumento JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE f.fonte = 2 AND f.tp = 'GEI' ORDER BY d.IDDocumento, l.rowid");
    // Every row yields a line, even one whose case name comes out as the empty text.
    scriviPagina(db, consegna, kSql, uscita,
                 [&indirizzo](const db::Statement& r) -> std::optional<QString> {
                     // The case name is escaped for JSON first and then for the HTML attribute,
                     // because the link holds it inside a JSON string inside the attribute.
                     return testoHtml(testoColonna(r, 1)) +
                            QStringLiteral(" ---> <A target=\"new\" HREF='") + indirizzo +
                            QStringLiteral("/eng#{\"docname\":[\"") +
                            attributoHtml(stringaJson(nomeCausaHudoc(testoColonna(r, 2)))) +
                            QStringLiteral("\"]}'><U><FONT SIZE=\"2\" COLOR=\"#0000ff\">"
                                           "[recupera via HUDOC]</U></FONT></A><br>");
                 });
}

EsitoUscita StampaHTMLCelex(db::Database& db, const QString& fileAccodato)
{
    SegnaFunzioneUsata(db, QStringLiteral("2"));
    // The address is read once and used for every archive's page through the reference capture.
    const QString indirizzo = setting(Setting::IndirizzoCelex).toString();
    return stampaPagina(db, fileAccodato, kPaginaCelex, "Fine stampa HTML (consegna ",
                        [&](const QString& consegna, QIODevice* uscita) {
                            scriviPaginaCelex(db, consegna, indirizzo, uscita);
                        });
}

EsitoUscita StampaHTMLHudoc(db::Database& db, const QString& fileAccodato)
{
    // Unlike the CELEX page, no usage flag is marked here.
    const QString indirizzo = setting(Setting::IndirizzoHudoc).toString();
    return stampaPagina(db, fileAccodato, kPaginaHudoc, "Fine stampa HTML_ GEI (consegna ",
                        [&](const QString& consegna, QIODevice* uscita) {
                            scriviPaginaHudoc(db, consegna, indirizzo, uscita);
                        });
}

} // namespace velk
