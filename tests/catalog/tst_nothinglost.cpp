// Nothing is lost, whatever the order of saves, undos, redos and what other programs do to the
// folder meanwhile. A seeded random walk over a folder of real pictures checks after every step
// that each file not deleted from outside is there with its contents, that no two files became one,
// and that the file list shows what a fresh read of the folder shows.
//
// TARVIK_SEED repeats a walk (the seed is printed when a check fails); TARVIK_STEPS sets its
// length.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "diskfollower.h"
#include "picturerecord.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>

namespace {

const QString windowTitle = u"Tarvik tool"_s;

// A save as the walk saw it made, to foresee what undo and redo do.
struct Rename
{
    QString before;
    QString after;
};

int fromEnvironment(const char *name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_NothingLost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void randomWalk();

private:
    enum class Action
    {
        Save,
        Undo,
        Redo,
        RenameOutside,
        DeleteOutside,
        CreateOutside,
        Obstruct,
        ReadAgain,
    };

    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }
    QStringList onDisk() const
    {
        QStringList names = namesIn(m_folder);
        names.sort();
        return names;
    }
    quint32 below(quint32 bound) { return m_random.bounded(bound); }
    bool chance(int percent) { return int(below(100)) < percent; }

    Action pickAction();
    QString randomText(int maxLength);
    QString randomName();
    QString freeName();
    // A new picture at `name` whose bytes no other file ever had.
    void create(const QString &name);

    void save();
    void undoOrRedo(bool back);
    void renameOutside();
    void deleteOutside();
    void obstruct();
    void readAgain();
    // The watcher tells of the folder's changes and the list follows them.
    void catchUp();
    // What holds after every step.
    void checkFiles();
    void checkList(bool readAgain, const QStringList &listBefore);

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CatalogFixture> m_fixture;
    std::unique_ptr<FolderModel> m_fresh;
    tarvik *m_window = nullptr;
    QString m_folder;
    QString m_other;
    QRandomGenerator m_random;
    // The contents of every file that was not deleted from outside; each is unique.
    QSet<QByteArray> m_alive;
    QSet<QByteArray> m_used;
    quint32 m_nextColour = 1;
    // The saves, as the window's history should hold them.
    QList<Rename> m_saves;
    qsizetype m_done = 0;
    // What the walk did last, for the report of a failure.
    QStringList m_log;
};

void tst_NothingLost::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = QDir(m_root->path()).filePath(u"pictures"_s);
    m_other = QDir(m_root->path()).filePath(u"other"_s);
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(QDir().mkpath(m_other));
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_NothingLost::cleanup()
{
    m_fresh.reset();
    m_fixture.reset();
    m_root.reset();
    m_alive.clear();
    m_used.clear();
    m_saves.clear();
    m_done = 0;
    m_log.clear();
}

tst_NothingLost::Action tst_NothingLost::pickAction()
{
    // Files come and go at about the same rate, more of them going when the folder grows.
    const qsizetype files = m_alive.size();
    const int roll = int(below(100));
    if (roll < 40)
        return Action::Save;
    if (roll < 60)
        return Action::Undo;
    if (roll < 75)
        return Action::Redo;
    if (roll < 80)
        return Action::RenameOutside;
    if (roll < 86)
        return files > 4 ? Action::DeleteOutside : Action::CreateOutside;
    if (roll < 92)
        return files < 40 ? Action::CreateOutside : Action::DeleteOutside;
    if (roll < 97)
        return Action::Obstruct;
    return Action::ReadAgain;
}

QString tst_NothingLost::randomText(int maxLength)
{
    // Separators, the characters Windows refuses and letters beyond ASCII among plain ones.
    static const QString alphabet = u"abcdefgh xyz ?:<>|*\"\\;-.0123456789éß日"_s;
    const int length = int(below(quint32(maxLength) + 1));
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(below(quint32(alphabet.size()))));
    return text;
}

