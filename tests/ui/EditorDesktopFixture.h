#pragma once
// The bar list editor open in the desktop program on a folder with one client
// and its site, its bar and dimension grids at hand; a test ends with no
// message box left open.
#include "DesktopSession.h"

#include "barlist/Form3.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace cv::test {

class EditorDesktopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk.addClientAndSite();
        editor = qobject_cast<Form3*>(desk.open("Form3"));
        ASSERT_NE(editor, nullptr);
        bars = desk.widget<QTableView>("Form3", "Lista");
        dims = desk.widget<QTableView>("Form3", "Medidas");
        ASSERT_NE(bars, nullptr);
        ASSERT_NE(dims, nullptr);
    }
    void TearDown() override
    {
        desk.expectNoStrayBoxes();
        EXPECT_EQ(desk.dialogs.nestedBoxes(), 0);
    }

    DesktopSession desk;
    Form3* editor = nullptr;
    QTableView* bars = nullptr;
    QTableView* dims = nullptr;
};

} // namespace cv::test
