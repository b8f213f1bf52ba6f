// What assistive technology reads of the real windows through Qt's
// accessibility interface: a frame and two dialogs; glyph cells named by
// their files, toggles checked while selected, only the shown ones listed;
// command buttons named by their commands and pressed after the call that
// presses them has returned; the dialogs' controls named by their labels;
// the about box's pictures named and its address a link; one focused object
// at a time in the chooser; texts that tell something new read as they are.
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/find/FindCommands.h"
#include "app/find/FindNameWindow.h"
#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "app/inspector/InspectorViews.h"
#include "support/box_recorder.h"
#include "test_support.h"
#include "support/tooltip_probe.h"

namespace {

using testing_support::Folder;

QString nameOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QAccessible::State stateOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->state();
}

class AccessibleNamesTest : public testing_support::ShownProgramTest {
protected:
    BoxRecorder boxes;
};

TEST_F(AccessibleNamesTest, CellsAreNamedByTheirFilesAndCheckedWhileSelected)
{
    Folder folder;
    folder.bitmap("Beta.bmp", 32, 16);
    folder.bitmap("alpha.bmp", 16, 16);
    CurrentDir = folder.dir();
    maindlg->ReadGlyphNames();
    maindlg->CurrentPage = 1;
    maindlg->ShowPage();

    EXPECT_EQ(nameOf(cell(1)), "alpha.bmp");
    EXPECT_EQ(nameOf(cell(2)), "beta.bmp");
    EXPECT_EQ(nameOf(cell(2)), toolTipShownFor(cell(2), QPoint(5, 5)));
    EXPECT_EQ(nameOf(cell(3)), "");  // no glyph here, and hidden
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cell(1))->role(), QAccessible::CheckBox);
    EXPECT_TRUE(stateOf(cell(1)).checkable);
    EXPECT_FALSE(stateOf(cell(1)).checked);
    EXPECT_TRUE(stateOf(cell(3)).invisible);

    // Selected by the mouse, or pressed by assistive technology.
    QTest::mouseClick(cell(2), Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_TRUE(stateOf(cell(2)).checked);
    EXPECT_FALSE(stateOf(cell(1)).checked);
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(cell(1))->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(cell(1)->down());  // not before the call has returned
    QCoreApplication::processEvents();
    EXPECT_TRUE(cell(1)->down());
    EXPECT_TRUE(stateOf(cell(1)).checked);
    EXPECT_FALSE(stateOf(cell(2)).checked);

    // A disabled cell offers nothing to press.
    maindlg->SpeedButton7Click(nullptr);
    EXPECT_TRUE(stateOf(cell(1)).disabled);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(cell(1))->actionInterface()->actionNames().isEmpty());
}

TEST_F(AccessibleNamesTest, CommandButtonsAreNamedByTheirCommandsAndShowNoTooltip)
{
    const std::pair<TSpeedButton*, const char*> buttons[] = {
        {maindlg->SpeedButton1, "First page"},  {maindlg->SpeedButton2, "Previous page"},
        {maindlg->SpeedButton3, "Next page"},   {maindlg->SpeedButton4, "Last page"},
        {maindlg->SpeedButton15, "Copy path"},  {maindlg->SpeedButton6, "Choose folder"},
        {maindlg->SpeedButton7, "Disabled look"}, {maindlg->SpeedButton8, "About"},
        {maindlg->SpeedButton9, "Exit"},
    };
    for (const auto& [button, name] : buttons) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nameOf(button), name);
        EXPECT_EQ(toolTipShownFor(button, QPoint(5, 5)), QString());
        EXPECT_FALSE(stateOf(button).checkable);
    }

    // Pressed by assistive technology, a command runs as clicked, once the
    // call has returned: page 2.
    Folder folder;
    showFolderOf(folder, 91);
    QAccessible::queryAccessibleInterface(maindlg->SpeedButton3)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(maindlg->CurrentPage, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(maindlg->CurrentPage, 2);
}

