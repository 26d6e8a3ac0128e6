/*
 * Converts between Italian month names and their numbers as text, using one fixed list of twelve
 * names in which the position gives the number.
 */
#include "model/mesi.h"

#include <array>

namespace velk {

namespace {

const std::array<QString, 12>& nomi()
{
    static const std::array<QString, 12> names = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return names;
}

} // namespace

QString NumeroMese(const QString& nome)
{
    // The number is the list position plus one: "marzo" sits at position 2 and gives "3".
    for (size_t i = 0; i < nomi().size(); ++i)
        if (nomi()[i] == nome)
            return QString::number(i + 1);
    return QStringLiteral("0");
}

QString NomeMese(QString& numero)
{
    // Only a leading zero triggers the cut, so "10" is left alone and gives "ottobre", while "0"
    // stays "0", matches no number and gives the empty text.
    if (numero.startsWith(QLatin1Char('0')))
        numero = numero.right(1);
    static const char* const kNumeri[] = {"1", "2", "3", "4",  "5",  "6",
                                          "7", "8", "9", "10", "11", "12"};
    for (size_t i = 0; i < nomi().size(); ++i)
        if (numero == QLatin1String(kNumeri[i]))
            return nomi()[i];
    return {};
}

} // namespace velk
