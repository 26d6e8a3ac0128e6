#pragma once

#include <QString>
#include <QStringList>

namespace velk::test {

// An archive of the program folder's "mdb" folder, `nome` & ".mdb": the template with the
// delivery row (`consegna`, first number `numInizio`, centre A, year 2005) and `documenti`
// documents without content.
QString archivioDiLista(const QString& nome, const QString& consegna, qint64 documenti,
                        const QString& numInizio = QStringLiteral("1"));

// A list file of the "mdb" folder holding `righe`, each ended by CR LF, in the ANSI code page.
QString listaDiProva(const QString& nome, const QStringList& righe);

// The names of the files of a folder, sorted.
QStringList fileDellaCartella(const QString& cartella);

} // namespace velk::test