// Qt names a list by its accessible name, and a combo box on Linux by its
// text: it is known by the label its "labelled by" relation names.
TEST_F(AccessibleNamesTest, DialogControlsAreNamedByTheirLabels)
{
    opendlg->CreateControls();
    const std::pair<QWidget*, const char*> named[] = {
        {opendlg->FileListBox1, "File List"},
        {opendlg->DirectoryListBox1, "Current Directory"},
        {opendlg->BitBtn1, "Remove Dir"},
        {opendlg->BitBtn2, "OK"},
        {opendlg->BitBtn3, "Cancel"},
        {opendlg->BitBtn4, "Save Dir"},
        {aboutdlg->BitBtn1, "OK"},
    };
    for (const auto& [control, name] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nameOf(control), name);
    }
    const std::tuple<QWidget*, QWidget*, const char*> labelled[] = {
        {opendlg->DriveComboBox1, opendlg->Label3, "Drive"},
        {opendlg->FilterComboBox1, opendlg->Label4, "File List Filter"},
        {opendlg->ComboBox1, opendlg->Label5, "Saved Dirs"},
        {maindlg->ComboBox2, maindlg->Label1, "# Glyphs"},
    };
    for (const auto& [control, label, name] : labelled) {
        SCOPED_TRACE(name);
        const auto relations = QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations[0].first->object(), label);
        EXPECT_EQ(relations[0].first->text(QAccessible::Name), name);
    }
}

// Bound to their controls for assistive technology, the chooser's labels
// still move no focus: their accelerators do nothing.
TEST_F(AccessibleNamesTest, TheChoosersLabelAcceleratorsStayInert)
{
    opendlg->show();
    // Offscreen, a dialog of the main window hands the activation back to
    // it once shown; the modal loop's user would be typing in the chooser.
    QApplication::setActiveWindow(opendlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(opendlg));
    opendlg->BitBtn2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), opendlg->BitBtn2);
    for (Qt::Key key : {Qt::Key_D, Qt::Key_V, Qt::Key_F}) {
        QTest::keyClick(opendlg, key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), opendlg->BitBtn2) << char(key);
    }
    opendlg->hide();
}

// The grid lists the cells that show glyphs, page by page; the hidden rest
// of a short page is not there to be found.
TEST_F(AccessibleNamesTest, TheGridListsOnlyTheShownCells)
{
    auto listed = [] {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(maindlg->Panel1);
        std::vector<QObject*> cells;
        for (int i = 0; i < grid->childCount(); ++i)
            cells.push_back(grid->child(i)->object());
        return cells;
    };
    Folder folder;
    showFolderOf(folder, 92);
    EXPECT_EQ(listed().size(), 90u);
    maindlg->SpeedButton3Click(nullptr);
    EXPECT_EQ(listed(), (std::vector<QObject*>{cell(1), cell(2)}));
    EXPECT_EQ(nameOf(cell(2)), "g00091.bmp");
    maindlg->SpeedButton2Click(nullptr);
    EXPECT_EQ(listed().size(), 90u);
}

// A command that shows a modal window answers the call that pressed it
// first: the window opens from the event loop afterwards. Inside the call it
// would hold the caller until the window closed.
TEST_F(AccessibleNamesTest, ACommandThatOpensAModalWindowAnswersFirst)
{
    for (TForm* form : {static_cast<TForm*>(aboutdlg), static_cast<TForm*>(opendlg)}) {
        TSpeedButton* command = form == aboutdlg ? maindlg->SpeedButton8 : maindlg->SpeedButton6;
        SCOPED_TRACE(nameOf(command).toStdString());
        // Closes the window soon after it shows, also when a fault shows it
        // inside the call.
        int closed = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [form, &closed] {
            if (form->isVisible()) {
                form->close();
                ++closed;
            }
        });
        closer.start(20);
        QAccessible::queryAccessibleInterface(command)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        EXPECT_EQ(closed, 0) << "the window opened before the call returned";
        EXPECT_FALSE(form->isVisible());
        for (int i = 0; i < 250 && closed == 0; ++i)
            QTest::qWait(20);
        EXPECT_EQ(closed, 1) << "the window did not open after the call";
    }
}

// The main window is the program's frame; the chooser and the about box are
// dialogs that stand for it.
TEST_F(AccessibleNamesTest, TheWindowsAreAFrameAndTwoDialogs)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(maindlg)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(opendlg)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(aboutdlg)->role(), QAccessible::Dialog);
    EXPECT_EQ(nameOf(aboutdlg), "About");
}

// Takes the place of the mail program for one test.
class MailTo : public QObject {
    Q_OBJECT

public:
    MailTo() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~MailTo() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// The pictures have names, and the contact address, a plain label to the
// eye, is a link to assistive technology that writes to the address.
TEST_F(AccessibleNamesTest, TheAboutBoxNamesItsPicturesAndLinksItsAddress)
{
    aboutdlg->CreateControls();
    EXPECT_EQ(nameOf(aboutdlg->Image1), "Pixmoor! icon");
    EXPECT_EQ(nameOf(aboutdlg->Image2), "Vorlix emblem");

    const QString address = QString::fromUtf8(PIXMOOR_ABOUT_CONTACT);
    EXPECT_EQ(aboutdlg->Label5->textFormat(), Qt::PlainText);
    EXPECT_EQ(aboutdlg->Label5->text(), address);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(aboutdlg->Label5);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), address);
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    MailTo mail;
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(mail.opened.empty());  // not before the call has returned
    QCoreApplication::processEvents();
    ASSERT_EQ(mail.opened.size(), 1u);
    EXPECT_EQ(mail.opened[0].scheme(), "mailto");
    EXPECT_EQ(mail.opened[0].path(), address);
    EXPECT_TRUE(mail.opened[0].query().isEmpty());
}

