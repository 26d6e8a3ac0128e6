/*
 * Builds documents for the save tests and reads them back from the archive. campiVuoti puts the
 * editor boxes in their blank state, and riempiDocumentoRicco starts from that state and from an
 * emptied in-memory document before it fills both with authors, texts, classification pairs and
 * sources. aggiungiFonte is the single way a source gets appended here, and
 * aggiungiFonteCittaNuova builds on it. improntaDocumento then reads one saved document back,
 * table by table, as flat prefixed lines, so two saves can be compared with a plain list equality.
 */
#include "support/documentoricco.h"

namespace velk::test {

void campiVuoti(CampiDocumento& campi)
{
    // Assigning a fresh CampiDocumento clears every box first, so only the review code and the
    // four combo placeholders differ from the defaults.
    campi = CampiDocumento();
    campi.txtCPer = QStringLiteral("RDC");
    campi.comboLIN = kSegnapostoLIN;
    campi.comboTD = kSegnapostoTD;
    campi.comboTAbs = kSegnapostoTAbs;
    campi.comboBib = kSegnapostoBib;
}

namespace {

// Appends a responsibility row flagged as new; the bool becomes kVero or 0 in valore, so Bianchi
// below, the only non-author, stores 0.
void autore(DocumentoInMemoria& doc, const QString& primo, const QString& secondo, bool autore)
{
    ElementoRec& e = doc.responsabilita.append();
    e.primo = primo;
    e.secondo = secondo;
    e.valore = autore ? kVero : 0;
    e.nuovo = true;
}

// Appends a classification pair flagged as new; `check` goes into valore unchanged, and the rich
// document uses 0 to 3.
void classe(DocumentoInMemoria& doc, const QString& s, const QString& d, int check)
{
    ElementoRec& e = doc.classificazioni.append();
    e.primo = s;
    e.secondo = d;
    e.valore = check;
    e.nuovo = true;
}

} // namespace

// AzzeraFonte runs before the kind, name and citation are written, so every field a caller does
// not set keeps the reset value; the returned reference is how callers fill the fields of the
// source's family.
FonteRec& aggiungiFonte(DocumentoInMemoria& doc, const QString& tp, const QString& nome,
                        const QString& testo)
{
    FonteRec& f = doc.fonti.append();
    AzzeraFonte(f);
    f.tp = tp;
    f.fonte = nome;
    f.testo = testo;
    return f;
}

void riempiDocumentoRicco(CampiDocumento& campi, DocumentoInMemoria& doc, int variante)
{
    // Clearing both the boxes and the document first means a second call, with another variante,
    // leaves nothing behind from the first.
    campiVuoti(campi);
    doc.svuota();
    // v is appended to names, texts, codes and numbers, so every part changes with variante; with
    // variante 1 the issue is "4" and the pages "102-131".
    const QString v = QString::number(variante);
    campi.txtFascicolo = QStringLiteral("%1").arg(3 + variante);
    campi.txtAnnata = QStringLiteral("2005");
    campi.txtParte = QStringLiteral("I");
    campi.txtGG = QStringLiteral("15");
    campi.txtMM = QStringLiteral("3");
    campi.txtAA = QStringLiteral("2005");
    campi.txtPagine = QStringLiteral("%1-%2").arg(101 + variante).arg(130 + variante);
    // An odd variante picks English, an even one Italian.
    campi.comboLIN = variante % 2 ? QStringLiteral("01|Inglese") : QStringLiteral("00|Italiano");
    campi.comboTD = QStringLiteral("01|Articolo");
    campi.comboTAbs = QStringLiteral("500|Riassunto");
    campi.comboBib = QStringLiteral("1|Note bibliografiche");
    campi.txtTitolo =
        QStringLiteral("La responsabilità dell'amministrazione, parte ") + v + QLatin1Char('.');
    campi.txtNota = QStringLiteral("Nota redazionale ") + v;

    // The fourth author is a body with an empty second element, and Rossi and Esposito change with
    // variante.
    autore(doc, QStringLiteral("Rossi"), QStringLiteral("Mario ") + v, true);
    autore(doc, QStringLiteral("D'Angelo"), QStringLiteral("Niccolò"), true);
    autore(doc, QStringLiteral("Bianchi"), QStringLiteral("Laura"), false);
    autore(doc, QStringLiteral("Associazione italiana dei costituzionalisti"), QString(), true);
    autore(doc, QStringLiteral("Esposito ") + v, QStringLiteral("Anna"), true);

    // The abstract holds a CR LF and the summary a tab, so these characters travel through the
    // save.
    doc.testoRiassunto = QStringLiteral("Il contributo esamina la responsabilità civile.\r\n"
                                        "Seconda riga ") +
                         v;
    doc.testoSommario = QStringLiteral("1. Premessa.\t2. Il quadro normativo. ") + v;
    doc.testoTraduzione = QStringLiteral("The liability of public administration ") + v;
    doc.testoEnglishAbstract = QStringLiteral("The paper examines civil liability ") + v;

    // Only the second pair's D code depends on variante (odd 00090, even 00051); the fifth and
    // sixth carry text instead of a D code, one with a leading '*'; the seventh has an empty D;
    // check values other than 0 appear only on the fourth to sixth.
    classe(doc, QStringLiteral("01010"), QStringLiteral("00050"), 0);
    classe(doc, QStringLiteral("01010"),
           variante % 2 ? QStringLiteral("00090") : QStringLiteral("00051"), 0);
    classe(doc, QStringLiteral("01020"), QStringLiteral("00026"), 0);
    classe(doc, QStringLiteral("01020"), QStringLiteral("00061"), 1);
    classe(doc, QStringLiteral("01030"), QStringLiteral("Bioetica"), 2);
    classe(doc, QStringLiteral("01030"), QStringLiteral("*Biotecnologie ") + v, 3);
    classe(doc, QStringLiteral("02010"), QString(), 0);
    classe(doc, QStringLiteral("01020"), QStringLiteral("00079"), 0);

    // With variante 0, art is "3": it ends the first source's citation and article, and after a
    // "2" gives the constitution article "23".
    const QString art = QString::number(3 + variante);
    // f is re-aimed at each newly appended source, so the fields of that source's family are set
    // right after it is added.
    FonteRec* f = &aggiungiFonte(doc, QStringLiteral("LIO"), QStringLiteral("l."),
                                 QStringLiteral("l. 7 agosto 1990, n. 241, art. ") + art);
    f->anno = QStringLiteral("1990");
    f->mese = QStringLiteral("agosto");
    f->giorno = QStringLiteral("7");
    f->numero = QStringLiteral("241");
    f->articolo = art;
    f = &aggiungiFonte(doc, QStringLiteral("LIC"), QStringLiteral("Cost."),
                       QStringLiteral("Cost., art. 2") + art);
    f->articolo = QStringLiteral("2") + art;
    f = &aggiungiFonte(doc, QStringLiteral("LICO"), QStringLiteral("c.c."),
                       QStringLiteral("c.c., art. 2043"));
    f->articolo = QStringLiteral("2043");
    f->comma = v;
    f = &aggiungiFonte(doc, QStringLiteral("GICC"), QStringLiteral("Cass."),
                       QStringLiteral("Cass. civ., sez. III, 12 maggio 2003, n. 72") + v);
    f->sezione = QStringLiteral("III");
    f->anno = QStringLiteral("2003");
    f->mese = QStringLiteral("maggio");
    f->giorno = QStringLiteral("12");
    f->numero = QStringLiteral("72") + v;
    f = &aggiungiFonte(doc, QStringLiteral("GIA"),
                       QStringLiteral("Tribunale amministrativo regionale"),
                       QStringLiteral("T.A.R. Lazio, Roma, sez. I, 3 marzo 2004, n. 19") + v);
    f->regione = QStringLiteral("LA");
    f->citta = QStringLiteral("Roma");
    f->sezione = QStringLiteral("I");
    f->anno = QStringLiteral("2004");
    f->mese = QStringLiteral("marzo");
    f->numero = QStringLiteral("19") + v;
    f = &aggiungiFonte(doc, QStringLiteral("LIOA"), QStringLiteral("d.m."),
                       QStringLiteral("d.m. 10 ottobre 2001 (min. giustizia)"));
    f->ministero = QStringLiteral("min. giustizia");
    f->anno = QStringLiteral("2001");
    f->altro = v;
    f = &aggiungiFonte(doc, QStringLiteral("GEC"), QStringLiteral("C. Giust."),
                       QStringLiteral("C. Giust., sez. II, causa C-4") + v);
    f->sezione = QStringLiteral("II");
    f = &aggiungiFonte(
        doc, QStringLiteral("NIT"), QStringLiteral("CEDU"),
        QStringLiteral("art. 6 CEDU (Convenzione europea per la salvaguardia dei diritti "
                       "dell'uomo e delle libertà fondamentali)"));
    f->articolo = art;
    // This source has an empty name and identifies itself by state and number instead.
    f = &aggiungiFonte(doc, QStringLiteral("NS"), QString(), QStringLiteral("l. albanese 12/1995"));
    f->stato = QStringLiteral("Albania");
    f->numero = v;
    f = &aggiungiFonte(doc, QStringLiteral("FCC"), QStringLiteral("C. Iur. Can."),
                       QStringLiteral("can. 105 C. Iur. Can. 1983") + v);
    f->regione = QStringLiteral("LA");
    f->citta = QStringLiteral("Roma");
    f->articolo = QStringLiteral("105") + v;
}

void aggiungiFonteCittaNuova(DocumentoInMemoria& doc)
{
    // The city is written on the appended source after aggiungiFonte has reset it.
    FonteRec& f = aggiungiFonte(doc, QStringLiteral("GIT"), QStringLiteral("Trib."),
                                QStringLiteral("Trib. Cittànuova"));
    f.citta = QStringLiteral("Cittànuova");
}

namespace {

// Runs `sql` with `id` bound to ?1 and adds one line per row: the prefix, then each column's value
// in query order joined by '|'; NULL is written "<null>" so it differs from an empty string, for
// example "doc: 101-130|<null>|...".
void righe(db::Database& db, const QString& prefisso, const QString& sql, qint64 id,
           QStringList& out)
{
    db::Recordset rs = db.openRecordset(sql, {id});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList valori;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(rs.fieldName(i));
            valori << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << prefisso + valori.join(QLatin1Char('|'));
    }
}

} // namespace

