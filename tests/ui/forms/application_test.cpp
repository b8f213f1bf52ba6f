// The application object and the form base: the handler runner and its
// error box, the moments of the create, show and destroy handlers, the main
// window ending the loop, modal showing, centring, and a fixed form in the
// window states a window system may impose.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "support/widget_render.h"

namespace {

// Checks the application object and its forms in a running event loop, with error boxes recorded
// instead of shown. Handlers write into one shared journal, so the order of creating, showing and
// destroying can be compared as a list. Since Run and ShowModal block, a test queues a zero timer
// beforehand that acts from inside the loop and closes the window to let the call return. The
// later tests hold a form to its fixed size while the program or the window system gives it
// another.
TEST(HandlerRunner, ShowsWhateverAHandlerThrowsInTheErrorBoxAndReturns)
{
    struct Case {
        void (*raise)();
        const char* message;
    };
    // The message comes from what was thrown: the path is put into the text, the code 13 is not
    // shown, a failed allocation gets plain words, and a thrown number, which has no text of its
    // own, becomes "Unknown error".
    const Case cases[] = {
        {[] { throw pixmoor::FileOpenError("/gone/a.bmp"); }, "Cannot open file /gone/a.bmp"},
        {[] { throw pixmoor::InvalidBitmapError(); }, "Bitmap image is not valid"},
        {[] { throw pixmoor::InOutError("Permission denied", 13); }, "Permission denied"},
        {[] { throw std::bad_alloc(); }, "Out of memory"},
        {[] { throw std::runtime_error("odd"); }, "odd"},
        {[] { throw 42; }, "Unknown error"},
    };
    TApplication app;
    app.setTitle("Pixmoor!");
    for (const Case& c : cases) {
        // A new recorder for each case, so that exactly one box is expected each time.
        BoxRecorder recorder;
        bool after = false;
        runHandler(c.raise);
        // Reached only if runHandler lets no exception out; the check on it below states that the
        // caller goes on.
        after = true;
        ASSERT_EQ(recorder.boxes.size(), 1u) << c.message;
        EXPECT_EQ(recorder.boxes[0].kind, TMsgDlgType::mtError);
        EXPECT_EQ(recorder.boxes[0].title, "Pixmoor!");
        EXPECT_EQ(recorder.boxes[0].text, c.message);
        EXPECT_TRUE(after);
    }
}

TEST(HandlerRunner, AHandlerThatEndsNormallyShowsNothing)
{
    TApplication app;
    BoxRecorder recorder;
    int runs = 0;
    runHandler([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(recorder.boxes.empty());
}

// Here the title comes from the kind of the box, whereas the handler runner uses the application's
// title.
TEST(MessageDlg, TitlesTheBoxByItsKind)
{
    BoxRecorder recorder;
    MessageDlg("You must select a glyph.", TMsgDlgType::mtWarning);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].kind, TMsgDlgType::mtWarning);
    EXPECT_EQ(recorder.boxes[0].title, "Warning");
    EXPECT_EQ(recorder.boxes[0].text, "You must select a glyph.");
}

// Forms that write each handler's run into one shared log.
std::vector<std::string> journal;

class FirstForm : public TForm {
public:
    FirstForm()
    {
        // Set in the constructor, so that the handler is in place when CreateForm calls it on the
        // finished form.
        OnCreate = [](QObject*) { journal.push_back("create first"); };
        OnShow = [](QObject*) { journal.push_back("show first"); };
        OnDestroy = [](QObject*) { journal.push_back("destroy first"); };
    }
};

class SecondForm : public TForm {
public:
    SecondForm()
    {
        OnCreate = [](QObject*) { journal.push_back("create second"); };
        OnShow = [](QObject*) { journal.push_back("show second"); };
        OnDestroy = [](QObject*) { journal.push_back("destroy second"); };
    }
};

// CreateForm fills these and the application's end sets them to null again, so each test starts
// with both empty. Being global, they can be used in timer callbacks that capture nothing.
FirstForm* firstForm = nullptr;
SecondForm* secondForm = nullptr;

TEST(Application, RunsHandlersAtTheirMomentsAndClosingTheMainWindowEndsTheLoop)
{
    // The journal is shared by the tests and may still hold the lines of an earlier one.
    journal.clear();
    {
        // Lives in a block of its own so that its end, which destroys the forms, can be checked in
        // the journal afterwards.
        TApplication app;
        app.CreateForm(firstForm);
        // The create handler ran inside CreateForm, before the next form existed.
        EXPECT_EQ(journal, std::vector<std::string>{"create first"});
        EXPECT_EQ(secondForm, nullptr);
        app.CreateForm(secondForm);
        // The form created first is the main one; creating it does not show it.
        EXPECT_EQ(app.MainForm(), firstForm);
        EXPECT_FALSE(firstForm->isVisible());

        // Queued now but run only when the loop turns, which is why "loop" stands after "show
        // first" in the journal.
        QTimer::singleShot(0, [&] {
            journal.push_back("loop");
            firstForm->close();
        });
        app.Run();
        // Only the main window was shown; closing it ended Run.
        EXPECT_EQ(journal, (std::vector<std::string>{"create first", "create second", "show first", "loop"}));
        EXPECT_FALSE(secondForm->isVisible());
    }
    // Destroyed newest first, each reference cleared.
    EXPECT_EQ(journal, (std::vector<std::string>{"create first", "create second", "show first", "loop",
                                                 "destroy second", "destroy first"}));
    EXPECT_EQ(firstForm, nullptr);
    EXPECT_EQ(secondForm, nullptr);
}

TEST(Application, ClosingASecondWindowDoesNotEndTheLoop)
{
    TApplication app;
    app.CreateForm(firstForm);
    app.CreateForm(secondForm);
    bool stillRunning = false;
    QTimer::singleShot(0, [&] {
        secondForm->show();
        secondForm->close();
        // Read while the main window is still open, since closing that one ends the loop whatever
        // the second window did.
        stillRunning = !app.Terminated();
        firstForm->close();
    });
    app.Run();
    EXPECT_TRUE(stillRunning);
}

class FailingShowForm : public TForm {
public:
    FailingShowForm()
    {
        OnShow = [](QObject*) { throw pixmoor::InvalidBitmapError(); };
    }
};

TEST(Form, AFailingShowHandlerIsReportedAndTheWindowShowsAllTheSame)
{
    // CreateForm writes to this pointer now and the application clears it at its end, so the two
    // must be destroyed in this order.
    FailingShowForm* form = nullptr;  // outlives the application, which clears it
    TApplication app;
    app.setTitle("Pixmoor!");
    app.CreateForm(form);
    BoxRecorder recorder;
    bool visibleInLoop = false;
    QTimer::singleShot(0, [&] {
        // Noted inside the loop, because the form is closed by the time Run returns.
        visibleInLoop = form->isVisible();
        form->close();
    });
    app.Run();
    EXPECT_TRUE(visibleInLoop);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Bitmap image is not valid");
}

TEST(Form, ShowModalReturnsTheResultGivenAndTheCloseBoxCancels)
{
    TApplication app;
    app.CreateForm(firstForm);
    app.CreateForm(secondForm);
    // Drops the lines of creation, so that only those of showing are compared at the end.
    journal.clear();

    // Must be queued before ShowModal, which blocks until the form has a result; the callback runs
    // in the modal loop.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(secondForm->isVisible());
        EXPECT_TRUE(secondForm->isModal());
        secondForm->setModalResult(mrOk);
    });
    EXPECT_EQ(secondForm->ShowModal(), mrOk);
    EXPECT_FALSE(secondForm->isVisible());

    // Closing without a result gives mrCancel, and the earlier mrOk does not linger from one
    // showing to the next.
    QTimer::singleShot(0, [] { secondForm->close(); });
    EXPECT_EQ(secondForm->ShowModal(), mrCancel);
    EXPECT_FALSE(secondForm->isVisible());
    // The show handler runs at each showing.
    EXPECT_EQ(journal, (std::vector<std::string>{"show second", "show second"}));
    // Neither the result nor the close box of a modal form ends the application.
    EXPECT_FALSE(app.Terminated());
}

