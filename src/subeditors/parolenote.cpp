#include "subeditors/parolenote.h"

#include "platform/database.h"
#include "platform/dizionario.h"
#include "platform/errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace velk {

namespace {

QString lista(const char* nome, const QString& lingua)
{
    return QLatin1String(nome) + lingua.left(2) + QStringLiteral(".txt");
}

// `titoli`: the names are titles, whose full stops may end a sentence ("Criminalia. Annuario
// di scienze penalistiche"), so the word before one passes too; in the program's list of
// abbreviations "it." stays an abbreviation only.
void leggiNomi(ParoleNote& note, const QStringList& nomi, bool titoli)
{
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    static const QString contorno = QStringLiteral("()[]{},;:\"\u00ab\u00bb\u201c\u201d");
    for (const QString& nome : nomi) {
        for (QString pezzo : nome.split(spazi, Qt::SkipEmptyParts)) {
            while (!pezzo.isEmpty() && contorno.contains(pezzo.front()))
                pezzo.remove(0, 1);
            while (!pezzo.isEmpty() && contorno.contains(pezzo.back()))
                pezzo.chop(1);
            if (pezzo.isEmpty() ||
                std::any_of(pezzo.begin(), pezzo.end(), [](QChar c) { return c.isDigit(); }))
                continue;
            if (pezzo.endsWith(QLatin1Char('.'))) {
                note.abbreviazioni.insert(pezzo.toLower());
                pezzo.chop(1);
                if (!titoli || pezzo.contains(QLatin1Char('.')))
                    continue;
            }
            // "dell'Unione", "Stato-Regioni": the words after an elision, on either side of a
            // hyphen; the dictionary knows the elided article.
            pezzo.replace(QChar(0x2019), QLatin1Char('\''));
            pezzo = pezzo.mid(pezzo.lastIndexOf(QLatin1Char('\'')) + 1);
            for (const QString& parte : pezzo.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                note.nomi.insert(parte.toLower());
        }
    }
}

} // namespace

bool ParoleNote::abbreviazione(const QString& parolaSenzaPunto) const
{
    return abbreviazioni.contains(parolaSenzaPunto.toLower() + QLatin1Char('.'));
}

ParoleNote paroleNote(const QString& lingua)
{
    ParoleNote note;
    leggiNomi(note, listaParole(QStringLiteral("abbreviazioni.txt")), false);
    for (const QString& riga : listaParole(QStringLiteral("locuzioni.txt"))) {
        const QStringList parole = riga.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        note.locuzioni[parole.front()].push_back(parole);
    }
    for (const QString& riga : listaParole(lista("errori-", lingua))) {
        const QStringList parti = riga.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (parti.size() == 2)
            note.errori.push_back({parti[0].trimmed(), parti[1].trimmed()});
    }
    for (const QString& riga : listaParole(lista("romani-", lingua)))
        note.romani.insert(riga.toLower());
    return note;
}

void aggiungiNomi(ParoleNote& note, const QStringList& nomi)
{
    leggiNomi(note, nomi, true);
}

QStringList nomiDiRiferimento(db::Database& db)
{
    static const struct {
        const char* tabella;
        const char* colonna;
    } colonne[] = {
        {"TabRivista", "Cper"},
        {"TabRivista", "TitoloRivista"},
        {"TabFonteInterna", "FonteNorm"},
        {"TabFonteCom", "FonteCom"},
        {"TabFonteInt", "FonteInt"},
        {"TabFonteInt", "Fonte"},
        {"TabFonteCan", "FonteCan"},
        {"TabNIT", "fonte"},
        {"TabNIT", "nit"},
        {"TabAutorita", "AutoritaNorm"},
        {"TabAutorita", "autorita"},
        {"TabRegione", "regione"},
        {"TabProvincia", "provincia"},
        {"TabCitta", "citta"},
        {"TabStato", "stato"},
    };
    QStringList nomi;
    for (const auto& c : colonne) {
        const QString tabella = QLatin1String(c.tabella);
        const QString colonna = QLatin1String(c.colonna);
        try {
            if (!db.tableExists(tabella) || db.tableInfo(tabella)->columnIndex(colonna) < 0)
                continue;
            // Both names are the program's own, never typed by a user.
            db::Statement righe(db,
                                QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(colonna, tabella));
            while (righe.step()) {
                const QString nome = righe.column(0).toString();
                if (!nome.isEmpty())
                    nomi << nome;
            }
        } catch (const Error&) {
            // A table that cannot be read only leaves its names unknown to the check.
        }
    }
    return nomi;
}

} // namespace velk
