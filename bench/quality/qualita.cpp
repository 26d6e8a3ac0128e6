// The quality run of the spelling and grammar checks of the long texts: the correct abstracts of
// the corpus must raise no finding, every faulty sentence must raise its own, and the word the
// sentence needs should be the first one offered.
//
//   velkquality [corpus folder] [archive]
//
// The archive (by default the template archive of the program folder) gives the names of its
// reference tables, as the checks of the editor take them from the open archive.

#include "platform/database.h"
#include "platform/dizionario.h"
#include "subeditors/controllotesto.h"
#include "subeditors/parolenote.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <map>

using namespace velk;

namespace {

// One stream over stdout, built on first use and shared by every report line.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// One finding: its rule, the text it flagged and the first word offered.
struct Trovata {
    RegolaControllo regola;
    QString testo;
    QString proposta;
};

// Every finding of a grammar check (spelling included), walked as a user ignoring each.
QVector<Trovata> trovate(const QString& testo, const std::shared_ptr<Dizionario>& dizionario,
                         const QStringList& nomi)
{
    QVector<Trovata> lista;
    ControlloTesto controllo(testo, ControlloTesto::Tipo::Grammaticale, dizionario, nomi);
    // ignora moves past the current finding as a user skipping it would, so each finding is listed
    // once and the loop ends when none remain.
    while (const auto& s = controllo.corrente()) {
        lista.push_back({s->regola, s->testo, s->proposte.value(0)});
        controllo.ignora();
    }
    return lista;
}

const std::map<QString, RegolaControllo>& regole()
{
    // The rule names used in the second field of errati.tsv; nomeRegola searches the same map the
    // other way.
    static const std::map<QString, RegolaControllo> mappa = {
        {QStringLiteral("ortografia"), RegolaControllo::Ortografia},
        {QStringLiteral("parola-ripetuta"), RegolaControllo::ParolaRipetuta},
        {QStringLiteral("spazio-prima"), RegolaControllo::SpazioPrimaPunteggiatura},
        {QStringLiteral("spazio-doppio"), RegolaControllo::SpazioDoppio},
        {QStringLiteral("spazio-dopo"), RegolaControllo::SpazioDopoPunteggiatura},
        {QStringLiteral("minuscola"), RegolaControllo::MinuscolaInizioFrase},
        {QStringLiteral("parentesi"), RegolaControllo::ParentesiSpaiata},
        {QStringLiteral("virgolette"), RegolaControllo::VirgoletteSpaiate},
        {QStringLiteral("punto-doppio"), RegolaControllo::PuntoDoppio},
    };
    return mappa;
}

QString nomeRegola(RegolaControllo r)
{
    for (const auto& [nome, regola] : regole())
        if (regola == r)
            return nome;
    // For a rule not in the map.
    return QStringLiteral("?");
}

QStringList righe(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + percorso.toStdString());
    // Split on '\n' only, so a file ending in a newline gives a last empty line.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The abstracts of a file: paragraphs separated by empty lines, comments left out.
QStringList abstract(const QString& percorso)
{
    // Lines starting with '#' are skipped even inside a paragraph; a whitespace-only line ends
    // one; lines are joined with a space. "a", "b", "", "c" give "a b" and "c".
    QStringList lista;
    QString corrente;
    for (const QString& riga : righe(percorso)) {
        if (riga.startsWith(QLatin1Char('#')))
            continue;
        if (riga.trimmed().isEmpty()) {
            if (!corrente.isEmpty())
                lista << corrente;
            corrente.clear();
        } else {
            corrente += (corrente.isEmpty() ? QString() : QStringLiteral(" ")) + riga;
        }
    }
    if (!corrente.isEmpty())
        lista << corrente;
    return lista;
}

QString percento(qsizetype parte, qsizetype tutto)
{
    // "-" when the whole is zero; else one decimal, e.g. 3 of 8 gives "37.5%".
    return tutto == 0
               ? QStringLiteral("-")
               : QString::number(100.0 * double(parte) / double(tutto), 'f', 1) + QLatin1Char('%');
}

int esegui(const QString& cartella, const QString& archivio)
{
    const auto it = Dizionario::apri(kLinguaItaliana);
    const auto en = Dizionario::apri(kLinguaInglese);
    // Exit code 2 when either dictionary is missing, the same code main uses for errors.
    if (!it || !en) {
        out() << "The Hunspell dictionaries it_IT and en_US are needed in "
              << Dizionario::cartella() << "\n";
        return 2;
    }
    QStringList nomi;
    // Without an archive the reference names stay empty and the checks run without them.
    if (QFileInfo::exists(archivio)) {
        auto db = db::Database::open(archivio);
        nomi = nomiDiRiferimento(*db);
        out() << "Reference names: " << nomi.size() << " from " << archivio << "\n";
    } else {
        out() << "No archive at " << archivio << ": the reference names are left out\n";
    }

    QElapsedTimer tempo;
    tempo.start();

    // False alarms on the correct abstracts.
    struct Lingua {
        const char* file;
        std::shared_ptr<Dizionario> dizionario;
    };
    qsizetype testi = 0, parole = 0, falsiAllarmi = 0, testiConAllarmi = 0;
    for (const Lingua& l : {Lingua{"corretti-it.txt", it}, Lingua{"corretti-en.txt", en}}) {
        const QStringList lista = abstract(QDir(cartella).filePath(QLatin1String(l.file)));
        for (qsizetype i = 0; i < lista.size(); ++i) {
            ++testi;
            // Words are counted as space-separated pieces; any finding on a correct abstract
            // counts as a false alarm.
            parole += lista[i].split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            const QVector<Trovata> f = trovate(lista[i], l.dizionario, nomi);
            falsiAllarmi += f.size();
            if (!f.isEmpty())
                ++testiConAllarmi;
            for (const Trovata& t : f)
                out() << "  false alarm, " << l.file << " abstract " << i + 1 << ": "
                      << nomeRegola(t.regola) << " \"" << t.testo << "\"\n";
        }
    }

    // Findings on the faulty sentences.
    qsizetype frasi = 0, prese = 0, conProposta = 0, giuste = 0, altre = 0;
    // Each line has five tab-separated fields: language, rule name, flagged text, expected word
    // (may be empty) and the sentence. A malformed line or unknown rule stops the run.
    for (const QString& riga : righe(QDir(cartella).filePath(QStringLiteral("errati.tsv")))) {
        if (riga.trimmed().isEmpty() || riga.startsWith(QLatin1Char('#')))
            continue;
        const QStringList campi = riga.split(QLatin1Char('\t'));
        if (campi.size() != 5 || !regole().count(campi[1]))
            throw std::runtime_error("bad line in errati.tsv: " + riga.toStdString());
        const RegolaControllo regola = regole().at(campi[1]);
        const QString& segnalato = campi[2];
        const QString& proposta = campi[3];
        ++frasi;
        if (!proposta.isEmpty())
            ++conProposta;
        const QVector<Trovata> f =
            trovate(campi[4], campi[0] == QLatin1String("en") ? en : it, nomi);
        bool presa = false;
        for (const Trovata& t : f) {
            // Only the first finding with the expected rule and text counts as caught; every other
            // finding, a second identical one included, counts as other.
            if (!presa && t.regola == regola && t.testo == segnalato) {
                presa = true;
                // A sentence with no expected word counts only toward the caught total.
                if (!proposta.isEmpty() && t.proposta == proposta)
                    ++giuste;
                else if (!proposta.isEmpty())
                    out() << "  \"" << segnalato << "\": first offered \"" << t.proposta
                          << "\", expected \"" << proposta << "\"\n";
            } else {
                ++altre;
                out() << "  other finding in \"" << campi[4] << "\": " << nomeRegola(t.regola)
                      << " \"" << t.testo << "\"\n";
            }
        }
        if (presa)
            ++prese;
        else
            out() << "  missed: " << campi[1] << " \"" << segnalato << "\" in \"" << campi[4]
                  << "\"\n";
    }

    out() << "\nCorrect corpus: " << testi << " abstracts, " << parole << " words\n"
          << "  false alarms: " << falsiAllarmi << " (abstracts with any: " << testiConAllarmi
          << ")\n"
          << "Faulty sentences: " << frasi << "\n"
          << "  caught: " << prese << " (" << percento(prese, frasi) << ")\n"
          << "  right word offered first: " << giuste << " of " << conProposta << " ("
          << percento(giuste, conProposta) << ")\n"
          << "  other findings in the faulty sentences: " << altre << "\n"
          << "Time: " << tempo.elapsed() << " ms\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The user's own settings and personal list stay out of the measure.
    QStandardPaths::setTestModeEnabled(true);
    // Names the paths used by the checks after this tool rather than the editor.
    QCoreApplication::setOrganizationName(QStringLiteral("VelkEditorQuality"));
    QCoreApplication::setApplicationName(QStringLiteral("VelkEditorQuality"));
    const QStringList argomenti = QCoreApplication::arguments();
    // The default corpus folder is fixed at build time.
    const QString cartella =
        argomenti.size() > 1 ? argomenti[1] : QStringLiteral(VELK_QUALITY_CORPUS);
    // By default the template archive beside the executable.
    const QString archivio = argomenti.size() > 2 ? argomenti[2]
                                                  : QDir(QCoreApplication::applicationDirPath())
                                                        .filePath(QStringLiteral("mdb/master.mdb"));
    try {
        return esegui(cartella, archivio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
