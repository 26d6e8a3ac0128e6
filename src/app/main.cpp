#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/sostituzione.h"
#include "shell/mdieditorvelk.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VelkEditor"));
    QApplication::setOrganizationName(QStringLiteral("VelkEditor"));

    // Standard buttons in Italian: "Sì", "No", "Annulla", "Apri".
    QTranslator qtItalian;
    if (qtItalian.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtItalian);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    velk::QtDialogs dialogs;
    velk::setDialogs(&dialogs);
    velk::installaRegoleTastiera();
    velk::ensureProgramFolders();
    // A program killed while its outputs took their places left the set half done: its files are
    // completed before anything reads them. One that cannot be is left to the next output in the
    // folder, which says why.
    try {
        velk::completaSostituzioni(velk::dumpFolder());
    } catch (const velk::Error&) { // NOLINT(bugprone-empty-catch)
    }

    velk::MDIEditorVelk window;
    window.show();
    return app.exec();
}
