#include "platform/core/ExecutorLocal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pm {
namespace local_platform_core_ExecutorLocalTest {
namespace {

// A process of this machine that has ended and been reaped: its id names no process now.
pid_t ProcessoExtinto() {
    const pid_t filho = fork();
    if (filho == 0) _exit(0);
    int status = 0;
    waitpid(filho, &status, 0);
    return filho;
}

TEST(ExecutorLocal, NamesThisProcessOfThisMachine) {
    ASSERT_FALSE(Maquina().empty());
    EXPECT_EQ(ExecutorLocal(), Maquina() + ":" + std::to_string(getpid()));
}

// Only a runner named "máquina:processo" of this machine whose process is gone is known dead; one that
// cannot be checked from here (another machine, one whose name begins as this one's, another form)
// is taken as alive.
TEST(ExecutorLocal, OnlyARunnerOfThisMachineWhoseProcessIsGoneIsExtinct) {
    const std::string maquina = Maquina();
    const std::string morto = std::to_string(ProcessoExtinto());
    struct Caso {
        std::string executor;
        bool extinto;
    };
    const Caso casos[] = {
        {maquina + ":" + morto, true},
        {maquina + ":" + std::to_string(getpid()), false},  // this process
        {maquina + ":1", false},                             // the first process, always alive
        {"outra-maquina:" + morto, false},
        {maquina + "x:" + morto, false},
        {maquina + ":" + morto + "x", false},
        {maquina + ":0", false},
        {maquina + ":-" + morto, false},
        {maquina + ":", false},
        {maquina, false},
        {"estação-9", false},
    };
    for (const Caso& caso : casos) EXPECT_EQ(ExecutorExtinto(caso.executor, maquina), caso.extinto) << caso.executor;
    EXPECT_FALSE(ExecutorExtinto(maquina + ":" + morto, "")) << "a machine without a name checks nothing";
}

}  // namespace
}  // namespace local_platform_core_ExecutorLocalTest
}  // namespace pm
