#pragma once

#include <QString>

namespace velk {

// An archive value as HTML page text: "&", "<" and ">" as entities, everything else as it is.
QString testoHtml(const QString& testo);

// An archive value inside an HTML attribute, quoted with either quote: "&", "<", ">", '"' and
// "'" as entities.
QString attributoHtml(const QString& testo);

} // namespace velk
