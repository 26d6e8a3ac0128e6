#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QStringEncoder;
class QStringDecoder;

namespace velk {

// A Hunspell dictionary ("it_IT", "en_US") from the dictionary folder of the settings, with the
// words of legal writing that the general dictionary lacks added from the program's own list.
class Dizionario final {
  public:
    // The dictionary of `lingua`, loaded once per program run (loading the Italian one takes a
    // noticeable moment); nullptr when its ".aff" or ".dic" file is not in the folder.
    static std::shared_ptr<Dizionario> apri(const QString& lingua);
    static QString cartella();
    static bool esiste(const QString& lingua);

    ~Dizionario();
    Dizionario(const Dizionario&) = delete;
    Dizionario& operator=(const Dizionario&) = delete;

    const QString& lingua() const { return m_lingua; }
    bool corretta(const QString& parola) const;
    // The replacements of a misspelt word, the likeliest first: the dictionary's own suggestions
    // and the known words one common slip away (a doubled or single letter, a missing or wrong
    // accent, two letters swapped), ranked by how close each is to the typed word.
    QStringList suggerimenti(const QString& parola) const;

  private:
    Dizionario(const QString& lingua, const QString& aff, const QString& dic);
    std::string codifica(const QString& testo) const;
    QString decodifica(const std::string& testo) const;

    QString m_lingua;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
};

// The lines of one of the program's word lists ("abbreviazioni.txt", "lessico-it.txt", ...),
// without comments and empty lines; an empty list when the program has no list of that name.
QStringList listaParole(const QString& nome);

// How far a replacement is from the typed word: 1 for every letter typed, left out or changed,
// less for the common slips (a doubled or single letter, an accent, two letters swapped, letter
// case).
double distanzaRefuso(const QString& scritta, const QString& proposta);

// The personal list: words the user added during a check, one a line in a UTF-8 file (the
// ListaPersonale setting); every language's check accepts them.
QSet<QString> paroleListaPersonale();
// Appends the word to the file; false when the file cannot be written.
bool aggiungiAListaPersonale(const QString& parola);

} // namespace velk
