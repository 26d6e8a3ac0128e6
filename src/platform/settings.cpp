/*
 * Keeps the program's settings in a single per-user INI file through one QSettings object.
 * kSettings maps each Setting to its key, and a default computed in code is used when the key is
 * absent. Every write or removal is synced to the file at once. The administrator password is
 * stored only as an iterated, salted SHA-256 in the form "sha256$rounds$salthex$digesthex";
 * checkAdminPassword splits that string to recover the salt and recomputes the whole string.
 */
#include "platform/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#ifdef Q_OS_WIN
#include <QCoreApplication>
#endif

namespace velk {

namespace {

// checkAdminPassword recomputes with this count, not the stored one, so changing it makes every
// stored hash fail to match.
constexpr int kHashRounds = 20000;
// Used only to build the default password hash.
const QByteArray kDefaultSalt = QByteArrayLiteral("VelkEditor-amministratore");

QString defaultClassificationFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\classificazione\\mdb\\");
#else
    return QDir(QDir::homePath()).filePath(QStringLiteral("classificazione/mdb"));
#endif
}

QString defaultDictionaryFolder()
{
#ifdef Q_OS_WIN
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dizionari"));
#else
    return QStringLiteral("/usr/share/hunspell");
#endif
}

struct SettingEntry {
    Setting id;
    const char* key;
};

// settingKey scans this table in order, and a Setting missing from it gets the empty key.
constexpr SettingEntry kSettings[] = {
    {Setting::AdminPassword, "amministratore/password"},
    {Setting::IndirizzoCelex, "portali/indirizzoCelex"},
    {Setting::IndirizzoHudoc, "portali/indirizzoHudoc"},
    {Setting::ClassificationFolder, "cartelle/classificazione"},
    {Setting::AnsiCodePage, "codifiche/ansi"},
    {Setting::OemCodePage, "codifiche/oem"},
    {Setting::CartellaDizionari, "controlli/cartellaDizionari"},
    {Setting::ListaPersonale, "controlli/listaPersonale"},
    {Setting::GeometriaFinestra, "finestra/geometria"},
    {Setting::FinestraMassimizzata, "finestra/massimizzata"},
    {Setting::StatoDocumento, "finestra/documento"},
};

QSettings& store()
{
    // A function-local static, built on first use with the organisation and application names
    // given here rather than the application's own.
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                              QStringLiteral("VelkEditor"), QStringLiteral("VelkEditor"));
    return settings;
}

} // namespace

QString settingKey(Setting s)
{
    for (const auto& e : kSettings)
        if (e.id == s)
            return QString::fromLatin1(e.key);
    return {};
}

QVariant settingDefault(Setting s)
{
    switch (s) {
    case Setting::AdminPassword:
        // The default hash is recomputed, kHashRounds hashes, each time this default is built.
        return hashPassword(QStringLiteral("$pune$"), kDefaultSalt);
    case Setting::IndirizzoCelex:
        return QStringLiteral("https://eur-lex.europa.eu");
    case Setting::IndirizzoHudoc:
        return QStringLiteral("https://hudoc.echr.coe.int");
    case Setting::ClassificationFolder:
        return defaultClassificationFolder();
    case Setting::AnsiCodePage:
        return QStringLiteral("windows-1252");
    case Setting::OemCodePage:
        return QStringLiteral("ibm-850");
    case Setting::CartellaDizionari:
        return defaultDictionaryFolder();
    case Setting::ListaPersonale:
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("personale.dic"));
    case Setting::GeometriaFinestra:
        return QByteArray();
    case Setting::FinestraMassimizzata:
        return false;
    case Setting::StatoDocumento:
        return QString();
    }
    return {};
}

QVariant setting(Setting s)
{
    // The default is built on every call, even when a value is stored, because it is evaluated as
    // an argument.
    return store().value(settingKey(s), settingDefault(s));
}

void setSetting(Setting s, const QVariant& value)
{
    store().setValue(settingKey(s), value);
    // Syncing at once puts the change in the file before the call returns.
    store().sync();
}

void resetSetting(Setting s)
{
    store().remove(settingKey(s));
    store().sync();
}

QString settingsFilePath()
{
    return store().fileName();
}

QString hashPassword(const QString& password, const QByteArray& salt)
{
    // The first input is the salt plus the UTF-8 password, and each round hashes the salt with the
    // previous digest. A 16-byte salt gives "sha256$20000$", then 32 hex digits, "$", and 64 hex
    // digits.
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < kHashRounds; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    return QStringLiteral("sha256$%1$%2$%3")
        .arg(kHashRounds)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest.toHex()));
}

bool checkAdminPassword(const QString& password)
{
    const QString stored = setting(Setting::AdminPassword).toString();
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Anything not in four "$"-separated parts led by "sha256" fails without hashing.
    if (parts.size() != 4 || parts[0] != QLatin1String("sha256"))
        return false;
    // Each stored hash is checked with its own salt, and the recomputed string is compared whole,
    // rounds and salt included.
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    // Compare in constant time: a mismatch must not tell how many characters were right.
    const QByteArray a = hashPassword(password, salt).toLatin1();
    const QByteArray b = stored.toLatin1();
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void setAdminPassword(const QString& password)
{
    // Each new password gets 16 fresh bytes from the system generator as its salt.
    QByteArray salt(16, '\0');
    for (auto& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    setSetting(Setting::AdminPassword, hashPassword(password, salt));
}

} // namespace velk
