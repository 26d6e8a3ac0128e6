#pragma once

#include <QString>

#include <exception>
#include <string>

namespace velk {

// Error numbers the commands test for. They keep the values the indexing staff know from the
// messages of the original program, so support can recognise them over the phone.
enum ErrorNumber : int {
    ErrOverflow = 6,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrPathFileAccess = 75,
    ErrObjectNotSet = 91,
    ErrInvalidUseOfNull = 94,
    ErrObjectNotFound = 3011,
    ErrNotAnIndex = 3015,
    ErrDuplicateKey = 3022,
    ErrNoCurrentRecord = 3021,
    ErrDatabaseNotFound = 3024,
    ErrDiskFull = 3026,
    ErrReadOnlyArchive = 3027,
    ErrDiskOrNetwork = 3043,
    ErrFileInUse = 3045,
    ErrDamagedArchive = 3049,
    ErrInvalidOperation = 3219,
    ErrItemNotFound = 3265,
    ErrUpdateWithoutEdit = 3020,
    ErrNotAnArchive = 3343,
    ErrObjectInvalid = 3420,
    ErrNewerArchive = 3447,
    ErrEngine = 3000,
    ErrCancel = 32755,
};

// Italian description of an error number; `detail` fills the object name where the message
// names one (a file, a table, a column).
QString errorDescription(int number, const QString& detail = {});

class Error : public std::exception {
  public:
    explicit Error(int number, const QString& detail = {});
    Error(int number, const QString& detail, const QString& description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& detail() const noexcept { return m_detail; }
    const char* what() const noexcept override { return m_what.c_str(); }

  private:
    int m_number;
    QString m_detail;
    QString m_description;
    std::string m_what;
};

} // namespace velk
