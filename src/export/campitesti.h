#pragma once

#include "export/recordesportazione.h"

#include <QString>

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DocumentoEsportato;
struct TestiDocumento;

// Field " 3" (authors) or " 4" (editors) as the first responsibility in link order says, every
// name trimmed, "+" and the given name unless the row is a body, the names joined by "\ ".
// Without a responsibility: the line "Manca autore/curatore: " and no field.
void EsportaResponsabili(db::Database& db, const DocumentoEsportato& doc, CampiRecord& campiRecord,
                         TextWriter& errori);

// A text exported as it goes to the receiving systems: every "\" framed by blanks, then each
// pair of blanks made one in a single pass from the left.
QString pulisciTesto(const QString& testo);

// The first text of a kind under `tag`, cleaned; true when the document has one. Without it
// nothing is appended and the missing-text line of the kind, if any, goes to `errori`; a "["
// in the title translation ("11") writes its own line.
bool EsportaTesto(const DocumentoEsportato& doc, const TestiDocumento& testi, const QString& tipo,
                  const QString& nome, const QString& tag, CampiRecord& campiRecord,
                  TextWriter& errori);

// Whether the document has a note (kind "4").
bool PresenzaNota(const TestiDocumento& testi);

} // namespace velk
