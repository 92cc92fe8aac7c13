// The editor's picture frame draws the shape of the row being worked on with
// the row's own values, through the renderer of the printed reports, and
// follows the values as they are typed.
#include "EditorDesktopFixture.h"

#include "barlist/BarGrid.h"
#include "barlist/DimensionGrid.h"
#include "barlist/Form3.h"
#include "ui/ShapePicture.h"

#include <QImage>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace cv;

namespace {

QStringList legLabels(const ShapePicture* picture)
{
    QStringList labels;
    if (picture->shape())
        for (const ShapeLeg& leg : picture->shape()->legs)
            labels << leg.label;
    return labels;
}

class ShapePictureDesktop : public cv::test::EditorDesktopFixture {
protected:
    void SetUp() override
    {
        EditorDesktopFixture::SetUp();
        if (HasFatalFailure())
            return;
        picture = desk.widget<ShapePicture>("Form3", "Image1");
        ASSERT_TRUE(picture);
        desk.chooseEditorHeader(*editor);
    }
    void TearDown() override
    {
        desk.expectNoStrayBoxes();
    }
    QImage shown()
    {
        desk.settle();
        return picture->grab().toImage();
    }

    ShapePicture* picture = nullptr;
};

} // namespace

TEST_F(ShapePictureDesktop, ATypedStirrupIsDrawnWithItsValuesAndFollowsTheTypedHeight)
{
    // A No. 3 stirrup of 140 cm: the hook and the width come from the mark, the height is still to type.
    desk.typeCell(bars, 1, BarGrid::Mark, "3140E");
    ASSERT_GE(editor->dims().lineCount(), 3);
    const QImage before = shown();
    ASSERT_TRUE(picture->shape());
    EXPECT_EQ(picture->shape()->legs.size(), 6); // hook, four sides, hook
    const QStringList first = legLabels(picture);
    EXPECT_EQ(first.value(2), "E") << first.join(' ').toStdString(); // no height yet: its letter
    EXPECT_NE(first.value(0), "A");                                  // the hook has its standard length

    desk.type("15");
    desk.key(Qt::Key_Return);
    const QImage after = shown();
    const QStringList typed = legLabels(picture);
    EXPECT_EQ(typed.value(2), "15") << typed.join(' ').toStdString();
    EXPECT_EQ(typed.value(4), "15"); // the second height repeats it
    EXPECT_EQ(typed.value(1), editor->bars().text(BarGrid::valueColumn(2), 1));
    EXPECT_FALSE(after.isNull());
    EXPECT_NE(before, after);

    // The finished row gives the frame back to the logo; a click on it draws it again.
    desk.type("4");
    desk.key(Qt::Key_Return);
    shown();
    EXPECT_FALSE(picture->shape());
    desk.clickCell(bars, 1, BarGrid::Pieces);
    shown();
    EXPECT_EQ(legLabels(picture), typed);
}

TEST_F(ShapePictureDesktop, AStraightBarShowsItsLengthAndAnEmptyRowNoDrawing)
{
    desk.typeCell(bars, 1, BarGrid::Mark, "4600R");
    shown();
    ASSERT_TRUE(picture->shape()) << editor->bars().text(BarGrid::ShapeCode, 1).toStdString();
    EXPECT_EQ(legLabels(picture), QStringList({"600"}));
    desk.typeCell(bars, 1, BarGrid::Pieces, "2");
    desk.clickCell(bars, 2, BarGrid::Mark);
    shown();
    EXPECT_FALSE(picture->shape());
}
