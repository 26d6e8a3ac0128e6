#pragma once

#include <QString>
#include <QVariant>

namespace velk {

// Every setting of the program, each with its key and default in one table (settings.cpp).
enum class Setting {
    AdminPassword,        // salted hash; never the password itself
    IndirizzoCelex,       // base address of the EU law portal, no "/" at the end
    IndirizzoHudoc,       // base address of the human-rights court's case-law portal
    ClassificationFolder, // folder of "classificazione.mdb" and "DescrittoriA2000.txt"
    AnsiCodePage,
    OemCodePage,
    CartellaDizionari,    // folder of the Hunspell dictionaries ("it_IT.aff", "it_IT.dic", ...)
    ListaPersonale,       // file of the words the user added during the spelling checks
    GeometriaFinestra,    // where the main window was and how large, as it was last closed
    FinestraMassimizzata, // whether the main window was maximized when last closed
    StatoDocumento,       // the document editor's child window as last closed: maximized, or WxH
};

QString settingKey(Setting s);
QVariant settingDefault(Setting s);
QVariant setting(Setting s);
void setSetting(Setting s, const QVariant& value);
void resetSetting(Setting s);
// The file the settings are kept in.
QString settingsFilePath();

// The administrator password: only its salted hash is ever stored or compared.
QString hashPassword(const QString& password, const QByteArray& salt);
bool checkAdminPassword(const QString& password);
void setAdminPassword(const QString& password);

} // namespace velk
