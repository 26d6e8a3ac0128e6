/*
 * Describes the editor's two small text dialogs, for the title translation and the note to the
 * document, and decides what their box shows and what storing does. Each description is a static
 * record reached by reference or by kind. Its member pointer picks the document's text, and its
 * tipoTesto picks the kind of link in LegameDocTesto. PreparaTesto prefers the text in memory,
 * then an empty text for a new document or an already edited note, and reads the archive only
 * last. SalvaTestoDocumento writes the text back into memory and returns the button's picture.
 */
#include "subeditors/testidocumento.h"

#include "model/pulsantitesto.h"
#include "platform/numbers.h"

namespace velk {

const TestoDocumento& testoTraduzione()
{
    static const TestoDocumento t{QStringLiteral("Traduzione"),
                                  QStringLiteral("3"),
                                  &DocumentoInMemoria::testoTraduzione,
                                  QStringLiteral("Testo traduzione"),
                                  QStringLiteral("txtTraduzione"),
                                  QStringLiteral("Traduzione"),
                                  QString(),
                                  QStringLiteral("cmdTraduzione"),
                                  kImmagineExport,
                                  kImmagineExportR,
                                  false};
    return t;
}

const TestoDocumento& testoNotaDoc()
{
    static const TestoDocumento t{QStringLiteral("NotaDoc"),
                                  QStringLiteral("5"),
                                  &DocumentoInMemoria::testoNotaDoc,
                                  QStringLiteral("Testo nota al documento"),
                                  QStringLiteral("txtNotaDoc"),
                                  QStringLiteral("Nota al documento"),
                                  QStringLiteral("[Per i ritorni a capo usare la barra \"\\\"]"),
                                  QStringLiteral("cmdNotaDoc"),
                                  kImmagineNpadwrit,
                                  kImmagineNpadwritR,
                                  true};
    return t;
}

const TestoDocumento* testoDocumento(const QString& tipo)
{
    // The comparison is exact, so "notadoc" finds nothing.
    for (const TestoDocumento* t : {&testoTraduzione(), &testoNotaDoc()})
        if (t->tipo == tipo)
            return t;
    return nullptr;
}

QString immagineTestoDocumento(const TestoDocumento& t, const QString& testo)
{
    return testo.isEmpty() ? t.immagineVuota : t.immaginePiena;
}

QString testoArchiviato(db::Database& db, const QString& txtID, const QString& tipoTesto)
{
    // The number goes in as a value; a number with a fraction names no document and finds
    // nothing.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT t.testo AS testo FROM LegameDocTesto l "
                       "LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 AND l.Tipo = ?2 ORDER BY l.rowid LIMIT 1"),
        {val(txtID), tipoTesto});
    // Only the first link by rowid counts. A link whose TabTesto row is gone still gives a row
    // through the LEFT JOIN, but with no text.
    return rs.eof() ? QString() : rs.text(QStringLiteral("testo"));
}

std::optional<QString> PreparaTesto(const QString& tipo, const DocumentoInMemoria& doc,
                                    const StatoTesti& stato,
                                    const std::function<db::Database&()>& archivio)
{
    const TestoDocumento* t = testoDocumento(tipo);
    if (!t)
        return std::nullopt;
    const QString& inMemoria = doc.*(t->testo);
    if (!inMemoria.isEmpty())
        return inMemoria;
    if (stato.modalitaNuovo)
        return QString();
    // Only the note's record sets segnaNotaModificata, so a translation that is not in memory is
    // still read from the archive.
    if (t->segnaNotaModificata && stato.notaDocModificata)
        return QString();
    return testoArchiviato(archivio(), stato.txtID, t->tipoTesto);
}

QString SalvaTestoDocumento(const TestoDocumento& t, DocumentoInMemoria& doc,
                            bool& notaDocModificata, const QString& testo)
{
    // An empty text also overwrites memory, but it never clears the flag.
    doc.*(t.testo) = testo;
    if (!testo.isEmpty() && t.segnaNotaModificata)
        notaDocModificata = true;
    return immagineTestoDocumento(t, testo);
}

} // namespace velk
