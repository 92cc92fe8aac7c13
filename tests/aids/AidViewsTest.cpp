// The aid windows' designed views, bound to their models: typing in a view
// reaches the model and the results come back to the view. Runs with a
// widget application on the offscreen platform. With CV_VIEW_SHOTS set to a
// folder, each view is also saved there as a picture for a look by eye.
#include "aids/CirculosSg.h"
#include "aids/Estribos.h"
#include "aids/Longitudd.h"
#include "forms/AppContext.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptedDialogs.h"
#include "ui/AidViewSupport.h"
#include "ui/EstribosView.h"
#include "ui/LongituddView.h"
#include "ui/MainWindow.h"
#include "ui/QtHost.h"
#include "ui/ReferenceSheetViews.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/AllForms.h"

using namespace cv;

namespace {
struct Session {
    Session()
    {
        context.dialogs = &dialogs;
        context.host = &host;
    }
    ScriptedDialogs dialogs;
    AppContext context;
    ScriptHost host{context};
};

void keepShot(QWidget* view, const char* name)
{
    const QByteArray folder = qgetenv("CV_VIEW_SHOTS");
    if (!folder.isEmpty())
        view->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

QString labelText(QWidget* view, const char* name)
{
    auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}
} // namespace

TEST(AidViews, EstribosViewFollowsTypingAndHasTheWindowsSize)
{
    Session s;
    FormModel* model = s.host.open("Estribos");
    std::unique_ptr<QWidget> view(createEstribosView(*model));
    view->show();
    EXPECT_EQ(view->size(), QSize(525, 307));
    EXPECT_EQ(view->property(AboveCentreProperty).toInt(), 66);
    for (const auto& [name, text] : {std::pair{"Fb", "30"}, {"Fh", "50"}, {"R1", "4"}}) {
        auto* edit = view->findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    EXPECT_EQ(view->findChild<QLineEdit*>("R3")->text(), "4");
    EXPECT_EQ(labelText(view.get(), "E135_3"), "150");
    EXPECT_EQ(labelText(view.get(), "E90_8"), "208");
    keepShot(view.get(), "Estribos");
    QTest::mouseClick(view->findChild<QPushButton*>("Nuevo"), Qt::LeftButton);
    EXPECT_TRUE(view->findChild<QLineEdit*>("Fb")->text().isEmpty());
    EXPECT_EQ(labelText(view.get(), "E135_2"), "18");
}

TEST(AidViews, LongituddViewShowsResultsOfTheChosenBarAndConcrete)
{
    Session s;
    FormModel* model = s.host.open("Longitudd");
    std::unique_ptr<QWidget> view(createLongituddView(*model));
    view->show();
    EXPECT_EQ(view->size(), QSize(603, 414));
    auto* bars = view->findChild<QListWidget*>("FDiametro");
    auto* concretes = view->findChild<QListWidget*>("Longitudd");
    ASSERT_TRUE(bars && concretes);
    EXPECT_EQ(bars->count(), 8);
    EXPECT_EQ(concretes->count(), 4);
    bars->setCurrentRow(2);
    EXPECT_TRUE(labelText(view.get(), "Label1(21)").isEmpty());
    concretes->setCurrentRow(0);
    EXPECT_EQ(labelText(view.get(), "Label1(21)"), "291");
    EXPECT_EQ(labelText(view.get(), "Label1(44)"), "944");
    QTest::mouseClick(view->findChild<QRadioButton*>("FSi(1)"), Qt::LeftButton);
    EXPECT_EQ(labelText(view.get(), "Label1(44)"), "727");
    EXPECT_FALSE(view->findChild<QLabel*>("FMPA")->isVisible());
    keepShot(view.get(), "Longitudd");
}

TEST(AidViews, SheetsAndQuestionShowTheirContent)
{
    Session s;
    for (const char* name : {"GanchoS", "ConcretoV", "CirculosSg"}) {
        FormModel* model = s.host.open(name);
        ASSERT_NE(model, nullptr) << name;
        std::unique_ptr<QWidget> view(QString(name) == "GanchoS"     ? createGanchoSView(*model)
                                      : QString(name) == "ConcretoV" ? createConcretoVView(*model)
                                                                     : createCirculosSgView(*model));
        view->show();
        keepShot(view.get(), name);
    }
    FormModel* question = s.host.find("CirculosSg");
    std::unique_ptr<QWidget> view(createCirculosSgView(*question));
    EXPECT_EQ(view->findChild<QPushButton*>("Ganchos135")->text(), "Ganchos 135°");
    QTest::mouseClick(view->findChild<QPushButton*>("Ganchos135"), Qt::LeftButton);
    EXPECT_EQ(s.context.circularStirrupCode, "804");
}

TEST(AidViews, DesktopHostPlacesTheAidWindowsAsDesigned)
{
    ScriptedDialogs dialogs;
    AppContext context;
    context.dialogs = &dialogs;
    MainWindow main;
    main.resize(1030, 768);
    main.show();
    QtHost host(context, main);
    context.host = &host;

    // Centred horizontally, 1000 twips (66 pixels) above the centre.
    ASSERT_NE(host.open("Estribos"), nullptr);
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    const QPoint centre = main.area()->viewport()->rect().center();
    EXPECT_NEAR(sub->geometry().center().x(), centre.x(), 1);
    EXPECT_NEAR(sub->geometry().center().y(), centre.y() - 66, 1);
    EXPECT_EQ(sub->widget()->size(), QSize(525, 307));

    // The question is a modal dialog of fixed size whose close box answers nothing.
    std::optional<QString> used;
    askCircularStirrup(context, [&used](const QString& code) { used = code; });
    auto* dialog = main.findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() == Qt::ApplicationModal);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    dialog->close();
    EXPECT_EQ(used, QString("802"));
    EXPECT_TRUE(context.circularStirrupCode.isEmpty());
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cv::registerAllForms();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
