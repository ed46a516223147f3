/*
 * Runs sample classification codes through three lookups that return the class at level 2, 3 or 4,
 * or 0 where none applies.
 */
#include <gtest/gtest.h>

#include "platform/staff/contract/ClasseVerba.h"

namespace pm {
namespace {

TEST(ClasseVerba, AClassificationFallsInTheClassOfItsLongestPrefix) {
    struct Caso {
        const char* classificacao;
        int nivel3, nivel4;
    };
    for (const Caso& c : {Caso{"0.001.1.0.001", 254, 0}, Caso{"0.001.1", 254, 0}, Caso{"0.001", 0, 0},
                          Caso{"0.001.1.1.001", 0, 954},  // the employer's days of a sick leave: a certificate's
                          Caso{"0.900.0.0.001", 257, 0}, Caso{"0.900.0.1.001", 0, 0},  // art. 479: no notice
                          Caso{"0.900.2.4.001", 259, 0}, Caso{"0.900.2.0.001", 270, 0}, Caso{"0.900.2.2.001", 275, 0},
                          Caso{"0.900.2.1.001", 0, 0}, Caso{"0.900.1.0.001", 0, 817}, Caso{"0.006.0.1.001", 11, 0},
                          Caso{"0.002.0.0.001", 0, 9}, Caso{"0.007.0.0.001", 0, 30}, Caso{"0.007.0.1.001", 0, 31},
                          Caso{"0.007.0.2.001", 0, 34}, Caso{"0.005.0.4.001", 0, 22},
                          Caso{" 0.900.2.4.001 ", 259, 0}, Caso{"0.900.2.45", 0, 0}, Caso{"", 0, 0}}) {
        EXPECT_EQ(StringToClasseVerbaNivel3(c.classificacao), c.nivel3) << c.classificacao;
        EXPECT_EQ(StringToClasseVerbaNivel4(c.classificacao), c.nivel4) << c.classificacao;
        EXPECT_EQ(StringToClasseVerbaNivel2(c.classificacao), 0) << c.classificacao;
    }
}

}  // namespace
}  // namespace pm
