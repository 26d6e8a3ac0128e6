#pragma once

#include <QString>

namespace velk {

// The classification scheme of a year box: a year that sorts before "2000" as text (an empty
// one included) takes the 1999 scheme, any other the 2000 scheme. So "999" and "99" are 2000.
// The editor's buttons, the loader, the dialogs' preparers and the save all apply this test.
inline bool usaSchema1999(const QString& txtAA)
{
    return txtAA.compare(u"2000") < 0;
}

// The pictures of the text buttons, files of the program folder: without "-r" the document has
// no text of the button's kind, with "-r" it has one.
inline const QString kImmagineWrite = QStringLiteral("write.bmp");
inline const QString kImmagineWriteR = QStringLiteral("write-r.bmp");
inline const QString kImmagineExport = QStringLiteral("export.bmp");
inline const QString kImmagineExportR = QStringLiteral("export-r.bmp");
inline const QString kImmagineNpad = QStringLiteral("npad.bmp");
inline const QString kImmagineNpadR = QStringLiteral("npad-r.bmp");
inline const QString kImmagineNpadwrit = QStringLiteral("npadwrit.bmp");
inline const QString kImmagineNpadwritR = QStringLiteral("npadwrit-r.bmp");

} // namespace velk
