#pragma once

#include <QString>

namespace velk {

// The uniform name of the decree of the President of the Republic of 15 June 1959, no. 393, as
// the name table of Italian acts holds it. It is the one prefix that is already the complete
// name of an act: the date and number of a citation are never added to it.
inline const QString kUrnCompletoDPR1959 =
    QStringLiteral("urn:nir:presidente.repubblica:decreto:1959-06-15%3b393");

} // namespace velk
