#pragma once
// A shape editor window on a fresh application folder with one client, and
// helpers to press its buttons with scripted answers.
#include "data/Database.h"
#include "shapes/Figuras.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace cv::test {

class FigurasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('901', 'Obras Luna', 1)");
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(session.dialogs.pending(), 0);
    }
    Figuras& openFiguras()
    {
        figuras = qobject_cast<Figuras*>(session.host->open("Figuras"));
        return *figuras;
    }
    Figuras& openForClient(const QString& client = "Constructora Sol")
    {
        openFiguras().userPick("FCliente", client);
        return *figuras;
    }
    const Database& db() { return session.context.mainDb; }
    void expect(Answer answer, const QString& text) { session.dialogs.answerMessage(answer, text); }
    void answer(const QString& text) { session.dialogs.answerInput(text); }
    // Presses a button, answering its input boxes in order.
    void press(const QString& button, const QStringList& answers = {})
    {
        for (const QString& a : answers)
            answer(a);
        figuras->userClick(button);
    }
    QString value(int row) const { return figuras->cellText("FGrafica", row, 1); }
    QString unit(int row) const { return figuras->cellText("FGrafica", row, 2); }
    QString code(int row) const { return figuras->cellText("FGrafica", row, 3); }
    QString text(const QString& control) const { return figuras->control(control).text(); }
    // The lines of the transcript that asked for a value.
    QStringList inputs() const { return session.dialogs.transcript().filter(QRegularExpression("^input ")); }
    int storedRows(const QString& where = "1=1")
    {
        return db().scalar("Select Count(*) From FigurasP Where " + where).toInt();
    }

    TestFolder folder;
    TestSession session{folder};
    Figuras* figuras = nullptr;
};

} // namespace cv::test
