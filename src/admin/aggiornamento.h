#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velk {
class TextWriter;
struct ModuleVelkEditor;
} // namespace velk

namespace velk::admin {

// Batch runs: one delivery output repeated over every archive of an archive list, the results
// of all of them gathered in one file named after the list's extension.

enum class TipoAggiornamento {
    Storico,
    Isis,
    Cassazione,
    Note,
    Nuovi,
    HtmlCelex,
    HtmlHudoc,
    Conteggio,
};

// The list's extension as the runs name their files after it: the last three characters of
// its path.
QString estensioneLista(const QString& percorsoLista);

// The file of the "dump" folder that a run writes for the list's extension `ext`.
QString fileAggiornamento(TipoAggiornamento tipo, const QString& ext);

// While it lives the outputs run in batch mode: they ask nothing and append to fileScelto.
// However the run ends, the flag is clear afterwards.
class ModalitaBatch final {
  public:
    explicit ModalitaBatch(ModuleVelkEditor& stato);
    ~ModalitaBatch();
    ModalitaBatch(const ModalitaBatch&) = delete;
    ModalitaBatch& operator=(const ModalitaBatch&) = delete;

  private:
    ModuleVelkEditor& m_stato;
};

// The archive that line `numero` (from 1) of a list names in the "mdb" folder. A line is a
// name, never a path: an empty line, one holding "/", "\", ":" or "..", one that names no file
// and one that names a file that is not an archive give an error naming the line.
QString archivioDellaRiga(const QString& riga, qsizetype numero);

// Opens the archive of every line in turn as the program's current archive, runs `operazione`
// on it and closes it again. The first failure ends the run at its line; the archives before
// it have been done, the archive being done is closed whatever happens. What the operations
// append goes to the run's working copies (AccodamentoLotto), which take their files' places
// when the run ends, the parts of the archives done included when it ends early.
void eseguiSuOgniArchivio(ModuleVelkEditor& stato, const QStringList& righe,
                          const std::function<void()>& operazione);

// The count of the current archive: its line "Consegna " & code & ": " & documents & " documenti
// da " & first DocID & " a " & last DocID, the count padded so that counts below 1000 end in the
// same column. Returns the number of documents.
qint64 ContaDocumenti(ModuleVelkEditor& stato, TextWriter& conteggio);

// The count run: a line per archive and the total line into `fileConteggio`, which is replaced
// only once the whole list has been counted.
void eseguiConteggio(ModuleVelkEditor& stato, const QStringList& righe,
                     const QString& fileConteggio);

} // namespace velk::admin