TEST(Form, IsCentredAtItsFirstShowingOnlyAndHoldsAFixedClientSize)
{
    TApplication app;
    app.CreateForm(firstForm);
    firstForm->setFixedClientSize(553, 284);
    firstForm->setCaption("Pixmoor!   []");
    firstForm->show();
    const QRect area = firstForm->screen()->availableGeometry();
    // Centred frame and all, once the frame is known.
    ASSERT_NE(firstForm->frameGeometry().size(), firstForm->size());
    // One pixel of play, as the centre of an even width or height falls between two pixels.
    EXPECT_NEAR(firstForm->frameGeometry().center().x(), area.center().x(), 1);
    EXPECT_NEAR(firstForm->frameGeometry().center().y(), area.center().y(), 1);
    EXPECT_EQ(firstForm->windowTitle(), QStringLiteral("Pixmoor!   []"));

    // The fixed client size wins over a later resize by the program.
    firstForm->resize(700, 500);
    EXPECT_EQ(firstForm->size(), QSize(553, 284));

    firstForm->hide();
    // A place unlike the centred one, so that centring again at the second showing would be seen.
    firstForm->move(area.left() + 5, area.top() + 7);
    firstForm->show();
    EXPECT_EQ(firstForm->pos(), QPoint(area.left() + 5, area.top() + 7));
}

