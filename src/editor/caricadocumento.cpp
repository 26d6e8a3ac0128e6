/*
 * Loads one stored document into three holders: the editor's box values (CampiDocumento), the
 * in-memory records (DocumentoInMemoria) and what the window shows of it (DocumentoCaricato:
 * display lines, button pictures, warnings). CaricaDocumento writes the document number into txtID
 * and empties both record holders. It then calls five loaders in a fixed sequence: authors,
 * bibliographic reference, classifications, texts, sources. Each loader binds the leading number
 * of txtID as its key and walks its link rows in rowid order, appending one record and one display
 * line per row. The bibliographic step writes txtAA, which the classification step reads to pick
 * its scheme.
 */
#include "editor/caricadocumento.h"

#include "editor/rivista.h"
#include "model/mesi.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>

namespace velk {

namespace {

// The document number as the loaders take it from txtID: its leading number. A number with a
// fraction names no document, so it is bound as it is and matches nothing.
QVariant numeroDocumento(const CampiDocumento& campi)
{
    const double n = val(campi.txtID);
    // Doubles below 9e15 in magnitude still hold every integer exactly, so a whole value is bound
    // as an integer and compares equal to an integer key. For example "12abc" gives 12.0 and binds
    // 12, while "12.5" stays the double 12.5.
    if (n == std::trunc(n) && std::abs(n) < 9.0e15)
        return qint64(n);
    return n;
}

// The item at a list position. A stored code past the end of its list (the combos take typed
// text too) shows as the code itself, so that a save writes it back unchanged.
QString voceAllaPosizione(const QStringList& voci, qint64 posizione, const QString& codice)
{
    // A negative position also falls back to the code. For example, with three items, position 3
    // or -1 shows the code text itself.
    return posizione >= 0 && posizione < voci.size() ? voci.at(qsizetype(posizione)) : codice;
}

// A day or month of the stored date; "00" stands for one that was not given.
QString parteData(const QString& parte)
{
    // Only the exact text "00" is blanked; "0" or "01" is kept as it is.
    return parte == QLatin1String("00") ? QString() : parte;
}

} // namespace

// Rebuilds the author list from the document's links. Each link whose author row still exists
// gives one record and one display line, in link order.
void CaricaResponsabilita(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                          DocumentoCaricato& caricato)
{
    // Both lists are emptied first, so a reload never appends to the authors of the document shown
    // before.
    caricato.lstResponsabilita.clear();
    doc.responsabilita.restart();
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT l.IDResponsabilita AS id, l.flagAutore AS flagAutore, "
                       "r.IDResponsabilita AS trovato, r.PrimoElemento AS primo, "
                       "r.SecondoElemento AS secondo, r.flagCollettivo AS collettivo "
                       "FROM LegameDocResp l LEFT JOIN TabResponsabilita r "
                       "ON r.IDResponsabilita = l.IDResponsabilita "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        {numeroDocumento(campi)});
    for (; !rs.eof(); rs.moveNext()) {
        // A link to an author row that is gone has nothing to show.
        if (rs.isNull(QStringLiteral("trovato")))
            continue;
        // For a collective author only the first element is read; secondo is not set from the row,
        // and the display line is built with the individual flag off.
        const bool collettivo = rs.value(QStringLiteral("collettivo")).toBool();
        ElementoRec& e = doc.responsabilita.append();
        e.id = rs.value(QStringLiteral("id")).toLongLong();
        e.valore = rs.value(QStringLiteral("flagAutore")).toBool() ? kVero : 0;
        e.primo = rs.text(QStringLiteral("primo"));
        if (!collettivo)
            e.secondo = rs.text(QStringLiteral("secondo"));
        caricato.lstResponsabilita << lineaResponsabilita(e, !collettivo);
    }
}

