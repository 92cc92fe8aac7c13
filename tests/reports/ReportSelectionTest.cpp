/*
 * Checks how a ReportSelection becomes filter text. selectionFormula and subreportFormula build
 * formula strings with the values quoted inside them. rowCondition builds SQL with ? placeholders
 * and a value list in the same order. problemFilterFromAnswer maps a typed answer to a
 * ProblemFilter. The expected strings are copied exactly, spacing included, so any change in how
 * the builders join their pieces breaks these tests.
 */
#include "reports/ReportSelection.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(ReportSelection, FormulaNamesTheListAndTheChosenElements)
{
    // From the output, the fields are: client, site, sector, list, the chosen (element, number)
    // pairs and the problem filter. Each pair becomes one parenthesised term, joined with "or".
    ReportSelection s{"C1", "5", "Unico", "Losa 1", {{"VIGA", "1"}, {"VIGA", "2"}}, ProblemFilter::Any};
    EXPECT_EQ(selectionFormula(s),
              "{Lista.Cliente}='C1' And {Lista.Obra}='5' And {Lista.Lista}='Losa 1' And {Lista.Frente}='Unico'And "
              "(({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '1') or  ({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '2'))");
    EXPECT_EQ(subreportFormula(s),
              "(({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '1') or  ({ListaD.Elemento}='VIGA' And {ListaD.Numero}= '2'))");
}

TEST(ReportSelection, AllListsAndAllElementsLeaveTheirConditionsOut)
{
    ReportSelection s{"C1", "5", "Unico", "Todos", {}, ProblemFilter::Any};
    EXPECT_EQ(selectionFormula(s), "{Lista.Cliente}='C1' And {Lista.Obra}='5' And {Lista.Frente}='Unico'");
    EXPECT_EQ(subreportFormula(s), "");
    const BoundCondition c = rowCondition(s);
    EXPECT_EQ(c.sql, "D.Cliente=? And D.Obra=? And D.Frente=?");
    EXPECT_EQ(c.values, (QVariantList{"C1", "5", "Unico"}));
}

TEST(ReportSelection, ValuesAreBoundNeverWrittenIntoTheCondition)
{
    // The list name and the element name both hold this text with apostrophes. The SQL must carry
    // only ? marks, and the text travels only in values.
    const QString hostile = "x' Or '1'='1";
    ReportSelection s{"C1", "5", "Unico", hostile, {{hostile, "1"}}, ProblemFilter::Any};
    const BoundCondition c = rowCondition(s);
    EXPECT_FALSE(c.sql.contains(hostile));
    EXPECT_EQ(c.sql, "D.Cliente=? And D.Obra=? And D.Lista=? And D.Frente=? And ((D.Elemento=? And D.Numero=?))");
    // Values follow the ? marks: client, site, list, sector, then each chosen element's name and
    // number.
    EXPECT_EQ(c.values, (QVariantList{"C1", "5", hostile, "Unico", hostile, "1"}));
    // In the formula text the apostrophes are doubled.
    EXPECT_TRUE(selectionFormula(s).contains("{Lista.Lista}='x'' Or ''1''=''1'"));
}

TEST(ReportSelection, ProblemAnswers)
{
    struct Case {
        const char* answer;
        ProblemFilter filter;
    };
    // Answers are trimmed, so " 2 " still maps to Fabricacion. An empty, out-of-range or
    // non-numeric answer falls back to Any.
    for (const Case& k : {Case{"1", ProblemFilter::Codigo}, Case{" 2 ", ProblemFilter::Fabricacion},
                          Case{"3", ProblemFilter::Transporte}, Case{"", ProblemFilter::Any}, Case{"7", ProblemFilter::Any},
                          Case{"abc", ProblemFilter::Any}})
        EXPECT_EQ(problemFilterFromAnswer(k.answer), k.filter) << k.answer;
}
