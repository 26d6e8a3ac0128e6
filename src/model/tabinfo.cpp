/*
 * Reads the delivery row of the TabInfo table, checks a delivery code that names output files, and
 * marks usage flags in that same row. The Database overload reads the row afresh and throws when
 * the row or a required value is missing. The state overload first requires an open archive, then
 * copies the three values into the shared state. colonnaFunzioneUsata maps a numeric code to a
 * flag column, which SegnaFunzioneUsata sets while swallowing every Error.
 */
#include "model/tabinfo.h"

#include "model/modulevelkeditor.h"
#include "model/schema.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace velk {

DatiConsegna LeggiTabInfo(db::Database& db)
{
    db::Recordset rs = db.openTable(QStringLiteral("TabInfo"));
    if (rs.eof())
        throw Error(ErrNoCurrentRecord, {},
                    QStringLiteral("Dati della consegna mancanti: l'archivio non contiene la riga "
                                   "delle informazioni sulla consegna."));
    // A null column throws, naming the column; otherwise its text is returned.
    const auto required = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        if (rs.isNull(name))
            throw Error(ErrInvalidUseOfNull, name,
                        QStringLiteral("Dati della consegna incompleti: manca il valore di '%1'.")
                            .arg(name));
        return rs.text(name);
    };
    DatiConsegna d;
    // The two texts are joined without a separator, e.g. "AB" and "12" give "AB12".
    d.prefissoDocID = required("AnnoProduzione") + required("IDCentroSpoglio");
    d.numeroRecord = roundHalfEven(val(required("NumInizio")));
    d.consegna = required("Consegna");
    return d;
}

QString controllaConsegna(const QString& consegna)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    bool bad = consegna.contains(QLatin1String(".."));
    for (const QChar c : consegna)
        bad = bad || forbidden.contains(c) || c.unicode() < 0x20;
    if (bad)
        return QStringLiteral("La consegna dà il nome ai file della consegna: non può contenere i "
                              "caratteri / \\ : * ? \" < > | né due punti di seguito (..).");
    // This must come before the edge test below, since front() and back() need a non-empty string.
    if (consegna.trimmed().isEmpty())
        return QStringLiteral("La consegna dà il nome ai file della consegna: non può essere "
                              "vuota.");
    const auto bordo = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    if (bordo(consegna.front()) || bordo(consegna.back()))
        return QStringLiteral("La consegna dà il nome ai file della consegna: non può cominciare "
                              "né finire con uno spazio o con un punto.");
    // The names it ends must stay short enough for every folder the files are copied to.
    constexpr qsizetype kLunghezzaMassima = 20;
    // The length is counted in UTF-16 units.
    if (consegna.size() > kLunghezzaMassima)
        return QStringLiteral("La consegna dà il nome ai file della consegna: non può superare i "
                              "%1 caratteri.")
            .arg(kLunghezzaMassima);
    return {};
}

void LeggiTabInfo(ModuleVelkEditor& state)
{
    // ErrObjectInvalid is used when a database object exists but the archive is not open;
    // ErrObjectNotSet is used when there is no object at all.
    if (!state.archivioAperto())
        throw Error(state.dbArchivio ? ErrObjectInvalid : ErrObjectNotSet, {},
                    QStringLiteral("Nessun archivio aperto: aprire prima un archivio."));
    const DatiConsegna d = LeggiTabInfo(*state.dbArchivio);
    state.consegna = d.consegna;
    state.numeroRecord = d.numeroRecord;
    state.prefissoDocID = d.prefissoDocID;
}

QString colonnaFunzioneUsata(const QString& code)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    const QStringList& flags = schema::usageFlagColumns();
    // The round trip rejects forms that toInt accepts but that differ from the plain number: "01"
    // parses as 1, but "1" differs from "01".
    if (!ok || code != QString::number(n) || n < 1 || n > flags.size())
        return {};
    return flags[n - 1];
}

void SegnaFunzioneUsata(db::Database& db, const QString& code)
{
    try {
        db::Recordset rs = db.openTable(QStringLiteral("TabInfo"));
        rs.moveFirst();
        rs.edit();
        const QString column = colonnaFunzioneUsata(code);
        // An unknown code still edits and updates the row, setting nothing.
        if (!column.isEmpty()) {
            try {
                rs.setValue(column, QStringLiteral("1"));
            } catch (const Error& e) {
                // A column the archive lacks is skipped, and the row is still updated.
                if (e.number() != ErrItemNotFound)
                    throw;
            }
        }
        rs.update();
    } catch (const Error&) {
        // Only a record of use: a failure must not stop the function that was used.
    }
}

} // namespace velk
