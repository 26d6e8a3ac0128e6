/*
 * Runs the administrator-password program as a child process, types lines into its standard input,
 * and checks both what it prints and what it leaves in its settings file. imposta points
 * XDG_CONFIG_HOME at a fresh temporary folder, so each run writes its own VelkEditor.ini. verifica
 * rehashes a password with the salt taken from the stored value. The cases cover a matching pair,
 * mismatches that differ only in case, an empty password and a missing confirmation.
 */
#include "platform/settings.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

struct Esito {
    int codice = -1;
    QString uscita;     // what the program wrote on both channels
    QString registrato; // the setting it left, empty for none
};

// Runs the password program with `righe` as what the user types, on a settings folder of its
// own.
Esito imposta(const QStringList& righe)
{
    QTemporaryDir cartella;
    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME redirects where the program's ini file goes, so each run starts with no
    // setting.
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella.path());
    programma.setProcessEnvironment(ambiente);
    // The channels are merged, so the check that the password is never echoed covers error output
    // too.
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(QStringLiteral(VELK_PASSWORD_AMMINISTRATORE), {});
    EXPECT_TRUE(programma.waitForStarted());
    for (const QString& riga : righe)
        programma.write((riga + QLatin1Char('\n')).toUtf8());
    // Closing stdin lets the program see end of input when fewer lines were sent than it asks for,
    // as in the single-line case.
    programma.closeWriteChannel();
    EXPECT_TRUE(programma.waitForFinished(30000));
    Esito esito;
    esito.codice = programma.exitCode();
    esito.uscita = QString::fromUtf8(programma.readAll());
    const QSettings scritte(cartella.filePath(QStringLiteral("VelkEditor/VelkEditor.ini")),
                            QSettings::IniFormat);
    // The key comes from settingKey, so it matches the name the program writes.
    esito.registrato = scritte.value(settingKey(Setting::AdminPassword)).toString();
    return esito;
}

bool verifica(const QString& registrato, const QString& password)
{
    // The stored value must split on '$' into four parts, the third being the salt in hex.
    // Rehashing with that salt must give back the whole stored string.
    const QStringList parti = registrato.split(QLatin1Char('$'));
    return parti.size() == 4 &&
           hashPassword(password, QByteArray::fromHex(parti[2].toLatin1())) == registrato;
}

} // namespace

TEST(PasswordAmministratore, TheSameWordTwiceIsStoredAsASaltedHashAndNeverShown)
{
    const QString parola = QStringLiteral("Prova di 3 parole!");
    const Esito esito = imposta({parola, parola});
    EXPECT_EQ(esito.codice, 0);
    EXPECT_TRUE(verifica(esito.registrato, parola));
    EXPECT_FALSE(verifica(esito.registrato, parola.toLower()));
    EXPECT_FALSE(esito.registrato.contains(parola));
    EXPECT_FALSE(esito.uscita.contains(parola));
    EXPECT_TRUE(esito.uscita.contains(QStringLiteral("VelkEditor.ini")));

    // A fresh salt each time: the same password is never stored alike.
    EXPECT_NE(imposta({parola, parola}).registrato, esito.registrato);
}

TEST(PasswordAmministratore, TwoDifferentWordsOrNoneChangeNothing)
{
    const struct {
        QStringList righe;
        const char* messaggio;
    } casi[] = {
        {{QStringLiteral("primaParola"), QStringLiteral("secondaParola")}, "non coincidono"},
        // Letter case counts in a password: a confirmation that differs only in it differs.
        {{QStringLiteral("Segreto1"), QStringLiteral("segreto1")}, "non coincidono"},
        {{QStringLiteral("perché"), QStringLiteral("perchÉ")}, "non coincidono"},
        {{QString(), QString()}, "non può essere vuota"},
        {{QStringLiteral("soloUna")}, "non letta"},
    };
    for (const auto& caso : casi) {
        const Esito esito = imposta(caso.righe);
        EXPECT_EQ(esito.codice, 1) << caso.messaggio;
        EXPECT_TRUE(esito.registrato.isEmpty()) << caso.messaggio;
        // The reason is matched by a fragment of the Italian message.
        EXPECT_TRUE(esito.uscita.contains(QString::fromUtf8(caso.messaggio))) << caso.messaggio;
        // Empty lines are skipped, because every output contains the empty string.
        for (const QString& riga : caso.righe)
            EXPECT_TRUE(riga.isEmpty() || !esito.uscita.contains(riga)) << caso.messaggio;
    }
}
