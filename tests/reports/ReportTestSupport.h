#pragma once
// A main database with the report files and two small lists of one site
// (client C1, site 5, sector Unico, lists "Losa 1" and "Losa 2").
#include "data/Database.h"
#include "reports/ReportSelection.h"
#include "support/TestFolder.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace cv::test {

class ReportTest : public ::testing::Test {
protected:
    ReportTest();

    void insertRow(const QString& table, const QVariantMap& values);
    // A bar row: weight in kg, diameter, and any column to change.
    void addBar(const QString& list, const QString& element, const QString& number, int row, const QString& diameter,
                double weight, const QVariantMap& extra = {});
    int rowCount(const QString& table) const;
    ReportSelection losa1() const { return {"C1", "5", "Unico", "Losa 1", {}, ProblemFilter::Any}; }

    TestFolder folder;
    TestSession session{folder};
    Database& db = session.context.mainDb;
    ScriptedDialogs& dialogs = session.dialogs;
    static constexpr const char* Hostile = "'; delete from ListaD; --<b>";
};

} // namespace cv::test