QString tst_NothingLost::randomName()
{
    static const QStringList extensions{u".jpg"_s, u".JPG"_s, u".bmp"_s, u".gif"_s, u".tif"_s};
    const QString extension = extensions.at(below(quint32(extensions.size())));
    const QString title = u"p%1"_s.arg(below(1000));
    switch (below(5)) {
    case 0:
        return u"IMG_%1"_s.arg(below(10000), 4, 10, QLatin1Char('0')) + extension;
    case 1: // a second field that is not a date
        return title + u";"_s + randomText(6) + u";"_s + randomText(6) + extension;
    case 2: // an impossible date
        return title + u";2021-02-29;"_s + randomText(6) + extension;
    default:
        return title + u";%1-%2-%3;"_s.arg(1990 + below(30)).arg(1 + below(12)).arg(1 + below(28)) +
               randomText(6) + u";"_s + randomText(8) + extension;
    }
}

QString tst_NothingLost::freeName()
{
    for (;;) {
        const QString name = randomName();
        if (!QFileInfo::exists(path(name)))
            return name;
    }
}

void tst_NothingLost::create(const QString &name)
{
    // A picture of one colour that no picture had before; a JPEG of a new colour may still come
    // out as the bytes of an earlier one, so those bytes are taken again.
    const QByteArray format = TestPictures::formatFor(name);
    QByteArray bytes;
    do {
        const quint32 colour = (m_nextColour++ * 2654435761U) & 0xFFFFFF;
        const QImage image = TestPictures::filled(QSize(4, 4), QColor::fromRgb(colour));
        if (format == "gif") {
            bytes = TestPictures::gifOf(image);
        } else {
            bytes.clear();
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(image.save(&buffer, format.constData()));
        }
    } while (m_used.contains(bytes));
    QVERIFY(writeText(path(name), bytes));
    m_used.insert(bytes);
    m_alive.insert(bytes);
}

void tst_NothingLost::randomWalk()
{
    const quint32 seed =
        quint32(fromEnvironment("TARVIK_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
    const int steps = fromEnvironment("TARVIK_STEPS", 3000);
    m_random.seed(seed);
    const auto report = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("The walk failed with TARVIK_SEED=%u; its last steps:\n%s", seed,
                  qPrintable(m_log.join(u'\n')));
    });

    for (int i = 0; i < 12; ++i) {
        create(freeName());
        if (QTest::currentTestFailed())
            return;
    }
    m_fixture->remember(m_folder);
    m_window = &m_fixture->open();
    m_fresh = std::make_unique<FolderModel>(m_fixture->files);
    m_fresh->setPattern(m_window->File1->Pattern());
    QVERIFY(m_fresh->open(m_folder));
    checkList(true, {});

    for (int step = 0; step < steps && !QTest::currentTestFailed(); ++step) {
        if (m_log.size() > 12)
            m_log.removeFirst();
        m_log.append(u"step %1:"_s.arg(step));
        const Action action = pickAction();
        if (action == Action::Save || action == Action::Undo || action == Action::Redo)
            catchUp();
        const QStringList listBefore = listed(*m_window->File1);
        bool windowReadTheList = false;
        switch (action) {
        case Action::Save:
            save();
            break;
        case Action::Undo:
            undoOrRedo(true);
            break;
        case Action::Redo:
            undoOrRedo(false);
            break;
        case Action::RenameOutside:
            renameOutside();
            break;
        case Action::DeleteOutside:
            deleteOutside();
            break;
        case Action::CreateOutside: {
            const QString name = freeName();
            m_log.last() += u" created "_s + name;
            create(name);
            break;
        }
        case Action::Obstruct:
            obstruct();
            break;
        case Action::ReadAgain:
            readAgain();
            windowReadTheList = true;
            break;
        }
        if (QTest::currentTestFailed())
            break;
        checkFiles();
        // A step the window took reads the list again; the outcome tells whether it did.
        windowReadTheList = windowReadTheList || m_log.last().endsWith(u"(read)"_s);
        checkList(windowReadTheList, listBefore);
    }
}

void tst_NothingLost::catchUp()
{
    // Time passes before the user acts again: the live list takes what other programs did, as
    // at the end of the calm after the watcher's notice.
    m_window->findChild<DiskFollower *>()->followTimer_Timeout();
}

