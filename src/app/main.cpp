#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "platform/paths.h"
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

    velk::MDIEditorVelk window;
    window.show();
    return app.exec();
}
