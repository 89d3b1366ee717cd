#pragma once

// What the tests of the window's start share: for each test a root folder of its own holding
// "start" with two pictures, the process's current folder while the test runs, where the tests
// make more folders, and a double-click that opens a folder in the folder list.

#include "catalogfixture.h"
#include "folderlist.h"

class StartFolderTest : public QObject
{
    Q_OBJECT

protected:
    QString makeFolder(const QString &relative, const QStringList &pictures)
    {
        const QString folder = m_root->filePath(relative);
        if (!QDir().mkpath(folder))
            return {};
        for (const QString &name : pictures) {
            if (!writePicture(QDir(folder).filePath(name)))
                return {};
        }
        return QDir(folder).canonicalPath();
    }

    void openFolderInDir1(tarvik &window, const QString &entry)
    {
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < window.Dir1->count(); ++i) {
            if (window.Dir1->item(i)->text().trimmed() == entry)
                item = window.Dir1->item(i);
        }
        QVERIFY2(item, qPrintable(u"no folder entry "_s + entry));
        window.Dir1->scrollToItem(item);
        QTest::mouseDClick(window.Dir1->viewport(), Qt::LeftButton, {},
                           window.Dir1->visualItemRect(item).center());
    }

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CatalogFixture> m_fixture;
    QString m_startFolder;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(makeFolder(u"start"_s, {u"here.jpg"_s, u"There.GIF"_s})));
        m_fixture = std::make_unique<CatalogFixture>();
    }

    void cleanup()
    {
        m_fixture.reset();
        QDir::setCurrent(m_startFolder);
        m_root.reset();
    }
};