// Fills the combos, the page box and the review and issue boxes from the document row, its issue
// row and its review row. A missing document row throws ErrNoCurrentRecord naming txtID before any
// field of campi is changed.
void CaricaRiferimentiBibliografici(db::Database& db, CampiDocumento& campi,
                                    DocumentoCaricato& caricato)
{
    db::Recordset documento = db.openRecordset(
        QStringLiteral("SELECT IDRifBibl, pagine, LIN, Bib, td, TAbs FROM TabDocumento "
                       "WHERE IDDocumento = ?1"),
        {numeroDocumento(campi)});
    if (documento.eof())
        throw Error(ErrNoCurrentRecord, campi.txtID);

    const QString lin = documento.text(QStringLiteral("LIN"));
    // An empty LIN leaves comboLIN as it was. The other three combos instead fall back to their
    // placeholders when they have no code.
    if (!lin.isEmpty()) {
        // The code is matched through the VFOLD collation, and the first table row is taken when
        // several rows match.
        db::Recordset lingua = db.openRecordset(
            QStringLiteral("SELECT Lingua FROM TabLingua WHERE idLingua = ?1 COLLATE VFOLD "
                           "ORDER BY rowid LIMIT 1"),
            {lin});
        // A code the table lacks still shows, with no name, and is saved back unchanged.
        campi.comboLIN = lin + QLatin1Char('|') +
                         (lingua.eof() ? QString() : lingua.text(QStringLiteral("Lingua")));
    }

    const QString bib = documento.text(QStringLiteral("Bib"));
    // Bib is a list position counted from 0. For example "2" picks vociBib[2], and "2.5" rounds
    // half to even to 2. A position outside the list shows the stored text "2.5" itself.
    campi.comboBib = bib.isEmpty() ? kSegnapostoBib
                                   : voceAllaPosizione(campi.vociBib, roundHalfEven(val(bib)), bib);

    const QString td = documento.text(QStringLiteral("td"));
    const double n = val(td);
    // td counts from 1: "1" picks vociTD[0] and "3" picks vociTD[2]. A value whose number is below
    // 1 shows the placeholder.
    campi.comboTD =
        n < 1 ? kSegnapostoTD : voceAllaPosizione(campi.vociTD, roundHalfEven(n - 1), td);

    // TAbs stores a code, not a position: "400" picks vociTAbs[0] and "900" picks vociTAbs[5]. The
    // match is exact, so "450" or "400 " shows the placeholder.
    static const QStringList kCodiciTAbs = {QStringLiteral("400"), QStringLiteral("500"),
                                            QStringLiteral("600"), QStringLiteral("700"),
                                            QStringLiteral("800"), QStringLiteral("900")};
    const QString tabs = documento.text(QStringLiteral("TAbs"));
    const qsizetype posizioneTAbs = kCodiciTAbs.indexOf(tabs);
    campi.comboTAbs = posizioneTAbs < 0 ? kSegnapostoTAbs
                                        : voceAllaPosizione(campi.vociTAbs, posizioneTAbs, tabs);

    campi.txtPagine = documento.text(QStringLiteral("pagine"));

    // Without its issue row the review and issue boxes keep what they showed.
    db::Recordset numero = db.openRecordset(
        QStringLiteral("SELECT IDRivista, fascicolo, annata, data, volume, parte, supplemento, "
                       "serie, sezione FROM TabRifBibl WHERE IDRifBibl = ?1"),
        {documento.value(QStringLiteral("IDRifBibl"))});
    if (numero.eof())
        return;

    // When the review row is missing, txtCPer and txtRivista keep what they showed, but the issue
    // boxes below are still filled.
    db::Recordset rivista =
        db.openRecordset(QStringLiteral("SELECT Cper FROM TabRivista WHERE IDRivista = ?1"),
                         {numero.value(QStringLiteral("IDRivista"))});
    if (!rivista.eof()) {
        campi.txtCPer = rivista.text(QStringLiteral("Cper"));
        // An unknown periodical code keeps the old txtRivista and appends one warning, with its
        // message and title, to caricato.avvisi.
        if (const auto titolo = TitoloRivista(db, campi.txtCPer))
            campi.txtRivista = *titolo;
        else
            caricato.avvisi.push_back(
                {QStringLiteral("Codice periodico errato!"), QStringLiteral("Attenzione!")});
    }

    campi.txtFascicolo = numero.text(QStringLiteral("fascicolo"));
    campi.txtAnnata = numero.text(QStringLiteral("annata"));

    // "dd/mm/yyyy", or "dd/mm" when saved without a year.
    const QString data = numero.text(QStringLiteral("data"));
    // Day and month are read at fixed positions 0-1 and 3-4, and the year after the second slash.
    // For example "12/03/1999" gives 12, 03 and 1999; "00/00/1999" gives empty day and month;
    // "12/03" gives an empty year.
    campi.txtGG = parteData(data.left(2));
    campi.txtMM = parteData(data.mid(3, 2));
    const qsizetype primaBarra = data.indexOf(QLatin1Char('/'));
    const qsizetype secondaBarra =
        primaBarra < 0 ? -1 : data.indexOf(QLatin1Char('/'), primaBarra + 1);
    campi.txtAA = secondaBarra < 0 ? QString() : data.mid(secondaBarra + 1);

    campi.txtVolume = numero.text(QStringLiteral("volume"));
    campi.txtParte = numero.text(QStringLiteral("parte"));
    campi.txtSuppl = numero.text(QStringLiteral("supplemento"));
    campi.txtSerie = numero.text(QStringLiteral("serie"));
    campi.txtSez = numero.text(QStringLiteral("sezione"));
}

