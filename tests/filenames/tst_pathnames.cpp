/*
 * Checks that JoinPath puts a name after a folder with one separator between them. A folder that
 * already ends in a separator, such as "/" or "C:/", gains no second one, and a name holding ";"
 * and empty fields is kept as it is. joinPath_data gives the rows, and joinPath compares each
 * result.
 */
#include "pathnames.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_PathNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void joinPath_data();
    void joinPath();
};

void tst_PathNames::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    QTest::newRow("folder") << u"/home/anna/Pictures"_s << u"a.jpg"_s
                            << u"/home/anna/Pictures/a.jpg"_s;
    QTest::newRow("root folder") << u"/"_s << u"a.jpg"_s << u"/a.jpg"_s;
    QTest::newRow("drive root") << u"C:/"_s << u"a.jpg"_s << u"C:/a.jpg"_s;
    QTest::newRow("name with separators of the record")
        << u"/p"_s << u"t;2001-1-2;;.jpg"_s << u"/p/t;2001-1-2;;.jpg"_s;
#ifdef Q_OS_WIN
    // On Windows a trailing backslash is already a separator, so "C:\" with "a.jpg" gives
    // "C:\a.jpg" with no "/" added.
    QTest::newRow("folder ending in a backslash") << u"C:\\"_s << u"a.jpg"_s << u"C:\\a.jpg"_s;
#else
    // A backslash is a character of the folder's name here, not a separator.
    QTest::newRow("folder ending in a backslash")
        << u"/p/odd\\"_s << u"a.jpg"_s << u"/p/odd\\/a.jpg"_s;
#endif
}

void tst_PathNames::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(JoinPath(folder, name), path);
}

QTEST_GUILESS_MAIN(tst_PathNames)
#include "tst_pathnames.moc"
