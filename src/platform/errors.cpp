/*
 * Turns the program's error numbers into the Italian messages shown to users, and builds Error
 * exceptions from them. errorDescription puts `detail` into the messages that name a file, table
 * or index, and ignores it in the others. Error keeps the number, the detail and the text, and its
 * what() reads "number: description".
 */
#include "platform/errors.h"

namespace velk {

QString errorDescription(int number, const QString& detail)
{
    switch (number) {
    case ErrOverflow:
        return QStringLiteral("Overflow.");
    case ErrBadFileName:
        return QStringLiteral("Nome o numero di file non valido.");
    case ErrFileNotFound:
        return QStringLiteral("File non trovato.");
    case ErrPathFileAccess:
        return QStringLiteral("Errore di accesso al percorso/file.");
    case ErrObjectNotSet:
        return QStringLiteral("Variabile oggetto o variabile del blocco With non impostata.");
    case ErrInvalidUseOfNull:
        return QStringLiteral("Uso non valido di Null.");
    case ErrObjectNotFound:
        // %1 receives the name of the table or object that was not found.
        return QStringLiteral("Il motore di database non è riuscito a trovare l'oggetto '%1'.")
            .arg(detail);
    case ErrNotAnIndex:
        return QStringLiteral("'%1' non è un indice di questa tabella.").arg(detail);
    case ErrUpdateWithoutEdit:
        return QStringLiteral("Update o CancelUpdate senza AddNew o Edit.");
    case ErrNoCurrentRecord:
        return QStringLiteral("Nessun record corrente.");
    case ErrDuplicateKey:
        return QStringLiteral("Impossibile salvare le modifiche: valori duplicati nell'indice o "
                              "nella chiave primaria.");
    case ErrDatabaseNotFound:
        return QStringLiteral("Impossibile trovare il file '%1'.").arg(detail);
    case ErrDiskFull:
        return QStringLiteral("Impossibile scrivere '%1': disco pieno.").arg(detail);
    case ErrReadOnlyArchive:
        return QStringLiteral("Impossibile modificare '%1': il file è in sola lettura.")
            .arg(detail);
    case ErrDiskOrNetwork:
        return QStringLiteral("Errore del disco o della rete.");
    case ErrDamagedArchive:
        return QStringLiteral("L'archivio '%1' è danneggiato e non può essere usato.").arg(detail);
    case ErrFileInUse:
        return QStringLiteral("Impossibile utilizzare il file: è già in uso da un altro programma "
                              "(%1).")
            .arg(detail);
    case ErrInvalidOperation:
        return QStringLiteral("Operazione non valida.");
    case ErrItemNotFound:
        return QStringLiteral("Elemento non trovato in questo insieme.");
    case ErrNotAnArchive:
        return QStringLiteral("Formato di database non riconosciuto: '%1' non è un archivio "
                              "dell'editore.")
            .arg(detail);
    case ErrObjectInvalid:
        return QStringLiteral("Oggetto non valido o non più impostato.");
    case ErrNewerArchive:
        return QStringLiteral("L'archivio '%1' è stato creato da una versione più recente del "
                              "programma.")
            .arg(detail);
    case ErrCancel:
        return QStringLiteral("È stato scelto Annulla.");
    case ErrEngine:
        return QStringLiteral("Errore del motore di database: %1").arg(detail);
    default:
        // Numbers without a message of their own still produce text: 1234 with detail "x" gives
        // "Errore 1234. x". With no detail, trimmed() drops the trailing space and leaves "Errore
        // 1234.".
        return QStringLiteral("Errore %1. %2").arg(number).arg(detail).trimmed();
    }
}

// This constructor delegates, so both constructors fill the same fields; the description is looked
// up from the number.
Error::Error(int number, const QString& detail)
    : Error(number, detail, errorDescription(number, detail))
{
}

// The description is taken as given, without the lookup: what() of Error(3011, "T", "Manca") reads
// "3011: Manca". toStdString gives UTF-8, so accented letters survive in what().
Error::Error(int number, const QString& detail, const QString& description)
    : m_number(number), m_detail(detail), m_description(description),
      m_what(QStringLiteral("%1: %2").arg(number).arg(description).toStdString())
{
}

} // namespace velk