// The chooser's objects that report the keyboard focus: the drive selector
// alone while it has it; the directory list and its current line while the
// list has it.
TEST_F(AccessibleNamesTest, TheChooserHasOneFocusedObjectAtATime)
{
    Folder folder;
    CurrentDir = folder.dir();
    opendlg->show();
    QApplication::setActiveWindow(opendlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(opendlg));
    auto focused = [] {
        std::vector<QAccessibleInterface*> found;
        std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(opendlg)};
        while (!pending.empty()) {
            QAccessibleInterface* face = pending.back();
            pending.pop_back();
            if (face->state().focused)
                found.push_back(face);
            for (int i = 0; i < face->childCount(); ++i) {
                if (QAccessibleInterface* child = face->child(i))
                    pending.push_back(child);
            }
        }
        return found;
    };

    opendlg->DriveComboBox1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), opendlg->DriveComboBox1);
    std::vector<QAccessibleInterface*> now = focused();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->object(), opendlg->DriveComboBox1);

    opendlg->DirectoryListBox1->setFocus();
    now = focused();
    ASSERT_EQ(now.size(), 2u);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(opendlg->DirectoryListBox1);
    QAccessibleInterface* line = list->focusChild();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::ListItem);
    EXPECT_EQ(line->text(QAccessible::Name),
              QString::fromStdString(opendlg->DirectoryListBox1->ItemText(opendlg->DirectoryListBox1->currentRow())));
    EXPECT_NE(std::find(now.begin(), now.end(), list), now.end());
    EXPECT_NE(std::find(now.begin(), now.end(), line), now.end());
    opendlg->hide();
}

// The texts that tell something new are read as they are: the inspector's
// pixel read-out and its problem with a file, and Find Name's "no match",
// each the name of its label. (A label named by its text tells each change
// of it; the end-to-end test hears them over the accessibility bus.)
TEST_F(AccessibleNamesTest, TextsThatTellSomethingNewAreReadAsTheyAre)
{
    Folder folder;
    folder.write("a.bmp", bmp::encode({2, 2, {0, 1, 1, 0}, {0x000000, 0xFFFFFF}}, bmp::Format::Bits24).bytes);
    folder.write("b.bmp", std::string("not a bitmap"));
    CurrentDir = folder.dir();
    maindlg->ReadGlyphNames();
    maindlg->CurrentPage = 1;
    try {
        maindlg->ShowPage();
    } catch (...) {
        // b.bmp fails to load, as it should.
    }
    InspectCell(*maindlg, 1);
    TInspector* inspector = InspectorOf(*maindlg);
    ASSERT_NE(inspector, nullptr);
    const auto labelHolding = [inspector](const std::string& text) -> QLabel* {
        for (QLabel* label : inspector->findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(text))
                return label;
        return nullptr;
    };
    inspector->stripView()->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        const std::string before = inspector->pointerText();
        QTest::keyClick(inspector->stripView(), key);
        ASSERT_NE(inspector->pointerText(), before);
        QLabel* pointer = labelHolding(inspector->pointerText());
        ASSERT_NE(pointer, nullptr) << inspector->pointerText();
        EXPECT_EQ(nameOf(pointer), pointer->text());
    }

    InspectCell(*maindlg, 2);
    QLabel* problem = inspector->messageLabel();
    ASSERT_FALSE(inspector->message().empty());
    EXPECT_EQ(problem->text(), QString::fromStdString(inspector->message()));
    EXPECT_EQ(nameOf(problem), problem->text());
    inspector->close();

    FindName(*maindlg);
    auto* find = maindlg->findChild<TFindNameWindow*>();
    ASSERT_NE(find, nullptr);
    QTest::keyClicks(find->Text, QStringLiteral("nothing like it"));
    QTest::keyClick(find->Text, Qt::Key_Return);
    EXPECT_EQ(find->Status->text(), "No glyph name matches.");
    EXPECT_EQ(nameOf(find->Status), find->Status->text());
    find->close();
}

}  // namespace

#include "accessible_names_test.moc"
