/*
 * Parameterised tests pin down two month helpers: NumeroMese turns an exact lowercase Italian
 * month name into its number as text, and NomeMese turns a number string into the month name while
 * rewriting the caller's string. Each case struct holds the input and the expected outputs, and
 * its PrintTo makes a failing case show its input.
 */
#include "model/mesi.h"

#include <gtest/gtest.h>

using velk::NomeMese;
using velk::NumeroMese;

namespace {

struct CasoNumero {
    const char* nome;
    const char* numero;
};
// Printing only the quoted name keeps gtest from dumping the struct as raw bytes.
void PrintTo(const CasoNumero& c, std::ostream* os)
{
    *os << '"' << c.nome << '"';
}
class NumeroMeseCaso : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(NumeroMeseCaso, MatchesNamesExactly)
{
    const QString nome = QString::fromUtf8(GetParam().nome);
    EXPECT_EQ(NumeroMese(nome).toStdString(), GetParam().numero);
    EXPECT_EQ(nome, QString::fromUtf8(GetParam().nome)); // left unchanged
}

// Any difference in case, surrounding spaces, length or emptiness gives "0", never a partial
// match.
INSTANTIATE_TEST_SUITE_P(MonthNames, NumeroMeseCaso,
                         ::testing::Values(CasoNumero{"gennaio", "1"}, CasoNumero{"marzo", "3"},
                                           CasoNumero{"dicembre", "12"}, CasoNumero{"Marzo", "0"},
                                           CasoNumero{" marzo", "0"}, CasoNumero{"marzo ", "0"},
                                           CasoNumero{"mar", "0"}, CasoNumero{"", "0"},
                                           CasoNumero{"MARZO", "0"}));

struct CasoNome {
    const char* numero;
    const char* nome;
    const char* after; // what the caller's number reads afterwards
};
void PrintTo(const CasoNome& c, std::ostream* os)
{
    *os << '"' << c.numero << '"';
}
class NomeMeseCaso : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeMeseCaso, NormalisesTheCallersNumber)
{
    QString numero = QString::fromUtf8(GetParam().numero);
    EXPECT_EQ(NomeMese(numero).toStdString(), GetParam().nome);
    // Checks the rewritten argument, not just the returned name.
    EXPECT_EQ(numero.toStdString(), GetParam().after);
}

// In these cases a leading zero cuts the number to its last digit, so "011" becomes "1" (gennaio)
// and "012" becomes "2" (febbraio); every other input, including " 3" and "13", stays as given.
INSTANTIATE_TEST_SUITE_P(
    MonthNames, NomeMeseCaso,
    ::testing::Values(CasoNome{"3", "marzo", "3"}, CasoNome{"03", "marzo", "3"},
                      CasoNome{"10", "ottobre", "10"}, CasoNome{"11", "novembre", "11"},
                      CasoNome{"12", "dicembre", "12"}, CasoNome{"0", "", "0"},
                      CasoNome{"00", "", "0"}, CasoNome{"13", "", "13"}, CasoNome{" 3", "", " 3"},
                      CasoNome{"", "", ""}, CasoNome{"011", "gennaio", "1"},
                      CasoNome{"012", "febbraio", "2"}, CasoNome{"05", "maggio", "5"},
                      CasoNome{"1", "gennaio", "1"}));

} // namespace
