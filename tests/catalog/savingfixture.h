#pragma once

// What the saving tests share: for each test a folder of real pictures last modified on
// 6 May 2004, the catalog window opened on it, and a click that selects a picture.

#include "catalogfixture.h"

class SavingTest : public QObject
{
    Q_OBJECT

protected:
    QString folder() const { return m_folder->path(); }

    tarvik &openWith(const QStringList &names)
    {
        if (!writePictures(folder(), names, m_fileTime))
            qWarning("could not write the pictures");
        m_fixture->remember(folder());
        return m_fixture->open();
    }

    void select(tarvik &window, const QString &name)
    {
        QVERIFY2(clickFile(*window.File1, name), qPrintable(name));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(9, 15)};

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_fixture = std::make_unique<CatalogFixture>();
    }

    void cleanup()
    {
        m_fixture.reset();
        m_folder.reset();
    }
};
