#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace velk::test {

// A file that "Apri database" must refuse: made by `prepara` in a folder (it returns the path
// to open) and refused with the message `messaggio` gives for that path.
struct ArchivioDaRifiutare {
    QString nome;
    std::function<QString(const QString& cartella)> prepara;
    std::function<QString(const QString& percorso)> messaggio;
};

// Missing path, a text file, an empty database, each table the program needs dropped, a needed
// column dropped, 64 KiB overwritten in the middle, an index page that lacks entries of its
// table, a copy cut at half, a newer layout. The
// read-only cases need a user without rights and are made by the tests themselves.
std::vector<ArchivioDaRifiutare> archiviDaRifiutare();

// What a folder holds, every file with its bytes: to see that a refusal changed nothing and
// left nothing beside the file.
QStringList contenutoCartella(const QString& cartella);

} // namespace velk::test
