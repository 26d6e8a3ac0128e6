#pragma once

#include "platform/database.h"

#include <QString>

namespace velk {

struct ModuleVelkEditor;

// The delivery data of an archive, as the output commands need them.
struct DatiConsegna {
    QString consegna;
    qint64 numeroRecord = 0; // the first running number
    QString prefissoDocID;   // AnnoProduzione followed by IDCentroSpoglio
};

// Reads the delivery row afresh. An archive without the row gives error 3021, a row with a
// value missing a clear error naming it; both carry an Italian description for the caller's
// message. The first number is read as its leading number, rounded half to even, and has no
// 16-bit limit.
DatiConsegna LeggiTabInfo(db::Database& db);
// The same, into the shared variables consegna, numeroRecord and prefissoDocID.
void LeggiTabInfo(ModuleVelkEditor& state);

// The delivery code names every output file of the delivery inside the "dump" folder: the empty
// text when `consegna` can do that, otherwise the message that tells the user why not.
QString controllaConsegna(const QString& consegna);

// FunzioneUsata codes "1" … "9" and the usage-flag column each one sets.
QString colonnaFunzioneUsata(const QString& code);

// Sets one usage flag of the delivery row to "1". An archive made before that flag existed is
// left as it is; any other failure is passed over silently, as the flag is only a record.
void SegnaFunzioneUsata(db::Database& db, const QString& code);

} // namespace velk