// Six queries in a fixed order, each sorted by rowid (the texts by Tipo first), so the lines
// follow the order the rows were linked in.
QStringList improntaDocumento(db::Database& db, qint64 id)
{
    QStringList out;
    // A LEFT JOIN on the issue still yields the document's line, with "<null>" issue columns, when
    // it has no issue row.
    righe(db, QStringLiteral("doc: "),
          QStringLiteral("SELECT d.pagine, d.LIN, d.lo, d.lr, d.la, d.Bib, d.td, d.TAbs, "
                         "r.IDRivista, r.fascicolo, r.annata, r.volume, r.parte, r.serie, "
                         "r.supplemento, r.sezione, r.data FROM TabDocumento d LEFT JOIN "
                         "TabRifBibl r ON r.IDRifBibl = d.IDRifBibl WHERE d.IDDocumento = ?1"),
          id, out);
    righe(db, QStringLiteral("resp: "),
          QStringLiteral("SELECT a.PrimoElemento, a.SecondoElemento, a.flagCollettivo, "
                         "l.flagAutore FROM LegameDocResp l JOIN TabResponsabilita a ON "
                         "a.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 "
                         "ORDER BY l.rowid"),
          id, out);
    righe(db, QStringLiteral("testo: "),
          QStringLiteral("SELECT l.Tipo, t.testo FROM LegameDocTesto l JOIN TabTesto t ON "
                         "t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 ORDER BY l.Tipo, l.rowid"),
          id, out);
    // The S and D tables are LEFT JOINed, so a pair whose S or D row is missing still gives a
    // line, with "<null>" in that code.
    righe(db, QStringLiteral("classe: "),
          QStringLiteral("SELECT s.CodiceS, d.CodiceD, c.\"classe2000-D\", c.\"Check\" FROM "
                         "LegameDocClass l JOIN TabClasse2000 c ON c.IDClasse2000 = l.IDClass "
                         "LEFT JOIN \"TabClasse2000-S\" s ON s.IDClasseS = c.\"IDClasse2000-S\" "
                         "LEFT JOIN \"TabClasse2000-D\" d ON d.IDClasseD = c.\"IDClasse2000-D\" "
                         "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
          id, out);
    righe(db, QStringLiteral("classe1999: "),
          QStringLiteral("SELECT c.Codice FROM LegameDocClass1999 l JOIN TabClasse1999 c ON "
                         "c.IDClasse1999 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
          id, out);
    righe(db, QStringLiteral("fonte: "),
          QStringLiteral("SELECT f.tp, f.testo, f.articolo, f.comma, f.lettera, f.numeroP, "
                         "f.allegato, f.ripa, f.ripc, f.anno, f.mese, f.giorno, f.numero, "
                         "f.altro, f.decreto, f.ordinanza, f.fonte, f.IDRegione, f.IDProvincia, "
                         "f.IDCitta, f.IDMinistero, f.IDAmministrazione, f.IDAutorita, "
                         "f.IDSezione, f.IDStato FROM LegameDocFonte l JOIN TabFonte f ON "
                         "f.IDFonte = l.IDFnt WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
          id, out);
    return out;
}

} // namespace velk::test
