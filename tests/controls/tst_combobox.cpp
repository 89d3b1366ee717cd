// The location box: typing completes from its list, inline and in a list under the box; Enter or
// Tab accepts; completing raises no more Change than the typing did, and text set by code is left
// alone. Keys are given to the window, which hands them to the box or to the list open over it.

#include "combobox.h"
#include "completinglineedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Counts the Enter presses that reach the window, past the controls.
class EnterCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Plays `steps` on the keyboard: "<Tab>", "<Enter>", "<Down>", "<Backspace>" and "<Escape>" are
// keys, anything else is typed.
void play(QWindow &window, const QStringList &steps)
{
    static const QHash<QString, Qt::Key> keys{{u"<Tab>"_s, Qt::Key_Tab},
                                              {u"<Enter>"_s, Qt::Key_Return},
                                              {u"<Down>"_s, Qt::Key_Down},
                                              {u"<Backspace>"_s, Qt::Key_Backspace},
                                              {u"<Escape>"_s, Qt::Key_Escape}};
    for (const QString &step : steps) {
        if (keys.contains(step)) {
            QTest::keyClick(&window, keys.value(step));
            continue;
        }
        for (const QChar character : step)
            QTest::keyClick(&window, character.toLatin1());
    }
}

} // namespace

class tst_ComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typingCompletes_data();
    void typingCompletes();
    void listShowsEveryMatchInTheListsOrder();
    void textSetByCodeIsNotCompleted();

private:
    QAbstractItemView *completionList() const;

    std::unique_ptr<QWidget> m_window;
    ComboBox *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    EnterCounter m_enters;
};

void tst_ComboBox::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 200);
    m_box = new ComboBox(m_window.get());
    m_box->setGeometry(10, 10, 250, 21);
    m_box->append({u"Tartu"_s, u"Tallinn"_s, u"Narva"_s, u"Tapa"_s});
    m_next = new QLineEdit(m_window.get());
    m_next->setGeometry(10, 40, 250, 21);
    m_window->installEventFilter(&m_enters);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_box->hasFocus());
}

void tst_ComboBox::cleanup()
{
    m_window.reset();
    m_enters.count = 0;
}

QAbstractItemView *tst_ComboBox::completionList() const
{
    return static_cast<CompletingLineEdit *>(m_box->lineEdit())->completions()->popup();
}

void tst_ComboBox::typingCompletes_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("stillInTheBox");
    QTest::addColumn<int>("entersPassedOn");

    // Each typed letter is one Change; completing and accepting add none.
    QTest::newRow("Tab accepts") << QStringList{u"Tal"_s, u"<Tab>"_s} << u"Tallinn"_s << 3 << false
                                 << 0;
    QTest::newRow("Enter accepts and is not passed on")
        << QStringList{u"Tal"_s, u"<Enter>"_s} << u"Tallinn"_s << 3 << true << 0;
    QTest::newRow("a second Enter is passed on")
        << QStringList{u"Tal"_s, u"<Enter>"_s, u"<Enter>"_s} << u"Tallinn"_s << 3 << true << 1;
    QTest::newRow("letter case ignored, the known spelling offered")
        << QStringList{u"tal"_s, u"<Tab>"_s} << u"Tallinn"_s << 3 << false << 0;
    QTest::newRow("the first in the list's order")
        << QStringList{u"Ta"_s, u"<Tab>"_s} << u"Tartu"_s << 2 << false << 0;
    QTest::newRow("typing on narrows")
        << QStringList{u"Ta"_s, u"p"_s, u"<Tab>"_s} << u"Tapa"_s << 3 << false << 0;
    QTest::newRow("picked in the list")
        << QStringList{u"Ta"_s, u"<Down>"_s, u"<Down>"_s, u"<Enter>"_s} << u"Tallinn"_s << 2 << true
        << 0;
    QTest::newRow("Backspace takes the offer away")
        << QStringList{u"Tal"_s, u"<Backspace>"_s, u"<Tab>"_s} << u"Tal"_s << 4 << false << 0;
    QTest::newRow("Escape closes the list, Enter still accepts")
        << QStringList{u"Tal"_s, u"<Escape>"_s, u"<Enter>"_s} << u"Tallinn"_s << 3 << true << 0;
    QTest::newRow("nothing known")
        << QStringList{u"Parnu"_s, u"<Tab>"_s} << u"Parnu"_s << 5 << false << 0;
    QTest::newRow("nothing known, Enter is passed on")
        << QStringList{u"Haapsalu"_s, u"<Enter>"_s} << u"Haapsalu"_s << 8 << true << 1;
    QTest::newRow("a known name typed whole")
        << QStringList{u"Narva"_s, u"<Tab>"_s} << u"Narva"_s << 5 << false << 0;
    // Nothing more is on offer: Enter goes on at once.
    QTest::newRow("a known name typed whole, Enter is passed on")
        << QStringList{u"Narva"_s, u"<Enter>"_s} << u"Narva"_s << 5 << true << 1;
    // Passing through the box changes nothing, whatever the list holds.
    QTest::newRow("only passing through")
        << QStringList{u"<Tab>"_s} << QString() << 0 << false << 0;
}

void tst_ComboBox::typingCompletes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(bool, stillInTheBox);
    QFETCH(int, entersPassedOn);

    QSignalSpy changed(m_box, &ComboBox::Change);
    play(*m_window->windowHandle(), steps);

    QCOMPARE(m_box->Text(), text);
    QCOMPARE(changed.size(), changes);
    QCOMPARE(m_box->hasFocus(), stillInTheBox);
    QCOMPARE(m_next->hasFocus(), !stillInTheBox);
    QCOMPARE(m_enters.count, entersPassedOn);
    // The list under the box is closed once the text is accepted or the box left.
    if (!steps.last().startsWith(u'<') || steps.last() == u"<Backspace>")
        return;
    QVERIFY(!completionList()->isVisible());
}

void tst_ComboBox::listShowsEveryMatchInTheListsOrder()
{
    play(*m_window->windowHandle(), {u"ta"_s});
    QAbstractItemView *list = completionList();
    QTRY_VERIFY(list->isVisible());
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown.append(list->model()->index(row, 0).data().toString());
    QCOMPARE(shown, (QStringList{u"Tartu"_s, u"Tallinn"_s, u"Tapa"_s}));
    // Offered inline: the first entry in its own letters, the rest after those typed selected.
    QCOMPARE(m_box->lineEdit()->text(), u"Tartu"_s);
    QCOMPARE(m_box->lineEdit()->selectedText(), u"rtu"_s);
}

void tst_ComboBox::textSetByCodeIsNotCompleted()
{
    QSignalSpy changed(m_box, &ComboBox::Change);
    m_box->setText(u"Ta"_s);
    QCOMPARE(m_box->Text(), u"Ta"_s);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!completionList()->isVisible());
    QVERIFY(!m_box->lineEdit()->hasSelectedText());
    // Enter then saves at once: nothing is on offer.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QCOMPARE(m_enters.count, 1);
    QCOMPARE(m_box->Text(), u"Ta"_s);
}

QTEST_MAIN(tst_ComboBox)
#include "tst_combobox.moc"
