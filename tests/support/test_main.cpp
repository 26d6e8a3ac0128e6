#ifdef VELK_GUI_TESTS
#include "gui/tastiera.h"

#include <QApplication>
#endif
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One main for the core tests (no windows) and one for the window tests, which run under Qt's
// offscreen platform so that they never need a display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Settings written by tests go to a test location, never the user's own; each run of the
    // tests has its own, so that tests running side by side never read each other's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir impostazioni;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impostazioni.path());
#ifdef VELK_GUI_TESTS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows answer Enter and the access keys as the program's do.
    velk::installaRegoleTastiera();
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("VelkEditorTest"));
    QCoreApplication::setApplicationName(QStringLiteral("VelkEditorTest"));
    return RUN_ALL_TESTS();
}
