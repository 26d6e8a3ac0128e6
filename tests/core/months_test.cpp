#include "model/mesi.h"

#include <gtest/gtest.h>

using velk::NomeMese;
using velk::NumeroMese;

TEST(MonthNames, NumeroMeseMatchesNamesExactly)
{
    const struct {
        const char* nome;
        const char* numero;
    } cases[] = {
        {"gennaio", "1"}, {"marzo", "3"}, {"dicembre", "12"}, {"Marzo", "0"}, {" marzo", "0"},
        {"marzo ", "0"},  {"mar", "0"},   {"", "0"},          {"MARZO", "0"},
    };
    for (const auto& c : cases) {
        const QString nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(NumeroMese(nome).toStdString(), c.numero) << '"' << c.nome << '"';
        EXPECT_EQ(nome, QString::fromUtf8(c.nome)); // left unchanged
    }
}

TEST(MonthNames, NomeMeseNormalisesTheCallersNumber)
{
    const struct {
        const char* numero;
        const char* nome;
        const char* after;
    } cases[] = {
        {"3", "marzo", "3"},      {"03", "marzo", "3"},
        {"10", "ottobre", "10"},  {"11", "novembre", "11"},
        {"12", "dicembre", "12"}, {"0", "", "0"},
        {"00", "", "0"},          {"13", "", "13"},
        {" 3", "", " 3"},         {"", "", ""},
        {"011", "gennaio", "1"},  {"012", "febbraio", "2"},
        {"05", "maggio", "5"},    {"1", "gennaio", "1"},
    };
    for (const auto& c : cases) {
        QString numero = QString::fromUtf8(c.numero);
        EXPECT_EQ(NomeMese(numero).toStdString(), c.nome) << '"' << c.numero << '"';
        EXPECT_EQ(numero.toStdString(), c.after) << '"' << c.numero << '"';
    }
}
