// The location box: typing completes from its list in a list under the box, and the box holds
// what was typed until Enter, Tab, Right or a click takes the entry offered; completing raises no
// more Change than the typing did, and text set by code is left alone. Keys are given to the
// window, which hands them to the box or to the list open over it.

#include "combobox.h"
#include "completinglineedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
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

// Plays `steps` on the keyboard: "<Tab>", "<Enter>", "<Up>", "<Down>", "<Right>", "<Left>",
// "<Backspace>" and "<Escape>" are keys, anything else is typed.
void play(QWindow &window, const QStringList &steps)
{
    static const QHash<QString, Qt::Key> keys{{u"<Tab>"_s, Qt::Key_Tab},
                                              {u"<Enter>"_s, Qt::Key_Return},
                                              {u"<Up>"_s, Qt::Key_Up},
                                              {u"<Down>"_s, Qt::Key_Down},
                                              {u"<Right>"_s, Qt::Key_Right},
                                              {u"<Left>"_s, Qt::Key_Left},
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

// Clicks the middle of `control` through the window system, as the mouse does: a list open over
// the window sees the press first.
void clickThroughTheWindow(QWidget &control)
{
    QWidget *window = control.window();
    const QPoint centre = control.mapTo(window, control.rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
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
    void clickInTheListTakesTheEntry();
    void clickElsewhereTakesNothing();
    void textSetByCodeIsNotCompleted();
    void plainBoxCompletesFromAnyList();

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
    QTest::addColumn<bool>("listOpen");

    // Each typed letter is one Change; completing and accepting add none.
    QTest::newRow("Tab accepts") << QStringList{u"Tal"_s, u"<Tab>"_s} << u"Tallinn"_s << 3 << false
                                 << 0 << false;
    QTest::newRow("Enter accepts and is not passed on")
        << QStringList{u"Tal"_s, u"<Enter>"_s} << u"Tallinn"_s << 3 << true << 0 << false;
    QTest::newRow("a second Enter is passed on")
        << QStringList{u"Tal"_s, u"<Enter>"_s, u"<Enter>"_s} << u"Tallinn"_s << 3 << true << 1
        << false;
    QTest::newRow("Right at the end accepts")
        << QStringList{u"Tal"_s, u"<Right>"_s} << u"Tallinn"_s << 3 << true << 0 << false;
    // Within the text Right only moves the cursor; the offer stands.
    QTest::newRow("Right within the text moves the cursor")
        << QStringList{u"Tal"_s, u"<Left>"_s, u"<Right>"_s} << u"Tal"_s << 3 << true << 0 << true;
    QTest::newRow("letter case ignored, the known spelling offered")
        << QStringList{u"tal"_s, u"<Tab>"_s} << u"Tallinn"_s << 3 << false << 0 << false;
    QTest::newRow("the first in the list's order")
        << QStringList{u"Ta"_s, u"<Tab>"_s} << u"Tartu"_s << 2 << false << 0 << false;
    QTest::newRow("typing on narrows")
        << QStringList{u"Ta"_s, u"p"_s, u"<Tab>"_s} << u"Tapa"_s << 3 << false << 0 << false;
    // The first entry is offered from the start: Down goes to the second.
    QTest::newRow("picked in the list") << QStringList{u"Ta"_s, u"<Down>"_s, u"<Enter>"_s}
                                        << u"Tallinn"_s << 2 << true << 0 << false;
    QTest::newRow("Up and Down move the offer")
        << QStringList{u"Ta"_s, u"<Down>"_s, u"<Down>"_s, u"<Up>"_s, u"<Tab>"_s} << u"Tallinn"_s
        << 2 << false << 0 << false;
    QTest::newRow("Up stays on the first entry")
        << QStringList{u"Ta"_s, u"<Up>"_s, u"<Enter>"_s} << u"Tartu"_s << 2 << true << 0 << false;
    QTest::newRow("Down stays on the last entry")
        << QStringList{u"Ta"_s, u"<Down>"_s, u"<Down>"_s, u"<Down>"_s, u"<Enter>"_s} << u"Tapa"_s
        << 2 << true << 0 << false;
    // A typed letter taken away: the list offers for the shorter text.
    QTest::newRow("Backspace takes a typed letter away")
        << QStringList{u"Tal"_s, u"<Backspace>"_s, u"<Tab>"_s} << u"Tartu"_s << 4 << false << 0
        << false;
    QTest::newRow("Escape closes the list and keeps the text, Enter is passed on")
        << QStringList{u"Tal"_s, u"<Escape>"_s, u"<Enter>"_s} << u"Tal"_s << 3 << true << 1
        << false;
    QTest::newRow("Escape keeps the letters typed")
        << QStringList{u"tal"_s, u"<Escape>"_s, u"<Tab>"_s} << u"tal"_s << 3 << false << 0 << false;
    QTest::newRow("nothing known")
        << QStringList{u"Parnu"_s, u"<Tab>"_s} << u"Parnu"_s << 5 << false << 0 << false;
    QTest::newRow("nothing known, Enter is passed on")
        << QStringList{u"Haapsalu"_s, u"<Enter>"_s} << u"Haapsalu"_s << 8 << true << 1 << false;
    QTest::newRow("a known name typed whole")
        << QStringList{u"Narva"_s, u"<Tab>"_s} << u"Narva"_s << 5 << false << 0 << false;
    // Nothing more is on offer: Enter goes on at once.
    QTest::newRow("a known name typed whole, Enter is passed on")
        << QStringList{u"Narva"_s, u"<Enter>"_s} << u"Narva"_s << 5 << true << 1 << false;
    // Passing through the box changes nothing, whatever the list holds.
    QTest::newRow("only passing through")
        << QStringList{u"<Tab>"_s} << QString() << 0 << false << 0 << false;
}

void tst_ComboBox::typingCompletes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(bool, stillInTheBox);
    QFETCH(int, entersPassedOn);
    QFETCH(bool, listOpen);

    QSignalSpy changed(m_box, &ComboBox::Change);
    play(*m_window->windowHandle(), steps);

    QCOMPARE(m_box->Text(), text);
    QCOMPARE(changed.size(), changes);
    QCOMPARE(m_box->hasFocus(), stillInTheBox);
    QCOMPARE(m_next->hasFocus(), !stillInTheBox);
    QCOMPARE(m_enters.count, entersPassedOn);
    // The list under the box is closed once the text is accepted or the box left.
    QCOMPARE(completionList()->isVisible(), listOpen);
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
    // The first is offered, highlighted in the list; the box holds what was typed.
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(m_box->lineEdit()->text(), u"ta"_s);
    QVERIFY(!m_box->lineEdit()->hasSelectedText());
}

void tst_ComboBox::clickInTheListTakesTheEntry()
{
    QSignalSpy changed(m_box, &ComboBox::Change);
    play(*m_window->windowHandle(), {u"ta"_s});
    QAbstractItemView *list = completionList();
    QTRY_VERIFY(list->isVisible());

    const QModelIndex tapa = list->model()->index(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(tapa).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(m_box->Text(), u"Tapa"_s);
    QCOMPARE(changed.size(), 2);
    QVERIFY(m_box->hasFocus());
}

// A click on another control, such as the button that saves, leaves the text as typed.
void tst_ComboBox::clickElsewhereTakesNothing()
{
    play(*m_window->windowHandle(), {u"Bay"_s});
    m_box->append({u"Bayside"_s});
    play(*m_window->windowHandle(), {u"<Backspace>"_s, u"y"_s});
    QTRY_VERIFY(completionList()->isVisible());
    QCOMPARE(completionList()->currentIndex().data().toString(), u"Bayside"_s);

    clickThroughTheWindow(*m_next);
    QTRY_VERIFY(!completionList()->isVisible());
    // The press that closes the list may stop there; a second one reaches the control.
    clickThroughTheWindow(*m_next);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->Text(), u"Bay"_s);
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

    // Text set while the list is open closes it: what it offered was for other text.
    play(*m_window->windowHandle(), {u"<Backspace>"_s});
    QTRY_VERIFY(completionList()->isVisible());
    m_box->setText(u"Narva"_s);
    QVERIFY(!completionList()->isVisible());
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QCOMPARE(m_enters.count, 2);
    QCOMPARE(m_box->Text(), u"Narva"_s);
}

// The box on its own, as the window's new-subject box completes from the known subjects.
void tst_ComboBox::plainBoxCompletesFromAnyList()
{
    QStringListModel subjects({u"family"_s, u"sea"_s, u"snow"_s});
    auto *box = new CompletingLineEdit(&subjects, m_window.get());
    box->setGeometry(10, 70, 250, 21);
    box->show();
    QWidget::setTabOrder(m_next, box);
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QAbstractItemView *list = box->completions()->popup();

    play(*m_window->windowHandle(), {u"S"_s});
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(box->text(), u"S"_s);
    play(*m_window->windowHandle(), {u"<Down>"_s, u"<Enter>"_s});
    QCOMPARE(box->text(), u"snow"_s);
    QCOMPARE(m_enters.count, 0);
    // Nothing more on offer: the next Enter goes on to the window.
    play(*m_window->windowHandle(), {u"<Enter>"_s});
    QCOMPARE(m_enters.count, 1);

    // Tab takes the entry offered and goes on.
    box->clear();
    play(*m_window->windowHandle(), {u"se"_s});
    QTRY_VERIFY(list->isVisible());
    play(*m_window->windowHandle(), {u"<Tab>"_s});
    QCOMPARE(box->text(), u"sea"_s);
    QVERIFY(!box->hasFocus());
    QVERIFY(!list->isVisible());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());

    // Typed on and left by a click: the box keeps what was typed.
    box->clear();
    play(*m_window->windowHandle(), {u"fam"_s});
    QTRY_VERIFY(list->isVisible());
    clickThroughTheWindow(*m_next);
    QTRY_VERIFY(!list->isVisible());
    clickThroughTheWindow(*m_next);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(box->text(), u"fam"_s);
}

QTEST_MAIN(tst_ComboBox)
#include "tst_combobox.moc"
