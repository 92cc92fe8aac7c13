#include "exchange/ExchangeFileName.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(ExchangeFileName, KeepsDigitsLettersAndTheSixSigns)
{
    struct Case {
        ExportNames names;
        const char* expected;
    };
    for (const Case& k : {Case{{"Ñandú S.A.", "Obra 1", "L-2", "Norte", false}, "andSAObra1L2"},
                          Case{{"Ñandú S.A.", "Obra 1", "L-2", "Norte", true}, "andSAObra1L2Norte"},
                          Case{{"A[b]^_`", "c\\d", "x/y:z", "", true}, "A[b]^_`c\\dxyz"},
                          Case{{"Él", "ÁÉÍ", "{ñ}~", "", false}, "l"}})
        EXPECT_EQ(ExchangeFileName(k.names), k.expected) << k.expected;
}
