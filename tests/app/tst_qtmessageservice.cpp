// The boxes the operator sees: caption, text, icon and buttons as asked, and the button chosen
// comes back as the answer.
#include "app/QtMessageService.h"
#include "app/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <functional>
#include <QTest>

using namespace corvelle;
using platform::MessageButton;
using platform::MessageIcon;

namespace {

// Once a box is shown, hands it to answer (which must close it); polls the event loop the box
// runs, since exec() does not return before the box closes.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(std::function<void(QMessageBox &)> answer) : m_answer(std::move(answer))
    {
        // The timer lives on the thread that builds the answerer, so it only fires while that
        // thread runs an event loop, such as the nested one inside the box's exec().
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // No modal box is up yet, either because show() has not been called or because the box
            // is not on screen yet, so polling goes on.
            if (!box)
                return;
            // Stopping first keeps a later tick from handing the same box to answer a second time
            // while it is closing, so answer runs at most once.
            m_poll.stop();
            m_answer(*box);
        });
        m_poll.start();
    }

private:
    std::function<void(QMessageBox &)> m_answer;
    QTimer m_poll;
};

} // namespace

// These declarations let the enums be data columns and fetched values in the table-driven test.
Q_DECLARE_METATYPE(platform::MessageIcon)
Q_DECLARE_METATYPE(platform::MessageButton)

class TstQtMessageService : public QObject {
    Q_OBJECT
private slots:
    void showsAndAnswers_data();
    void showsAndAnswers();
    void portugueseButtonsOverTheWindow();
    void boxAskedFromAnotherThread();
};

void TstQtMessageService::showsAndAnswers_data()
{
    QTest::addColumn<MessageIcon>("icon");
    // A bit mask made by OR-ing MessageButton values, as the service's request takes it.
    QTest::addColumn<int>("buttons");
    // The icon and buttons the QMessageBox is expected to show for this row, kept as ints so they
    // compare with what the answerer reads off the box.
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<int>("qtButtons");
    QTest::addColumn<int>("press");   // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<MessageButton>("answer");

    QTest::newRow("information") << MessageIcon::Information << int(MessageButton::Ok) << int(QMessageBox::Information)
                                 << int(QMessageBox::Ok) << int(QMessageBox::Ok) << MessageButton::Ok;
    QTest::newRow("error") << MessageIcon::Error << int(MessageButton::Ok) << int(QMessageBox::Critical)
                           << int(QMessageBox::Ok) << int(QMessageBox::Ok) << MessageButton::Ok;
    QTest::newRow("question, yes") << MessageIcon::Question << (int(MessageButton::Yes) | int(MessageButton::No))
                                   << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
                                   << int(QMessageBox::Yes) << MessageButton::Yes;
    QTest::newRow("question, no") << MessageIcon::Question << (int(MessageButton::Yes) | int(MessageButton::No))
                                  << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
                                  << int(QMessageBox::No) << MessageButton::No;
    // Escape presses no button, and on a Yes/No box this row expects it to come back as No.
    QTest::newRow("question, escape") << MessageIcon::Question << (int(MessageButton::Yes) | int(MessageButton::No))
                                      << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No) << 0
                                      << MessageButton::No;
}

void TstQtMessageService::showsAndAnswers()
{
    QFETCH(MessageIcon, icon);
    QFETCH(int, buttons);
    QFETCH(int, qtIcon);
    QFETCH(int, qtButtons);
    QFETCH(int, press);
    QFETCH(MessageButton, answer);

    QString seenTitle, seenText;
    // The -1 values make the comparisons fail if the box was never shown.
    int seenIcon = -1, seenButtons = -1;
    // The answerer must exist before show() is called, because show() blocks until the box is
    // closed and only the answerer's timer can close it.
    BoxAnswerer answerer([&](QMessageBox &box) {
        seenTitle = box.windowTitle();
        seenText = box.text();
        seenIcon = int(box.icon());
        seenButtons = int(box.standardButtons());
        if (press)
            box.button(QMessageBox::StandardButton(press))->click();
        else
            QTest::keyClick(&box, Qt::Key_Escape);
    });

    app::QtMessageService service;
    // The text carries a carriage return, and the box is expected to show it as a newline:
    // "Primeira linha\rSegunda linha" becomes "Primeira linha\nSegunda linha".
    const MessageButton chosen = service.show({"Pergunta", "Primeira linha\rSegunda linha", icon, buttons});
    QCOMPARE(chosen, answer);
    QCOMPARE(seenTitle, QString("Pergunta"));
    QCOMPARE(seenText, QString("Primeira linha\nSegunda linha"));
    QCOMPARE(seenIcon, qtIcon);
    QCOMPARE(seenButtons, qtButtons);
}

// A box raised while no window is active (the export holds the window) still stands over the
// main window, and its buttons speak the program's language.
void TstQtMessageService::portugueseButtonsOverTheWindow()
{
    QVERIFY(app::installPortugueseTranslations(*QCoreApplication::instance()));
    QWidget window;
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    QWidget *parent = nullptr;
    QStringList texts;
    BoxAnswerer answerer([&](QMessageBox &box) {
        parent = box.parentWidget();
        // The ampersand marks a keyboard mnemonic, so a label such as "&Sim" is stripped to "Sim"
        // before comparing.
        for (QAbstractButton *b : box.buttons())
            texts << b->text().remove(u'&');
        box.button(QMessageBox::No)->click();
    });

    app::QtMessageService service;
    service.setParentWindow(&window);
    QCOMPARE(service.show({"Pergunta", "Deseja continuar com a exportação?", MessageIcon::Question,
                           int(MessageButton::Yes) | int(MessageButton::No)}),
             MessageButton::No);
    QCOMPARE(parent, &window);
    // Button order depends on the platform style, so sorting lets the comparison ignore it; "Não"
    // sorts before "Sim".
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
}

// The export asks its questions from its own thread: the box is shown on the window's thread,
// answered there, and the answer reaches the asking thread.
void TstQtMessageService::boxAskedFromAnotherThread()
{
    // It stays null, and the last comparison fails, if the box is never shown.
    QThread *shownOn = nullptr;
    BoxAnswerer answerer([&](QMessageBox &box) {
        shownOn = QThread::currentThread();
        box.button(QMessageBox::Yes)->click();
    });
    app::QtMessageService service;
    MessageButton answer = MessageButton::No;
    // show() runs on this new thread, away from the thread that owns the widgets.
    QThread *asker = QThread::create([&] {
        answer = service.show({"Pergunta", "Deseja continuar com a exportação?", MessageIcon::Question,
                               int(MessageButton::Yes) | int(MessageButton::No)});
    });
    // The main thread has to spin an event loop here, so the box can be shown on it and the
    // answerer's timer can fire, until the asking thread finishes.
    QEventLoop loop;
    connect(asker, &QThread::finished, &loop, &QEventLoop::quit);
    asker->start();
    loop.exec();
    // wait() makes sure the thread has fully stopped before it is deleted, and before answer,
    // which it wrote, is read here.
    asker->wait();
    delete asker;
    QCOMPARE(answer, MessageButton::Yes);
    // The box must have been shown on the application's main thread, not on the thread that asked.
    QCOMPARE(shownOn, QCoreApplication::instance()->thread());
}

// This builds the application object that the widgets and the event loops need, then runs each
// private slot as a test.
QTEST_MAIN(TstQtMessageService)
#include "tst_qtmessageservice.moc"