void tst_NothingLost::save()
{
    tarvik &window = *m_window;
    if (window.File1->ListCount() == 0)
        return;
    const int row = int(below(quint32(window.File1->ListCount())));
    const QString name = window.File1->List(row);
    // Real clicks and keys on some steps; the handlers themselves on the rest, for speed.
    const bool byHand = chance(25);
    if (byHand)
        QVERIFY(clickFile(*window.File1, name));
    else
        window.File1->setListIndex(row);

    const QString description = randomText(10);
    if (chance(70)) {
        if (byHand) {
            QTest::mouseClick(window.picdescription, Qt::LeftButton);
            window.picdescription->selectAll();
            typeText(window.picdescription, description);
        } else {
            window.picdescription->setText(description);
        }
    }
    if (chance(30))
        window.piclocation->setText(randomText(8));
    if (chance(30)) {
        window.newsubj->setText(randomText(6));
        window.newsub_Click();
    }

    PictureRecord record;
    record.title = window.filename->text();
    record.date = window.dtpick->date();
    record.location = window.piclocation->Text();
    record.description = window.picdescription->text();
    record.subjects = itemTexts(*window.subjects);
    record.extension = SplitExtension(name).second;
    const QString composed = ComposeFileName(record, window.fieldSeparator());

    const QStringList disk = onDisk();
    const QByteArray contents = contentsOf(path(name));
    const qsizetype messages = m_fixture->reporter.messages.size();
    const qsizetype asked = m_fixture->questioner.asked.size();
    const bool answer = chance(50);
    m_fixture->questioner.answers = {answer};
    m_log.last() += u" save %1 as %2%3"_s.arg(name, composed, byHand ? u" by hand"_s : QString());

    if (byHand)
        QTest::keyClick(window.picdescription, Qt::Key_Return);
    else
        window.update_Click();
    m_fixture->questioner.answers.clear();

    const bool wasAsked = m_fixture->questioner.asked.size() > asked;
    const bool refused = m_fixture->reporter.messages.size() > messages;
    // Asked exactly when the name holds text the record cannot hold, and not when the save was
    // refused before it came to the question.
    QVERIFY(!wasAsked || !DroppedTexts(name, window.fieldSeparator()).isEmpty());
    QVERIFY(wasAsked || refused || DroppedTexts(name, window.fieldSeparator()).isEmpty());
    if ((wasAsked && !answer) || refused) {
        m_log.last() += refused ? u" (refused)"_s : u" (kept)"_s;
        QCOMPARE(onDisk(), disk);
        if (!refused)
            QCOMPARE(window.File1->List(window.File1->ListIndex()), name);
        return;
    }

    m_log.last() += u" (read)"_s;
    if (composed == name) {
        QCOMPARE(onDisk(), disk);
        return;
    }
    QStringList expected = disk;
    expected.removeOne(name);
    expected.append(composed);
    expected.sort();
    QCOMPARE(onDisk(), expected);
    QCOMPARE(contentsOf(path(composed)), contents);
    m_saves.resize(m_done);
    m_saves.append({name, composed});
    m_done = m_saves.size();
}