void CaricaClassificazioni(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                           DocumentoCaricato& caricato)
{
    caricato.lstClassificazione.clear();
    doc.classificazioni.restart();

    // 1999 scheme: one code per entry. 2000 scheme: pairs, where a code row that is gone
    // leaves its code empty and the entry still shows.
    const bool schema1999 = usaSchema1999(campi.txtAA);
    // In the 1999 query an inner join drops any link whose class row is gone. In the 2000 query
    // only the pair row is joined that way, so a link to a missing pair is dropped too.
    db::Recordset rs = db.openRecordset(
        schema1999 ? QStringLiteral("SELECT c.IDClasse1999 AS id, c.Codice AS primo "
                                    "FROM LegameDocClass1999 l JOIN TabClasse1999 c "
                                    "ON c.IDClasse1999 = l.IDClass "
                                    "WHERE l.IDDoc = ?1 ORDER BY l.rowid")
                   : QStringLiteral(
                         "SELECT l.IDClass AS id, s.CodiceS AS primo, c.\"IDClasse2000-D\" AS idD, "
                         "d.CodiceD AS codiceD, c.\"classe2000-D\" AS libero, "
                         "c.\"Check\" AS controllo "
                         "FROM LegameDocClass l JOIN TabClasse2000 c ON c.IDClasse2000 = l.IDClass "
                         "LEFT JOIN \"TabClasse2000-S\" s ON s.IDClasseS = c.\"IDClasse2000-S\" "
                         "LEFT JOIN \"TabClasse2000-D\" d ON d.IDClasseD = c.\"IDClasse2000-D\" "
                         "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        {numeroDocumento(campi)});
    for (; !rs.eof(); rs.moveNext()) {
        ElementoRec& e = doc.classificazioni.append();
        e.id = rs.value(QStringLiteral("id")).toLongLong();
        e.primo = rs.text(QStringLiteral("primo"));
        if (!schema1999) {
            const QString controllo = rs.text(QStringLiteral("controllo"));
            // valore keeps Check as a rounded number, for example "1" gives 1. In the 1999 scheme
            // valore is never set from the row.
            e.valore = int(roundHalfEven(val(controllo)));
            // Check selects the second element. With 0 or 1 it is the D code, and only when the
            // pair names a D row (idD not 0). With 2 or 3 it is the free text, so Check "2" with
            // libero "abc" gives "abc". Any other value leaves secondo unset.
            if (controllo == QLatin1String("0") || controllo == QLatin1String("1")) {
                if (rs.value(QStringLiteral("idD")).toLongLong() != 0)
                    e.secondo = rs.text(QStringLiteral("codiceD"));
            } else if (controllo == QLatin1String("2") || controllo == QLatin1String("3")) {
                e.secondo = rs.text(QStringLiteral("libero"));
            }
        }
        // The display line is built with its flag false in both schemes.
        caricato.lstClassificazione << lineaClassificazione(e, false);
    }
}

// Routes each linked text by its kind number to a box of campi or a text of doc, and sets the
// picture of the matching button in caricato.immagini.
void CaricaTesti(db::Database& db, CampiDocumento& campi, DocumentoInMemoria& doc,
                 DocumentoCaricato& caricato)
{
    // Where each kind of text goes: a box of the editor or a text of the document, and for the
    // kinds with a button the button's picture without and with a text.
    struct Destinazione {
        QString tipo;
        QString CampiDocumento::*casella;
        QString DocumentoInMemoria::*testo;
        QString pulsante;
        const QString* vuota;
        const QString* piena;
    };
    static const Destinazione kDestinazioni[] = {
        {QStringLiteral("0"), &CampiDocumento::txtTitolo, nullptr, {}, nullptr, nullptr},
        {QStringLiteral("1"), nullptr, &DocumentoInMemoria::testoRiassunto,
         QStringLiteral("cmdRiassunto"), &kImmagineWrite, &kImmagineWriteR},
        {QStringLiteral("2"), nullptr, &DocumentoInMemoria::testoSommario,
         QStringLiteral("cmdSommario"), &kImmagineWrite, &kImmagineWriteR},
        {QStringLiteral("3"), nullptr, &DocumentoInMemoria::testoTraduzione,
         QStringLiteral("cmdTraduzione"), &kImmagineExport, &kImmagineExportR},
        {QStringLiteral("4"), &CampiDocumento::txtNota, nullptr, {}, nullptr, nullptr},
        {QStringLiteral("5"), nullptr, &DocumentoInMemoria::testoNotaDoc,
         QStringLiteral("cmdNotaDoc"), &kImmagineNpadwrit, &kImmagineNpadwritR},
        {QStringLiteral("6"), nullptr, &DocumentoInMemoria::testoNotaAmb, QStringLiteral("cmdNota"),
         &kImmagineNpad, &kImmagineNpadR},
        {QStringLiteral("7"), nullptr, &DocumentoInMemoria::testoInTemaDi,
         QStringLiteral("cmdInTemaDi"), &kImmagineWrite, &kImmagineWriteR},
        {QStringLiteral("8"), nullptr, &DocumentoInMemoria::testoEnglishAbstract,
         QStringLiteral("cmdEnglishAbstract"), &kImmagineWrite, &kImmagineWriteR},
    };

    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT l.Tipo AS tipo, t.IDTesto AS trovato, t.testo AS testo "
                       "FROM LegameDocTesto l LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        {numeroDocumento(campi)});

    // Before any row is read, every in-memory text is emptied and every button gets its empty
    // picture, so a kind with no surviving text shows as empty. The title and note boxes are not
    // cleared here and keep their earlier text when no row of kind 0 or 4 exists.
    for (const Destinazione& d : kDestinazioni) {
        if (d.testo)
            (doc.*d.testo).clear();
        if (d.vuota)
            caricato.immagini.insert(d.pulsante, *d.vuota);
    }

    // Several texts of one kind: the one written last wins.
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("trovato"))) // a link to a text row that is gone
            continue;
        const QString tipo = rs.text(QStringLiteral("tipo"));
        // A kind outside 0 to 8 matches no destination and is ignored; the break stops at the
        // first destination that matches.
        for (const Destinazione& d : kDestinazioni) {
            if (d.tipo != tipo)
                continue;
            const QString testo = rs.text(QStringLiteral("testo"));
            if (d.casella)
                campi.*d.casella = testo;
            else
                doc.*d.testo = testo;
            // A button gets its full picture whenever a text of its kind exists, even an empty
            // one.
            if (d.piena)
                caricato.immagini.insert(d.pulsante, *d.piena);
            break;
        }
    }
}