// The window system's word reaches the form through the event loop.
void settle()
{
    // Several rounds, as handling one event may post another that has to be handled too.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

TEST(Form, AFixedWindowHasNoGreatestSizeWhereTheFormHoldsItsSizeItself)
{
    TApplication app;
    app.CreateForm(firstForm);
    // Offscreen, as on X11, the window system keeps the size.
    EXPECT_FALSE(firstForm->HoldsOwnSize());
    firstForm->setFixedClientSize(553, 284);
    firstForm->show();
    ASSERT_NE(firstForm->windowHandle(), nullptr);
    // Equal least and greatest sizes are how the window system is told that the window cannot be
    // resized.
    EXPECT_EQ(firstForm->windowHandle()->minimumSize(), QSize(553, 284));
    EXPECT_EQ(firstForm->windowHandle()->maximumSize(), QSize(553, 284));

    // From here the form itself refuses other sizes. Its window keeps the least size but has no
    // upper limit, as QWIDGETSIZE_MAX is Qt's value for none.
    firstForm->setHoldsOwnSize(true);
    EXPECT_EQ(firstForm->windowHandle()->minimumSize(), QSize(553, 284));
    EXPECT_EQ(firstForm->windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(firstForm->size(), QSize(553, 284));
    // Asked by the program or given by the window system in the normal
    // state, another size is declined.
    firstForm->resize(700, 500);
    EXPECT_EQ(firstForm->size(), QSize(553, 284));
    // Goes to the window below the widget, the way a size given by the window system arrives, so
    // the form must put its own size back after the fact.
    firstForm->windowHandle()->resize(640, 480);
    settle();
    EXPECT_EQ(firstForm->size(), QSize(553, 284));
    EXPECT_EQ(firstForm->windowHandle()->size(), QSize(553, 284));

    // Switching back while the window is shown sets the limit again at once.
    firstForm->setHoldsOwnSize(false);
    EXPECT_EQ(firstForm->windowHandle()->maximumSize(), QSize(553, 284));
    EXPECT_EQ(firstForm->size(), QSize(553, 284));
}

TEST(Form, AFixedFormMaximisedOrFullScreenKeepsItsControlsFillsTheRestWithItsFaceAndReturns)
{
    for (const bool holdsOwnSize : {true, false}) {
        SCOPED_TRACE(holdsOwnSize ? "the form holds its size" : "the window system holds the size");
        // Each mode gets a new application and form, so no window state carries over.
        TApplication app;
        app.CreateForm(firstForm);
        firstForm->setHoldsOwnSize(holdsOwnSize);
        firstForm->setFixedClientSize(553, 284);
        auto* control = new QWidget(firstForm);
        // Covers x 8 to 547 and y 8 to 230, which leaves a margin of bare form all round.
        control->setGeometry(8, 8, 540, 223);
        control->setBackgroundRole(QPalette::Window);
        control->setAutoFillBackground(true);
        QPalette ink = control->palette();
        // A blue unlike the form's face, so that one pixel tells whether control or form was drawn
        // there.
        ink.setColor(QPalette::Window, QColor(0, 0, 128));
        control->setPalette(ink);
        firstForm->show();
        settle();
        // Taken at (2, 2), in the margin left of the control. This is the colour the added area
        // must have later.
        const QColor face = widget_render::rendered(*firstForm).pixelColor(2, 2);
        ASSERT_NE(face, QColor(0, 0, 128));

        struct State {
            const char* name;
            void (QWidget::*show)();
            QSize given;
        };
        const QScreen& screen = *firstForm->screen();
        // A maximised window is held to the area free of panels, a full-screen one to the whole
        // screen.
        const State states[] = {
            {"maximised", &QWidget::showMaximized, screen.availableGeometry().size()},
            {"full screen", &QWidget::showFullScreen, screen.geometry().size()},
        };
        for (const State& state : states) {
            SCOPED_TRACE(state.name);
            (firstForm->*state.show)();
            settle();
            // The size the window system gave, frame and all.
            const QSize size = firstForm->size();
            EXPECT_EQ(firstForm->windowHandle()->size(), size);
            EXPECT_GT(size.width(), 553);
            EXPECT_GT(size.height(), 284);
            // Not equal but at most, because a frame may take its share of the area.
            EXPECT_LE(size.width(), state.given.width());
            EXPECT_LE(size.height(), state.given.height());
            EXPECT_EQ(control->geometry(), QRect(8, 8, 540, 223));
            const QImage shown = widget_render::rendered(*firstForm);
            EXPECT_EQ(shown.pixelColor(20, 20), QColor(0, 0, 128));
            // The fixed client area ends at x 552 and y 283, so the first two points are the
            // nearest ones beyond it, and the third is the far corner.
            for (const QPoint past : {QPoint(553, 10), QPoint(10, 284), QPoint(size.width() - 1, size.height() - 1)})
                EXPECT_EQ(shown.pixelColor(past), face) << past.x() << "," << past.y();

            // Back in the normal state the form returns to its fixed size without being asked, and
            // the control has not moved.
            firstForm->showNormal();
            settle();
            EXPECT_EQ(firstForm->size(), QSize(553, 284));
            EXPECT_EQ(firstForm->windowHandle()->size(), QSize(553, 284));
            EXPECT_EQ(control->geometry(), QRect(8, 8, 540, 223));
        }
    }
}

}  // namespace