void tst_NothingLost::undoOrRedo(bool back)
{
    tarvik &window = *m_window;
    const bool byHand = chance(25);
    if (byHand) {
        // From the file list: a text box with typing of its own would take the key first.
        window.File1->setFocus();
        QTRY_VERIFY(window.File1->hasFocus());
    }
    const qsizetype messages = m_fixture->reporter.messages.size();
    const QStringList disk = onDisk();
    m_log.last() += back ? u" undo"_s : u" redo"_s;

    const bool nothing = back ? m_done == 0 : m_done == m_saves.size();
    Rename step;
    if (!nothing)
        step = back ? m_saves.at(m_done - 1) : m_saves.at(m_done);
    const QString from = back ? step.after : step.before;
    const QString to = back ? step.before : step.after;
    const bool possible = !nothing && QFileInfo::exists(path(from)) && !QFileInfo::exists(path(to));
    const QByteArray contents = possible ? contentsOf(path(from)) : QByteArray();

    if (byHand) {
        QTest::keyClick(window.File1, Qt::Key_Z,
                        back ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    } else if (back) {
        window.undoSave->trigger();
    } else {
        window.redoSave->trigger();
    }

    if (nothing) {
        m_log.last() += u" (nothing)"_s;
        QCOMPARE(window.windowTitle(), windowTitle + (back ? u" \u2014 nothing to undo"_s
                                                           : u" \u2014 nothing to redo"_s));
        QCOMPARE(m_fixture->reporter.messages.size(), messages);
        QCOMPARE(onDisk(), disk);
        return;
    }
    if (!possible) {
        m_log.last() += u" %1 to %2 (refused)"_s.arg(from, to);
        QCOMPARE(m_fixture->reporter.messages.size(), messages + 1);
        QVERIFY2(m_fixture->reporter.messages.last().contains(from),
                 qPrintable(m_fixture->reporter.messages.last()));
        QCOMPARE(onDisk(), disk);
        QCOMPARE(window.windowTitle(), windowTitle);
        return;
    }
    m_log.last() += u" %1 to %2 (read)"_s.arg(from, to);
    QCOMPARE(m_fixture->reporter.messages.size(), messages);
    QStringList expected = disk;
    expected.removeOne(from);
    expected.append(to);
    expected.sort();
    QCOMPARE(onDisk(), expected);
    QCOMPARE(contentsOf(path(to)), contents);
    QCOMPARE(window.File1->List(window.File1->ListIndex()), to);
    QCOMPARE(window.windowTitle(),
             windowTitle + (back ? u" \u2014 undone: "_s : u" \u2014 redone: "_s) + to);
    m_done += back ? -1 : 1;
}

void tst_NothingLost::renameOutside()
{
    const QStringList disk = onDisk();
    if (disk.isEmpty())
        return;
    const QString name = disk.at(below(quint32(disk.size())));
    const QString newName = freeName();
    m_log.last() += u" renamed %1 to %2 outside"_s.arg(name, newName);
    QVERIFY(QFile::rename(path(name), path(newName)));
}

void tst_NothingLost::deleteOutside()
{
    const QStringList disk = onDisk();
    if (disk.isEmpty())
        return;
    const QString name = disk.at(below(quint32(disk.size())));
    m_log.last() += u" deleted "_s + name;
    QVERIFY(m_alive.remove(contentsOf(path(name))));
    QVERIFY(QFile::remove(path(name)));
}

void tst_NothingLost::obstruct()
{
    // Stands in the way of the next undo or redo: its file renamed away, or its other name taken.
    const bool back = chance(50);
    if (back ? m_done == 0 : m_done == m_saves.size())
        return;
    const Rename step = back ? m_saves.at(m_done - 1) : m_saves.at(m_done);
    const QString from = back ? step.after : step.before;
    const QString to = back ? step.before : step.after;
    if (chance(50) && QFileInfo::exists(path(from))) {
        const QString newName = freeName();
        m_log.last() += u" renamed %1 to %2 outside"_s.arg(from, newName);
        QVERIFY(QFile::rename(path(from), path(newName)));
    } else if (!QFileInfo::exists(path(to))) {
        m_log.last() += u" created "_s + to;
        create(to);
    }
}

void tst_NothingLost::readAgain()
{
    m_log.last() += u" opened the folder again"_s;
    m_window->directory->setText(m_other);
    m_window->directory->setText(m_folder);
    QCOMPARE(m_window->File1->Path(), m_folder);
}

void tst_NothingLost::checkFiles()
{
    // Every file there with its contents, none twice, none more.
    QList<QByteArray> contents;
    const QStringList disk = onDisk();
    for (const QString &name : disk)
        contents.append(contentsOf(path(name)));
    const QSet<QByteArray> distinct(contents.begin(), contents.end());
    QCOMPARE(contents.size(), distinct.size());
    QVERIFY2(distinct == m_alive,
             qPrintable(u"%1 files, %2 expected"_s.arg(distinct.size()).arg(m_alive.size())));
    QCOMPARE(namesIn(m_other), QStringList());
}

void tst_NothingLost::checkList(bool readAgain, const QStringList &listBefore)
{
    const QStringList shown = listed(*m_window->File1);
    if (!readAgain) {
        QCOMPARE(shown, listBefore);
        return;
    }
    QVERIFY(m_fresh->reread());
    QCOMPARE(shown, m_fresh->names());
}

QTEST_MAIN(tst_NothingLost)
#include "tst_nothinglost.moc"