// Rebuilds the source list: one record and one display line per linked source row, in link order.
// The record's fields are copied from the row and its names are resolved through the joined
// tables.
void CaricaFonti(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                 DocumentoCaricato& caricato)
{
    caricato.lstFonte.clear();
    doc.fonti.restart();

    // Names and lookup texts come with the source row, each by its key; a key of 0 or none
    // names nothing. Which of them a source takes depends on its family, below.
    db::Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT f.IDFonte AS IDFonte, f.tp AS tp, f.testo AS testo, f.articolo AS articolo, "
            "f.comma AS comma, f.lettera AS lettera, f.allegato AS allegato, f.ripa AS ripa, "
            "f.ripc AS ripc, f.numero AS numero, f.numeroP AS numeroP, f.giorno AS giorno, "
            "f.anno AS anno, f.mese AS mese, f.altro AS altro, f.ordinanza AS ordinanza, "
            "f.decreto AS decreto, "
            "fi.FonteNorm AS nomeInterna, fc.FonteCom AS nomeCom, ft.FonteInt AS nomeInt, "
            "fn.FonteCan AS nomeCan, rg.CodRegione AS regione, pr.CodProvincia AS provincia, "
            "ct.citta AS citta, mi.MinisteroNorm AS ministero, "
            "am.AmministrazioneNorm AS amministrazione, au.AutoritaNorm AS autorita, "
            "se.sigla AS sezione, st.stato AS stato "
            "FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
            "LEFT JOIN TabFonteInterna fi ON fi.IDFonteInterna = f.fonte "
            "LEFT JOIN TabFonteCom fc ON fc.IDFonteCom = f.fonte "
            "LEFT JOIN TabFonteInt ft ON ft.IDFonteInt = f.fonte "
            "LEFT JOIN TabFonteCan fn ON fn.IDFonteCan = f.fonte "
            "LEFT JOIN TabRegione rg ON rg.IDRegione = f.IDRegione AND f.IDRegione <> 0 "
            "LEFT JOIN TabProvincia pr ON pr.IDProvincia = f.IDProvincia AND f.IDProvincia <> 0 "
            "LEFT JOIN TabCitta ct ON ct.IDCitta = f.IDCitta AND f.IDCitta <> 0 "
            "LEFT JOIN TabMinistero mi ON mi.IDMinistero = f.IDMinistero AND f.IDMinistero <> 0 "
            "LEFT JOIN TabAmministrazione am ON am.IDAmministrazione = f.IDAmministrazione "
            "AND f.IDAmministrazione <> 0 "
            "LEFT JOIN TabAutorita au ON au.IDAutorita = f.IDAutorita AND f.IDAutorita <> 0 "
            "LEFT JOIN TabSezione se ON se.IDSez = f.IDSezione AND f.IDSezione <> 0 "
            "LEFT JOIN TabStato st ON st.IDStato = f.IDStato AND f.IDStato <> 0 "
            "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        {numeroDocumento(campi)});

    for (; !rs.eof(); rs.moveNext()) {
        const auto t = [&rs](const char* colonna) { return rs.text(QLatin1String(colonna)); };
        FonteRec& f = doc.fonti.append(); // handed back reset, as AzzeraFonte leaves it
        f.idFonte = rs.value(QStringLiteral("IDFonte")).toLongLong();
        f.tp = t("tp");
        // The stored citation may carry the type mark; the one in memory never does.
        f.testo = senzaMarcaTP(t("testo"));
        f.articolo = t("articolo");
        f.comma = t("comma");
        f.lettera = t("lettera");
        f.allegato = t("allegato");
        f.ripa = t("ripa");
        f.ripc = t("ripc");
        f.numero = t("numero");
        f.numeroP = t("numeroP");
        f.giorno = t("giorno");
        f.anno = t("anno");
        QString mese = t("mese");
        // An empty month stays empty; any other stored month is turned into its name by NomeMese.
        f.mese = mese.isEmpty() ? QString() : NomeMese(mese);
        f.altro = t("altro");
        f.ordinanza = rs.value(QStringLiteral("ordinanza")).toBool();
        f.decreto = rs.value(QStringLiteral("decreto")).toBool();

        // Italian sources take the internal source name and all local and administrative lookups.
        // Foreign ones take only the state, section, region and city, plus the name from the table
        // their type selects. A foreign type outside the seven listed leaves fonte as append reset
        // it.
        if (isFonteItaliana(f.tp)) {
            f.fonte = t("nomeInterna");
            f.regione = t("regione");
            f.citta = t("citta");
            f.provincia = t("provincia");
            f.ministero = t("ministero");
            f.amministrazione = t("amministrazione");
            f.autorita = t("autorita");
            f.sezione = t("sezione");
        } else {
            f.stato = t("stato");
            f.sezione = t("sezione");
            f.regione = t("regione");
            f.citta = t("citta");
            if (f.tp == QLatin1String("NIC") || f.tp == QLatin1String("GEC"))
                f.fonte = t("nomeCom");
            else if (f.tp == QLatin1String("NIT") || f.tp == QLatin1String("NIA") ||
                     f.tp == QLatin1String("GEI"))
                f.fonte = t("nomeInt");
            else if (f.tp == QLatin1String("FCC") || f.tp == QLatin1String("FCG"))
                f.fonte = t("nomeCan");
        }
        caricato.lstFonte << lineaFonte(f);
    }
}

// Loads the document numbered id into the three holders. Box values of campi other than txtID are
// not cleared, so a value that no step writes keeps the previous document's text.
void CaricaDocumento(db::Database& db, qint64 id, CampiDocumento& campi, DocumentoInMemoria& doc,
                     DocumentoCaricato& caricato)
{
    // txtID is written first because every loader binds its key from it.
    campi.txtID = QString::number(id);
    // Whatever step fails, nothing of the document shown before stays in the lists.
    doc.svuota();
    caricato = DocumentoCaricato();

    // The classification needs the year that the bibliographic step puts into txtAA.
    CaricaResponsabilita(db, campi, doc, caricato);
    // If this step throws for a missing document row, the authors just loaded stay in doc and
    // caricato, and the later lists stay empty.
    CaricaRiferimentiBibliografici(db, campi, caricato);
    CaricaClassificazioni(db, campi, doc, caricato);
    CaricaTesti(db, campi, doc, caricato);
    CaricaFonti(db, campi, doc, caricato);
}

} // namespace velk
