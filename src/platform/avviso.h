#pragma once

#include <QString>

namespace velk {

// The application title: what message boxes carry when no other title is given, and so the
// default title of every outcome the core hands a window to show.
inline const QString kApplicationTitle = QStringLiteral("VelkEditor");

// One message the core hands back for the window to show in an OK box: the core itself never
// talks to the user.
struct Avviso {
    QString testo;
    QString titolo = kApplicationTitle;

    bool operator==(const Avviso&) const = default;
};

} // namespace velk
