// Names on screen: a tooltip, a window title and a list line show a name as
// exactly its text, decoded leniently and never read as markup; and a
// tooltip shows over a window that is not the active one.
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

#include "support/tooltip_probe.h"
#include "ui/forms/application.h"
#include "ui/controls/combo_box.h"
#include "ui/forms/form.h"
#include "ui/controls/label.h"
#include "ui/glyphs/speed_button.h"

namespace {

struct Name {
    std::string bytes;
    QString shown;
};

const Name kNames[] = {
    {"icon.bmp", QStringLiteral("icon.bmp")},
    {"<u>under.bmp", QStringLiteral("<u>under.bmp")},
    {"<b>two  blanks</b>.bmp", QStringLiteral("<b>two  blanks</b>.bmp")},
    {"a &lt; b.bmp", QStringLiteral("a &lt; b.bmp")},
    {"caf\xe9.bmp", QString::fromUtf8("caf\u00e9.bmp")},
    {"caf\xc3\xa9 [*].bmp", QString::fromUtf8("caf\u00e9 [*].bmp")},
};

// A shown window with one cell that shows its hint.
class CellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setFixedClientSize(100, 100);
        cell = new TSpeedButton(&window);
        cell->setGeometry(10, 10, 34, 34);
        cell->setShowHint(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TApplication app;
    TForm window;
    TSpeedButton* cell = nullptr;
};

TEST_F(CellTest, TooltipsShowTheNameAsPlainText)
{
    for (const Name& name : kNames) {
        cell->setHint(name.bytes);
        EXPECT_EQ(toolTipShownFor(cell, QPoint(17, 17)), name.shown) << name.bytes;
    }
}

TEST(ShownText, TitlesListsAndLabelsShowTheNameAsItsText)
{
    TApplication app;
    TForm window;
    window.setFixedClientSize(200, 100);
    auto* combo = new TComboBox(&window);
    auto* label = new TLabel(&window);
    window.winId();
    for (const Name& name : kNames) {
        window.setCaption("Pixmoor!   [" + name.bytes + "]");
        EXPECT_EQ(window.Caption(), "Pixmoor!   [" + name.bytes + "]");
        // The title as the window system gets it.
        EXPECT_EQ(window.windowHandle()->title(), "Pixmoor!   [" + name.shown + "]") << name.bytes;
        combo->ClearItems();
        combo->AddItem(name.bytes);
        EXPECT_EQ(combo->itemText(0), name.shown) << name.bytes;
        EXPECT_EQ(combo->Item(0), name.bytes);
        label->setCaption(name.bytes);
        EXPECT_EQ(textShownBy(label), name.shown) << name.bytes;
    }
}

TEST_F(CellTest, ATooltipShowsWhereThePointerRestsAlsoOverAWindowThatIsNotActive)
{
    cell->setHint("<u>under.bmp");
    TForm other;
    other.setFixedClientSize(100, 100);
    other.move(300, 300);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window.isActiveWindow());

    QTest::mouseMove(cell, QPoint(17, 17));
    // The toolkit's own delay before a tooltip shows.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    ASSERT_NE(shownToolTip(), nullptr);
    EXPECT_EQ(textShownBy(shownToolTip()), QStringLiteral("<u>under.bmp"));
    QToolTip::hideText();
}

}  // namespace
